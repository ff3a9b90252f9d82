#pragma once
// The pack catalogue: every pack the game offers, in order, with its kind, name, star
// threshold, coin price, badge and picture. A pack is addressed by its position here (its
// pack index) everywhere: the game screen's and the pack page's arguments, the start-up's
// first pack. Authored as "Game/Catalogue"; loaded once per process and shared by the
// pack page, the game screen, the home screen and the splash.
#include <memory>
#include <string>
#include <vector>

#include "puzzle/PackageCellData.h"

namespace puzzle {

class PackageCatalogue {
public:
    std::vector<PackageCellData> m_PackageDataList;

    // "Game/Catalogue": entries that do not load are logged with their position and left
    // out. Thresholds and prices are summed and states refreshed (InitializeDataList).
    static std::unique_ptr<PackageCatalogue> Load(const std::string& path = "Game/Catalogue");
    // The process's catalogue, loaded on first use; empty when the asset is missing.
    static PackageCatalogue& Shared();
    // Forgets the shared catalogue (tests, a new content folder).
    static void ResetShared();

    int Count() const { return static_cast<int>(m_PackageDataList.size()); }
    // Null outside the list.
    PackageCellData* At(int index);

    // Star packs' thresholds and prices become running sums; every entry is refreshed.
    void InitializeDataList();
    // The first entry whose stored state is Normal and whose pack is not all cleared.
    bool FindFirstPlayableItem(int& index) const;
    // The first entry whose levels are all cleared and whose reward waits.
    bool FindRewardCellItem(int& index) const;
    // The first Star entry open at its last refresh whose opening was not announced yet.
    bool FindUnlockCellItem(int& index) const;
    bool WillShowRewardPackage() const;
    bool WillShowUnlockPackage() const;
    // Piece counts per pack and the catalogue's faults, written to the log while it is on.
    void LogDataList() const;
};

}  // namespace puzzle
