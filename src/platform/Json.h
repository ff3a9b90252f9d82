#pragma once
// Read-only JSON for content assets (levels, packs, the catalogue) and settings files.
// A JsonDocument owns the parsed tree; Json is a cheap view into it that stays valid as
// long as its document lives. Looking up what is not there gives a missing view whose
// As… calls return the caller's fallback, so loaders read fields without a check per
// step and report what they found missing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class JsonKind { Missing, Null, Bool, Number, String, Array, Object };

struct JsonMember;

class Json {
public:
    Json() = default;  // missing

    JsonKind Kind() const;
    bool Exists() const { return node_ != nullptr; }
    explicit operator bool() const { return Exists(); }
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsBool() const { return Kind() == JsonKind::Bool; }
    bool IsNumber() const { return Kind() == JsonKind::Number; }
    bool IsInt() const;  // a number with no fraction that fits 64 bits
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsObject() const { return Kind() == JsonKind::Object; }

    // A member of an object; missing when absent or when this is not an object.
    Json Find(std::string_view key) const;
    // Elements of an array or members of an object; 0 for anything else.
    size_t Size() const;
    // An element of an array; missing when out of range or not an array.
    Json At(size_t index) const;
    // Members of an object in key order (empty for anything else).
    std::vector<JsonMember> Members() const;

    // Each returns the fallback when the value is missing or of another kind. AsInt
    // also falls back when the number has a fraction or does not fit an int.
    int AsInt(int fallback = 0) const;
    int64_t AsInt64(int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    bool AsBool(bool fallback = false) const;
    // The view points into the document.
    std::string_view AsString(std::string_view fallback = {}) const;

    // Compact JSON text of this value ("" when missing).
    std::string Dump() const;

    class ElementIterator;
    class Elements;
    Elements Items() const;

private:
    friend class JsonDocument;
    explicit Json(const void* node) : node_(node) {}
    const void* node_ = nullptr;  // the parser's node, owned by the document
};

struct JsonMember {
    std::string_view key;
    Json value;
};

// Range over an array's elements: for (Json level : root.Find("Levels").Items()).
class Json::ElementIterator {
public:
    ElementIterator(Json array, size_t index) : array_(array), index_(index) {}
    Json operator*() const { return array_.At(index_); }
    ElementIterator& operator++() {
        ++index_;
        return *this;
    }
    bool operator!=(const ElementIterator& other) const { return index_ != other.index_; }

private:
    Json array_;
    size_t index_;
};

class Json::Elements {
public:
    explicit Elements(Json array) : array_(array) {}
    ElementIterator begin() const { return {array_, 0}; }
    ElementIterator end() const { return {array_, array_.IsArray() ? array_.Size() : 0}; }

private:
    Json array_;
};

inline Json::Elements Json::Items() const { return Elements(*this); }

class JsonDocument {
public:
    // Null on bad text; error (when given) then reads "line L, column C: what was wrong".
    static std::unique_ptr<JsonDocument> Parse(std::string_view text, std::string* error = nullptr);
    // As Parse, with the file's path in front of the error; an unreadable file is an error.
    static std::unique_ptr<JsonDocument> ParseFile(const std::string& path, std::string* error = nullptr);

    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    Json Root() const;

private:
    struct Impl;
    explicit JsonDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
