#pragma once
// The pack catalogue: every pack the game offers, in order, with its kind, name, star
// threshold, coin price, badge and picture. A pack is addressed by its position here (its
// pack index) everywhere: the game screen's and the pack page's arguments, the start-up's
// first pack. Authored as "Game/Catalogue"; loaded once per process and shared by the
// pack page, the game screen, the home screen and the splash.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/PackageDefinition.h"

namespace engine {
class Json;
}

namespace puzzle {

enum class TypeOfPackage { Star = 0, Vip = 1 };
enum class TypeOfState { Normal = 0, Lock = 1, Complete = 2 };

// One catalogue entry. The pack page adds the state of the entry's row on screen.
class PackageCellData {
public:
    TypeOfPackage m_Type = TypeOfPackage::Star;
    std::string m_Name;
    // Authored: the stars this pack adds to the threshold; after set-up: its threshold.
    int32_t m_Star = 0;
    // Authored: the coins this pack adds to the price; after set-up: its price.
    int32_t m_Coin = 0;
    bool m_IsNew = false;
    std::string m_Thumbnail;  // sprite path
    std::shared_ptr<PackageDefinition> m_PackageDefinition;

    TypeOfState m_State = TypeOfState::Normal;  // as of the last refresh
    bool m_IsStartUnlock = false;  // open at the first refresh, or its opening announced
    bool m_IsFirstRefresh = false;

    bool IsUnLock() const;
    // All levels cleared and the completion reward received.
    bool IsComplete() const;
    TypeOfState GetState() const;
    // Stores GetState(); the first refresh also decides whether the opening is news.
    void RefreshState();

    // Null, with the field named in error, when the entry is not a playable pack.
    static std::unique_ptr<PackageCellData> FromJson(const engine::Json& entry, std::string* error);
};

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
