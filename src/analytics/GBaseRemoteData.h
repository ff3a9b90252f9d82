#pragma once
// Remote variables: constants the server may change without a new build. Each has a key
// on the server and a built-in default; it hands the default to the service, and on a
// refresh takes the service's current value for its key. A variable reads as its plain
// value anywhere (int interval = GameDefine::INTERSTITIAL_INTERVAL_SHOW_NEXT_GAME).
//
// A value that does not convert (not a number, not a boolean, not JSON of the record)
// keeps the variable's previous value, with an error line; the other variables are not
// held up by it. Variables are refreshed on the main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/GJsonRecord.h"
#include "platform/services/RemoteConfigSdk.h"

class GBaseRemoteData {
public:
    explicit GBaseRemoteData(std::string key) : m_Key(std::move(key)) {}
    virtual ~GBaseRemoteData() = default;
    GBaseRemoteData(const GBaseRemoteData&) = delete;
    GBaseRemoteData& operator=(const GBaseRemoteData&) = delete;

    const std::string& Key() const { return m_Key; }
    // Adds this variable's key and default to the defaults.
    virtual void SetDefault(engine::RemoteConfigDefaults& defaults) const = 0;
    // Takes the service's current value for Key.
    void OnServiceUpdated();
    // The value as the developer log shows it.
    virtual std::string ValueText() const = 0;
    // Back to the built-in default (a new run; tests).
    virtual void ResetValue() = 0;

protected:
    // False when the value does not convert; the variable then keeps its value.
    virtual bool UpdateValue(const engine::ConfigValue& value) = 0;

private:
    std::string m_Key;
};

// The typed part every variable shares: the value, its default and the plain reading.
template <class T>
class GRemoteData : public GBaseRemoteData {
public:
    GRemoteData(std::string key, T value) : GBaseRemoteData(std::move(key)), m_Default(value), m_Value(std::move(value)) {}

    const T& Value() const { return m_Value; }
    operator const T&() const { return m_Value; }
    const T& Default() const { return m_Default; }
    void ResetValue() override { m_Value = m_Default; }

protected:
    void SetValue(T value) { m_Value = std::move(value); }

private:
    T m_Default;
    T m_Value;
};

class GStringRemoteData : public GRemoteData<std::string> {
public:
    using GRemoteData::GRemoteData;
    void SetDefault(engine::RemoteConfigDefaults& defaults) const override;
    std::string ValueText() const override { return Value(); }

protected:
    bool UpdateValue(const engine::ConfigValue& value) override;
};

class GBoolRemoteData : public GRemoteData<bool> {
public:
    using GRemoteData::GRemoteData;
    void SetDefault(engine::RemoteConfigDefaults& defaults) const override;
    std::string ValueText() const override { return Value() ? "true" : "false"; }

protected:
    bool UpdateValue(const engine::ConfigValue& value) override;
};

// Read as a 64-bit integer and cut to its low 32 bits. Where a range matters, a value
// outside it (after the cut) falls back to the default, with an error line.
class GIntRemoteData : public GRemoteData<int32_t> {
public:
    GIntRemoteData(std::string key, int32_t value) : GRemoteData(std::move(key), value) {}
    GIntRemoteData(std::string key, int32_t value, int32_t min, int32_t max)
        : GRemoteData(std::move(key), value), m_Min(min), m_Max(max) {}
    void SetDefault(engine::RemoteConfigDefaults& defaults) const override;
    std::string ValueText() const override { return std::to_string(Value()); }

protected:
    bool UpdateValue(const engine::ConfigValue& value) override;

private:
    std::optional<int32_t> m_Min, m_Max;
};

class GLongRemoteData : public GRemoteData<int64_t> {
public:
    using GRemoteData::GRemoteData;
    void SetDefault(engine::RemoteConfigDefaults& defaults) const override;
    std::string ValueText() const override { return std::to_string(Value()); }

protected:
    bool UpdateValue(const engine::ConfigValue& value) override;
};

// Read as a double and narrowed.
class GFloatRemoteData : public GRemoteData<float> {
public:
    using GRemoteData::GRemoteData;
    void SetDefault(engine::RemoteConfigDefaults& defaults) const override;
    std::string ValueText() const override { return GJson::ToJson(Value()); }

protected:
    bool UpdateValue(const engine::ConfigValue& value) override;
};

class GDoubleRemoteData : public GRemoteData<double> {
public:
    using GRemoteData::GRemoteData;
    void SetDefault(engine::RemoteConfigDefaults& defaults) const override;
    std::string ValueText() const override { return GJson::ToJson(Value()); }

protected:
    bool UpdateValue(const engine::ConfigValue& value) override;
};

// A record (see GJsonRecord.h), given to the service as its JSON text and read back from
// the value's text into a new T.
template <GJsonRecord T>
class GCustomRemoteData : public GRemoteData<T> {
public:
    using GRemoteData<T>::GRemoteData;
    void SetDefault(engine::RemoteConfigDefaults& defaults) const override {
        defaults.insert_or_assign(this->Key(), GJson::ToJson(this->Default()));
    }
    std::string ValueText() const override { return GJson::ToJson(this->Value()); }

protected:
    bool UpdateValue(const engine::ConfigValue& value) override {
        T read;
        if (!GJson::FromJson(value.StringValue(), read)) return false;
        this->SetValue(std::move(read));
        return true;
    }
};

// The wrapper a list travels in: {"data":[...]}.
template <class T>
struct GRemoteListWrapper {
    std::vector<T> data;
};

template <class T>
struct GJsonFields<GRemoteListWrapper<T>> {
    static constexpr auto fields = std::make_tuple(GJsonField{"data", &GRemoteListWrapper<T>::data});
};

// A list of T, given to the service and read back inside its wrapper.
template <class T>
class GCustomListRemoteData : public GRemoteData<std::vector<T>> {
public:
    using GRemoteData<std::vector<T>>::GRemoteData;
    void SetDefault(engine::RemoteConfigDefaults& defaults) const override {
        defaults.insert_or_assign(this->Key(), GJson::ToJson(GRemoteListWrapper<T>{this->Default()}));
    }
    std::string ValueText() const override { return GJson::ToJson(GRemoteListWrapper<T>{this->Value()}); }

protected:
    bool UpdateValue(const engine::ConfigValue& value) override {
        GRemoteListWrapper<T> read;
        if (!GJson::FromJson(value.StringValue(), read)) return false;
        this->SetValue(std::move(read.data));
        return true;
    }
};
