// Seeds: Game/Packages/*.json
// Dictionary: json.dict
// A pack asset: its level names become content paths, which never leave the content folder.
#include "FuzzTarget.h"
#include "platform/Json.h"
#include "puzzle/PackageDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto doc = engine::JsonDocument::Parse(fuzz::Bytes(data, size));
    if (!doc) return 0;
    std::string error;
    auto pack = puzzle::PackageDefinition::FromJson(doc->Root(), "Fuzz", &error);
    if (!pack) {
        if (error.empty()) fuzz::Broken("a refused pack gave no reason");
        return 0;
    }
    for (const std::string& name : pack->levelNames) fuzz::StaysInContent("Game/Levels/Fuzz/" + name, ".json");
    return 0;
}
