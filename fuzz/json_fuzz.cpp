// Seeds: Game/Catalogue.json Settings/*.json Game/Levels/Pack01/*.json
// Dictionary: json.dict
// The JSON reader under every asset and settings file: every reading on every value, and
// what it dumps parses again.
#include "FuzzTarget.h"
#include "platform/Json.h"

namespace {
void Walk(const engine::Json& value, int depth) {
    value.IsInt();
    value.AsInt();
    value.AsInt64();
    value.AsFloat();
    value.AsDouble();
    value.AsBool();
    value.AsString();
    if (depth > 64) return;
    for (size_t i = 0; i < value.Size() && value.IsArray(); ++i) Walk(value.At(i), depth + 1);
    for (const engine::JsonMember& member : value.Members()) Walk(member.value, depth + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    auto doc = engine::JsonDocument::Parse(fuzz::Bytes(data, size), &error);
    if (!doc) {
        if (error.empty()) fuzz::Broken("bad JSON gave no reason");
        return 0;
    }
    Walk(doc->Root(), 0);
    if (!engine::JsonDocument::Parse(doc->Root().Dump())) fuzz::Broken("dumped JSON does not parse");
    return 0;
}
