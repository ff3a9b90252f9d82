// Seeds: Game/Catalogue.json
// Dictionary: json.dict
// The pack catalogue: entries read as the game reads them, thresholds and prices summed,
// the lookups the screens make; pack and thumbnail names become content paths, which
// never leave the content folder.
#include "FuzzTarget.h"
#include "platform/Json.h"
#include "puzzle/PackageCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto doc = engine::JsonDocument::Parse(fuzz::Bytes(data, size));
    if (!doc) return 0;
    puzzle::PackageCatalogue catalogue;
    for (engine::Json entry : doc->Root().Find("Packages").Items()) {
        fuzz::StaysInContent("Game/Packages/" + std::string(entry.Find("m_PackageDefinition").AsString()), ".json");
        fuzz::StaysInContent(std::string(entry.Find("m_Thumbnail").AsString()), ".png");
        std::string error;
        if (auto cell = puzzle::PackageCellData::FromJson(entry, &error)) catalogue.m_PackageDataList.push_back(std::move(*cell));
        else if (error.empty()) fuzz::Broken("a refused entry gave no reason");
    }
    catalogue.InitializeDataList();
    int index = -1;
    catalogue.FindFirstPlayableItem(index);
    catalogue.FindRewardCellItem(index);
    catalogue.FindUnlockCellItem(index);
    catalogue.WillShowRewardPackage();
    catalogue.WillShowUnlockPackage();
    return 0;
}
