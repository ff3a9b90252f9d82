// Seeds: Game/Catalogue.json Settings/*.json
// Dictionary: json.dict
// The pack catalogue as the game walks it, and the JSON reader under every asset: pack
// and thumbnail names become content paths, which never leave the content folder.
#include "FuzzTarget.h"
#include "platform/Json.h"

namespace {
// Every reading the game's loaders use, on every value.
void Walk(const engine::Json& value, int depth) {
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
    engine::Json root = doc->Root();
    Walk(root, 0);
    if (!engine::JsonDocument::Parse(root.Dump())) fuzz::Broken("dumped JSON does not parse");
    for (engine::Json entry : root.Find("Packages").Items()) {
        fuzz::StaysInContent("Game/Packages/" + std::string(entry.Find("m_PackageDefinition").AsString()), ".json");
        fuzz::StaysInContent(std::string(entry.Find("m_Thumbnail").AsString()), ".png");
    }
    return 0;
}
