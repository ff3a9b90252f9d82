#pragma once
// Records that travel as JSON text (remote values): an object with one member per public
// field, named like the field. C++ cannot list a record's fields, so a record names them
// once, beside its declaration:
//
//   template <> struct GJsonFields<Link> {
//       static constexpr auto fields = std::make_tuple(GJsonField{"Id", &Link::Id},
//                                                      GJsonField{"LogoLink", &Link::LogoLink});
//   };
//
// Fields may be texts, booleans, numbers, lists and other such records. Reading takes
// the members by the same names: a missing member keeps the field's default, a member of
// the wrong kind (or a number out of the field's range) fails the whole read.
#include <concepts>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Json.h"
#include "platform/JsonWriter.h"

template <class R, class F>
struct GJsonField {
    const char* name;
    F R::*member;
};
// Clang 14 does not deduce an aggregate's arguments by itself.
template <class R, class F>
GJsonField(const char*, F R::*) -> GJsonField<R, F>;

template <class T>
struct GJsonFields;

template <class T>
concept GJsonRecord = requires { GJsonFields<T>::fields; };

namespace GJson {

void Write(engine::JsonWriter& out, const std::string& value);
void Write(engine::JsonWriter& out, bool value);
template <std::integral I>
    requires(!std::same_as<I, bool>)
void Write(engine::JsonWriter& out, I value);
template <std::floating_point F>
void Write(engine::JsonWriter& out, F value);
template <class T>
void Write(engine::JsonWriter& out, const std::vector<T>& list);
template <GJsonRecord T>
void Write(engine::JsonWriter& out, const T& record);

bool Read(engine::Json in, std::string& value);
bool Read(engine::Json in, bool& value);
template <std::integral I>
    requires(!std::same_as<I, bool>)
bool Read(engine::Json in, I& value);
template <std::floating_point F>
bool Read(engine::Json in, F& value);
template <class T>
bool Read(engine::Json in, std::vector<T>& list);
template <GJsonRecord T>
bool Read(engine::Json in, T& record);

template <class T>
std::string ToJson(const T& value) {
    engine::JsonWriter out;
    Write(out, value);
    return out.Text();
}

// False, with out untouched, for text that is not JSON or not a T.
template <class T>
bool FromJson(std::string_view text, T& out) {
    auto doc = engine::JsonDocument::Parse(text);
    T value{};
    if (!doc || !Read(doc->Root(), value)) return false;
    out = std::move(value);
    return true;
}

template <std::integral I>
    requires(!std::same_as<I, bool>)
void Write(engine::JsonWriter& out, I value) {
    out.Int(static_cast<int64_t>(value));
}

template <std::floating_point F>
void Write(engine::JsonWriter& out, F value) {
    out.Double(static_cast<double>(value));
}

template <class T>
void Write(engine::JsonWriter& out, const std::vector<T>& list) {
    out.BeginArray();
    for (const T& item : list) Write(out, item);
    out.EndArray();
}

template <GJsonRecord T>
void Write(engine::JsonWriter& out, const T& record) {
    out.BeginObject();
    std::apply([&](const auto&... field) { ((out.Key(field.name), Write(out, record.*(field.member))), ...); },
               GJsonFields<T>::fields);
    out.EndObject();
}

template <std::integral I>
    requires(!std::same_as<I, bool>)
bool Read(engine::Json in, I& value) {
    if (!in.IsInt()) return false;
    int64_t whole = in.AsInt64();
    if (!std::in_range<I>(whole)) return false;
    value = static_cast<I>(whole);
    return true;
}

template <std::floating_point F>
bool Read(engine::Json in, F& value) {
    if (!in.IsNumber()) return false;
    value = static_cast<F>(in.AsDouble());
    return true;
}

template <class T>
bool Read(engine::Json in, std::vector<T>& list) {
    if (!in.IsArray()) return false;
    std::vector<T> items(in.Size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (!Read(in.At(i), items[i])) return false;
    }
    list = std::move(items);
    return true;
}

template <GJsonRecord T>
bool Read(engine::Json in, T& record) {
    if (!in.IsObject()) return false;
    return std::apply([&](const auto&... field) {
        auto one = [&](const auto& f) {
            engine::Json member = in.Find(f.name);
            return !member || Read(member, record.*(f.member));
        };
        return (one(field) && ...);
    }, GJsonFields<T>::fields);
}

}  // namespace GJson
