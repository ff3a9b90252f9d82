/*
 * Wraps nlohmann::json behind an untyped node pointer, which keeps the library out of the header
 * and turns its parse exceptions into error strings. Parse builds the tree inside a document, and
 * Json views are bare pointers into that tree. The typed accessors check the kind before reading,
 * so a mismatch gives the fallback instead of an exception. Resources::LoadJson adds a cache that
 * shares parsed documents by file.
 */
#include "platform/Json.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace engine {
namespace {

using Node = nlohmann::json;

const Node* AsNode(const void* p) { return static_cast<const Node*>(p); }

// nlohmann reports a byte offset; people want a line and a column.
std::string Position(std::string_view text, size_t byte) {
    size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Drops nlohmann's "[json.exception…] parse error at line L, column C: " prefix, or
// the "[json.exception…] " of its other errors.
std::string Reason(const char* what) {
    std::string_view text(what);
    // Only the first ": " ends the prefix; later ones belong to the message. An overflow error has
    // no position part and is cut after "] " instead.
    if (auto colon = text.find(": "); colon != std::string_view::npos) return std::string(text.substr(colon + 2));
    if (auto bracket = text.find("] "); bracket != std::string_view::npos) return std::string(text.substr(bracket + 2));
    return std::string(text);
}

// The bounds sit just inside the int64_t range (about 9.223e18), so a double that passes can be
// cast without overflow. NaN and infinity fail isfinite.
bool IntegralDouble(double d) {
    return std::isfinite(d) && std::trunc(d) == d && d >= -9.2e18 && d <= 9.2e18;
}

}  // namespace

struct JsonDocument::Impl {
    Node root;
};

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
JsonDocument::~JsonDocument() = default;

Json JsonDocument::Root() const { return Json(&impl_->root); }

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string* error) {
    auto impl = std::make_unique<Impl>();
    try {
        // The parse_error handler below must come before the general one, its base class, or the
        // byte position would be lost.
        impl->root = Node::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = Position(text, e.byte) + ": " + Reason(e.what());
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") comes as another kind of error.
        if (error) *error = Reason(e.what());
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<JsonDocument>(new JsonDocument(std::move(impl)));
}

std::unique_ptr<JsonDocument> JsonDocument::ParseFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Collected locally so that the path can go in front; the caller's string is written only on
    // failure.
    std::string parseError;
    auto doc = Parse(text.str(), &parseError);
    if (!doc && error) *error = path + ": " + parseError;
    return doc;
}

JsonKind Json::Kind() const {
    if (!node_) return JsonKind::Missing;
    switch (AsNode(node_)->type()) {
        case Node::value_t::null: return JsonKind::Null;
        case Node::value_t::boolean: return JsonKind::Bool;
        case Node::value_t::number_integer:
        case Node::value_t::number_unsigned:
        case Node::value_t::number_float: return JsonKind::Number;
        case Node::value_t::string: return JsonKind::String;
        case Node::value_t::array: return JsonKind::Array;
        case Node::value_t::object: return JsonKind::Object;
        default: return JsonKind::Null;  // binary and discarded never come out of the parser
    }
}

bool Json::IsInt() const {
    if (!node_) return false;
    const Node& n = *AsNode(node_);
    if (n.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so 9223372036854775808 is an
        // integer here yet does not fit int64_t. Below, 3.0 counts as an integer and 3.5 does not.
        return !n.is_number_unsigned() || n.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max());
    }
    return n.is_number_float() && IntegralDouble(n.get<double>());
}

Json Json::Find(std::string_view key) const {
    if (!IsObject()) return {};
    const Node& n = *AsNode(node_);
    auto it = n.find(key);
    return it == n.end() ? Json() : Json(&*it);
}

size_t Json::Size() const {
    if (!IsArray() && !IsObject()) return 0;
    return AsNode(node_)->size();
}

Json Json::At(size_t index) const {
    if (!IsArray() || index >= Size()) return {};
    return Json(&(*AsNode(node_))[index]);
}

std::vector<JsonMember> Json::Members() const {
    std::vector<JsonMember> members;
    if (!IsObject()) return members;
    members.reserve(Size());
    for (auto it = AsNode(node_)->begin(); it != AsNode(node_)->end(); ++it) {
        // The key is a reference to the string stored in the tree, so the view outlives the
        // iterator and lasts as long as the document.
        members.push_back({std::string_view(it.key()), Json(&it.value())});
    }
    return members;
}

int64_t Json::AsInt64(int64_t fallback) const {
    if (!IsInt()) return fallback;
    const Node& n = *AsNode(node_);
    // IsInt has already checked the range, so neither conversion can overflow.
    return n.is_number_float() ? static_cast<int64_t>(n.get<double>()) : n.get<int64_t>();
}

int Json::AsInt(int fallback) const {
    if (!IsInt()) return fallback;
    // Read at 64 bits first, then narrowed: 3000000000 passes IsInt but gives the fallback where
    // int has 32 bits.
    int64_t v = AsInt64();
    bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(v) : fallback;
}

double Json::AsDouble(double fallback) const { return IsNumber() ? AsNode(node_)->get<double>() : fallback; }

float Json::AsFloat(float fallback) const { return IsNumber() ? static_cast<float>(AsDouble()) : fallback; }

bool Json::AsBool(bool fallback) const { return IsBool() ? AsNode(node_)->get<bool>() : fallback; }

std::string_view Json::AsString(std::string_view fallback) const {
    if (!IsString()) return fallback;
    // Taken by reference, since a view of a copied string would dangle on return.
    return AsNode(node_)->get_ref<const std::string&>();
}

std::string Json::Dump() const {
    if (!node_) return "";
    // An indent of -1 means a single line; the replace handler substitutes U+FFFD for invalid
    // UTF-8, where the default would throw.
    return AsNode(node_)->dump(-1, ' ', false, Node::error_handler_t::replace);
}

// Parsed assets stay cached by path for the process, like every other content asset.
std::shared_ptr<const JsonDocument> Resources::LoadJson(std::string_view path) {
    // Keyed by file, so a change of content folder never serves the old folder's asset.
    static std::map<std::string, std::shared_ptr<const JsonDocument>, std::less<>> cache;
    std::string file = FilePath(path, ".json");
    if (file.empty()) {
        Log::Error("Resources - LoadJson: \"" + std::string(path) + "\" leaves the content folder");
        return nullptr;
    }
    // A hit shares the document already parsed. Failures are not stored, so a later call tries the
    // file again.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::string error;
    std::shared_ptr<const JsonDocument> doc = JsonDocument::ParseFile(file, &error);
    if (!doc) {
        Log::Error("Resources - LoadJson: " + error);
        return nullptr;
    }
    cache.emplace(file, doc);
    return doc;
}

}  // namespace engine
