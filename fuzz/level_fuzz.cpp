// Seeds: Game/Levels/*/*.json
// Dictionary: json.dict
// A level asset: refused with a reason, or playable by the loader's own rules, and then
// taken through the level checker, which lays the pieces out with the game's tray code.
#include "FuzzTarget.h"
#include "levels/LevelChecker.h"
#include "platform/Json.h"
#include "puzzle/LevelDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto doc = engine::JsonDocument::Parse(fuzz::Bytes(data, size));
    if (!doc) return 0;
    std::string error;
    auto level = puzzle::LevelDefinition::FromJson(doc->Root(), "Fuzz", &error);
    if (!level) {
        if (error.empty()) fuzz::Broken("a refused level gave no reason");
        return 0;
    }
    if (!level->PlayabilityProblems().empty()) fuzz::Broken("an accepted level breaks a playability rule");
    std::vector<std::string> problems;
    tools::CheckLevel(*level, "Game/Levels/Fuzz/Fuzz", problems);
    return 0;
}
