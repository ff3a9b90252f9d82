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
#include <utility>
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
    // The value as the service would hold it as text (the developer log shows it).
    virtual std::string ValueText() const = 0;
    // Back to the built-in default (a new run; tests).
    virtual void ResetValue() = 0;

protected:
    // False when the value does not convert; the variable then keeps its value.
    virtual bool UpdateValue(const engine::ConfigValue& value) = 0;

private:
    std::string m_Key;
};

// How each kind of value goes to the service as a default and comes back from the
// service's value (false when it does not convert).
namespace GRemoteValue {

engine::RemoteConfigDefault ToDefault(const std::string& value);
engine::RemoteConfigDefault ToDefault(bool value);
engine::RemoteConfigDefault ToDefault(int32_t value);
engine::RemoteConfigDefault ToDefault(int64_t value);
engine::RemoteConfigDefault ToDefault(float value);
engine::RemoteConfigDefault ToDefault(double value);
bool Read(const engine::ConfigValue& value, std::string& out);
bool Read(const engine::ConfigValue& value, bool& out);
bool Read(const engine::ConfigValue& value, int32_t& out);  // a 64-bit integer cut to its low 32 bits
bool Read(const engine::ConfigValue& value, int64_t& out);
bool Read(const engine::ConfigValue& value, float& out);  // a double, narrowed
bool Read(const engine::ConfigValue& value, double& out);

// A record travels as its JSON text, a list inside the wrapper {"data":[...]}.
template <class T>
struct ListWrapper {
    std::vector<T> data;
};

}  // namespace GRemoteValue

template <class T>
struct GJsonFields<GRemoteValue::ListWrapper<T>> {
    static constexpr auto fields = std::make_tuple(GJsonField{"data", &GRemoteValue::ListWrapper<T>::data});
};

namespace GRemoteValue {

template <GJsonRecord T>
engine::RemoteConfigDefault ToDefault(const T& record) {
    return GJson::ToJson(record);
}

template <GJsonRecord T>
bool Read(const engine::ConfigValue& value, T& out) {
    return GJson::FromJson(value.StringValue(), out);
}

template <class T>
engine::RemoteConfigDefault ToDefault(const std::vector<T>& list) {
    return GJson::ToJson(ListWrapper<T>{list});
}

template <class T>
bool Read(const engine::ConfigValue& value, std::vector<T>& out) {
    ListWrapper<T> wrapper;
    if (!GJson::FromJson(value.StringValue(), wrapper)) return false;
    out = std::move(wrapper.data);
    return true;
}

}  // namespace GRemoteValue

// The typed part every variable shares: the value, its default and the plain reading.
template <class T>
class GRemoteData : public GBaseRemoteData {
public:
    GRemoteData(std::string key, T value) : GBaseRemoteData(std::move(key)), m_Default(value), m_Value(std::move(value)) {}

    const T& Value() const { return m_Value; }
    operator const T&() const { return m_Value; }
    const T& Default() const { return m_Default; }

    void SetDefault(engine::RemoteConfigDefaults& defaults) const override {
        defaults.insert_or_assign(Key(), GRemoteValue::ToDefault(m_Default));
    }
    std::string ValueText() const override {
        return engine::ConfigValue::FromDefault(GRemoteValue::ToDefault(m_Value)).StringValue();
    }
    void ResetValue() override { m_Value = m_Default; }

protected:
    bool UpdateValue(const engine::ConfigValue& value) override {
        T read = m_Default;
        if (!GRemoteValue::Read(value, read)) return false;
        m_Value = std::move(read);
        return true;
    }

private:
    T m_Default;
    T m_Value;
};

class GStringRemoteData : public GRemoteData<std::string> {
public:
    using GRemoteData::GRemoteData;
};

class GBoolRemoteData : public GRemoteData<bool> {
public:
    using GRemoteData::GRemoteData;
};

class GLongRemoteData : public GRemoteData<int64_t> {
public:
    using GRemoteData::GRemoteData;
};

class GFloatRemoteData : public GRemoteData<float> {
public:
    using GRemoteData::GRemoteData;
};

class GDoubleRemoteData : public GRemoteData<double> {
public:
    using GRemoteData::GRemoteData;
};

// Where a range matters, a value outside it (after the cut to 32 bits) falls back to the
// default, with an error line.
class GIntRemoteData : public GRemoteData<int32_t> {
public:
    GIntRemoteData(std::string key, int32_t value) : GRemoteData(std::move(key), value) {}
    GIntRemoteData(std::string key, int32_t value, int32_t min, int32_t max)
        : GRemoteData(std::move(key), value), m_Min(min), m_Max(max) {}

protected:
    bool UpdateValue(const engine::ConfigValue& value) override;

private:
    std::optional<int32_t> m_Min, m_Max;
};

// A record (see GJsonRecord.h), read from the value's text into a new T.
template <GJsonRecord T>
class GCustomRemoteData : public GRemoteData<T> {
public:
    using GRemoteData<T>::GRemoteData;
};

template <class T>
class GCustomListRemoteData : public GRemoteData<std::vector<T>> {
public:
    using GRemoteData<std::vector<T>>::GRemoteData;
};
