/*
 * Builds the list of packs from JSON and searches it. Loading passes each entry through
 * PackageCellData::FromJson, keeps the ones that succeed, then turns the per-pack star and coin
 * amounts into running totals before the states are worked out. Some searches read the state
 * stored at the last refresh, so an entry has to be refreshed after stars or progress change
 * before they notice. Pointers handed out by At point into the vector and hold only until the list
 * changes or the shared catalogue is reset.
 */
#include "puzzle/PackageCatalogue.h"

#include <map>
#include <set>

#include "framework/GStringExtension.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace puzzle {

namespace {

// Scans in list order, so the lowest matching position wins. The index is written on both
// outcomes, -1 when nothing matches.
template <class Test>
bool FindFirst(const std::vector<PackageCellData>& list, int& index, Test test) {
    for (size_t i = 0; i < list.size(); ++i)
        if (test(list[i])) {
            index = static_cast<int>(i);
            return true;
        }
    index = -1;
    return false;
}

bool AllCleared(const PackageCellData& entry) { return entry.m_PackageDefinition->IsComplete(); }

std::unique_ptr<PackageCatalogue>& SharedSlot() {
    static std::unique_ptr<PackageCatalogue> shared;
    return shared;
}

}  // namespace

std::unique_ptr<PackageCatalogue> PackageCatalogue::Load(const std::string& path) {
    auto catalogue = std::make_unique<PackageCatalogue>();
    auto doc = engine::Resources::LoadJson(path);
    if (!doc) {
        engine::Log::Error("PackageCatalogue - " + path + ": missing or not JSON");
        return catalogue;
    }
    engine::Json packages = doc->Root().Find("Packages");
    if (!packages.IsArray()) engine::Log::Error("PackageCatalogue - " + path + ": field Packages: expected an array");
    size_t position = 0;
    for (engine::Json entry : packages.Items()) {
        std::string error;
        if (auto cell = PackageCellData::FromJson(entry, &error)) catalogue->m_PackageDataList.push_back(std::move(*cell));
        else engine::Log::Error("PackageCatalogue - " + path + ": Packages[" + std::to_string(position) + "] left out, " + error);
        // Rejected entries count too, so the logged number is the place in the JSON; packs behind
        // a rejected one get a lower index in the list.
        ++position;
    }
    catalogue->InitializeDataList();
    return catalogue;
}

PackageCatalogue& PackageCatalogue::Shared() {
    auto& shared = SharedSlot();
    // A failed load still fills the slot with an empty catalogue, so loading is not tried again
    // until ResetShared.
    if (!shared) shared = Load();
    return *shared;
}

void PackageCatalogue::ResetShared() { SharedSlot().reset(); }

PackageCellData* PackageCatalogue::At(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return &m_PackageDataList[static_cast<size_t>(index)];
}

void PackageCatalogue::InitializeDataList() {
    int32_t stars = 0, coins = 0;
    for (PackageCellData& entry : m_PackageDataList) {
        if (entry.m_Type == TypeOfPackage::Star) {
            // Authored stars of 0, 10 and 15 become thresholds of 0, 10 and 25. Vip entries
            // neither add nor change. A second run over the same list would sum the sums.
            entry.m_Star = stars += entry.m_Star;
            entry.m_Coin = coins += entry.m_Coin;
        }
        // Must follow the sums: the first refresh compares the stars with the final threshold and
        // fixes m_IsStartUnlock from the result.
        entry.RefreshState();
    }
}

bool PackageCatalogue::FindFirstPlayableItem(int& index) const {
    // Normal also covers a cleared pack whose reward still waits, hence the second test.
    return FindFirst(m_PackageDataList, index,
                     [](const PackageCellData& e) { return e.m_State == TypeOfState::Normal && !AllCleared(e); });
}

bool PackageCatalogue::FindRewardCellItem(int& index) const {
    return FindFirst(m_PackageDataList, index, [](const PackageCellData& e) { return e.IsRewardWaiting(); });
}

bool PackageCatalogue::FindUnlockCellItem(int& index) const {
    return FindFirst(m_PackageDataList, index, [](const PackageCellData& e) {
        // Matches a pack that was locked at its first refresh and open at a later one, until
        // m_IsStartUnlock is set.
        return e.m_Type == TypeOfPackage::Star && e.m_State != TypeOfState::Lock && !e.m_IsStartUnlock;
    });
}

bool PackageCatalogue::WillShowRewardPackage() const {
    // Needs no starting value, as FindFirst writes it either way.
    int index;
    return FindRewardCellItem(index);
}

bool PackageCatalogue::WillShowUnlockPackage() const {
    int index;
    return FindUnlockCellItem(index);
}

void PackageCatalogue::LogDataList() const {
    if (!engine::Log::Enabled()) return;
    std::string report;
    bool first = true;
    for (const PackageCellData& entry : m_PackageDataList) {
        const PackageDefinition& pack = *entry.m_PackageDefinition;
        std::map<size_t, int> pieceCounts;
        std::vector<std::string> missing, duplicates;
        std::set<std::string> seen;
        for (size_t i = 0; i < pack.Levels.size(); ++i) {
            // Levels of 9, 9 and 16 pieces are reported as 9:2 and 16:1.
            if (pack.Levels[i]) ++pieceCounts[pack.Levels[i]->Index.size()];
            else missing.push_back(std::to_string(i));
            const std::string& name = pack.levelNames[i];
            if (!name.empty() && !seen.insert(name).second) duplicates.push_back(name);
        }
        report += entry.m_Name + "\n";
        for (auto [pieces, levels] : pieceCounts) report += std::to_string(pieces) + ":" + std::to_string(levels) + "\n";
        report += "\n";
        if (!missing.empty()) engine::Log::Error(entry.m_Name + " Missing Level Indexes: " + GStringExtension::Merge(missing, ", "));
        if (!duplicates.empty()) engine::Log::Error(entry.m_Name + " Duplicate Levels: " + GStringExtension::Merge(duplicates, ", "));
        // The first pack in the list is exempt from the 25-level check.
        if (!first && pack.GetTotalLevelCount() != 25)
            engine::Log::Error(entry.m_Name + " Not Enough levels, current: " + std::to_string(pack.GetTotalLevelCount()));
        first = false;
    }
    engine::Log::Info(report);
}

}  // namespace puzzle
