#pragma once
// A pack: an ordered list of levels. Read-only content from "Game/Packages/<asset>"; its
// levels come from "Game/Levels/<asset>/<level>". Progress (clear count, bought unlock,
// reward taken) lives in the save store under keys made from the pack's Id.
#include <memory>
#include <string>
#include <vector>

#include "puzzle/LevelDefinition.h"

namespace puzzle {

class PackageDefinition {
public:
    std::string Id;
    // In playing order; an entry is null when its level asset failed to load.
    std::vector<std::shared_ptr<const LevelDefinition>> Levels;

    const std::string& name() const { return name_; }

    bool IsUnlock() const;
    bool RewardReceived() const;
    int ClearCount() const;
    void SetClearCount(int value);

    int GetClearCount() const { return ClearCount(); }
    int GetTotalLevelCount() const { return static_cast<int>(Levels.size()); }
    // A clear count past the level count (an old save, a shorter pack) is complete too.
    bool IsComplete() const { return ClearCount() >= GetTotalLevelCount(); }
    bool UnLock();
    bool ReceiveReward();
    void Clear() { SetClearCount(ClearCount() + 1); }

    // Level names as written in the asset (kept for the catalogue check of duplicates).
    std::vector<std::string> levelNames;

    // The pack with its level names, no levels loaded yet; null with the reason in error
    // ("field Id: expected a text").
    static std::shared_ptr<PackageDefinition> FromJson(const engine::Json& root, std::string assetName, std::string* error);
    // Loads (once) and caches by asset name, with its levels; a bad pack is logged and
    // loads as null.
    static std::shared_ptr<PackageDefinition> Load(const std::string& assetName);

private:
    const std::string& UnlockKey() const;
    const std::string& RewardReceivedKey() const;
    const std::string& ClearCountKey() const;
    void SetRewardReceived(bool value);

    std::string name_;
    mutable std::string m_UnlockKey;
    mutable std::string m_RewardReceivedKey;
    mutable std::string m_ClearCountKey;
};

}  // namespace puzzle
