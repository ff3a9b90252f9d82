#pragma once
// The save store's two roles. An ISaveHandler is a key/value file: typed values under
// text keys, held in memory, written to storage by CommitSave. An ISaveData object
// loads and saves its own keys through a handler and raises DataChanged when its state
// changes, so the store asks only changed objects to save.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/SaveFile.h"

class ISaveHandler {
public:
    virtual ~ISaveHandler() = default;

    // A value was written since the last commit.
    virtual bool DataChanged() const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Writes the whole file; false (logged) when storage refused it, and then the
    // changes stay pending for the next commit.
    virtual bool CommitSave() = 0;

    // A missing key, or a value of another type, reads as the default.
    int32_t Load(std::string_view key, int32_t defaultValue) const { return LoadInt(key, defaultValue); }
    bool Load(std::string_view key, bool defaultValue) const { return LoadBool(key, defaultValue); }
    engine::DateTime Load(std::string_view key, engine::DateTime defaultValue) const { return LoadDateTime(key, defaultValue); }
    std::string Load(std::string_view key, std::string_view defaultValue) const { return LoadString(key, defaultValue); }
    std::string Load(std::string_view key, const char* defaultValue) const { return LoadString(key, defaultValue); }
    template <class E>
        requires std::is_enum_v<E>
    std::vector<E> Load(std::string_view key, const std::vector<E>& defaultValue) const {
        std::vector<int> stored = LoadIntArray(key, ToInts(defaultValue));
        std::vector<E> out;
        out.reserve(stored.size());
        for (int v : stored) out.push_back(static_cast<E>(v));
        return out;
    }

    void Save(std::string_view key, int32_t value) { SaveInt(key, value); }
    void Save(std::string_view key, bool value) { SaveBool(key, value); }
    void Save(std::string_view key, engine::DateTime value) { SaveDateTime(key, value); }
    void Save(std::string_view key, std::string_view value) { SaveString(key, value); }
    void Save(std::string_view key, const char* value) { SaveString(key, value); }
    template <class E>
        requires std::is_enum_v<E>
    void Save(std::string_view key, const std::vector<E>& value) {
        SaveIntArray(key, ToInts(value));
    }

protected:
    virtual int32_t LoadInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual bool LoadBool(std::string_view key, bool defaultValue) const = 0;
    virtual engine::DateTime LoadDateTime(std::string_view key, engine::DateTime defaultValue) const = 0;
    virtual std::string LoadString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual std::vector<int> LoadIntArray(std::string_view key, const std::vector<int>& defaultValue) const = 0;
    virtual void SaveInt(std::string_view key, int32_t value) = 0;
    virtual void SaveBool(std::string_view key, bool value) = 0;
    virtual void SaveDateTime(std::string_view key, engine::DateTime value) = 0;
    virtual void SaveString(std::string_view key, std::string_view value) = 0;
    virtual void SaveIntArray(std::string_view key, const std::vector<int>& value) = 0;

private:
    template <class E>
    static std::vector<int> ToInts(const std::vector<E>& values) {
        std::vector<int> out;
        out.reserve(values.size());
        for (E v : values) out.push_back(static_cast<int>(v));
        return out;
    }
};

class ISaveData {
public:
    virtual ~ISaveData() = default;
    // Set by the object whenever its persisted state changes; cleared by the store.
    bool DataChanged = false;
    // Reads every key of the object, each with its default.
    virtual void Load(ISaveHandler& handler) = 0;
    // Writes every key of the object.
    virtual void Save(ISaveHandler& handler) = 0;
};
