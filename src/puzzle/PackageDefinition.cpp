/*
 * Keeps a pack's progress in the save store and builds packs from their JSON assets. Load reads an
 * asset once per name, has FromJson check it and then fills Levels from the level names. Progress
 * is not held in the object: the getters read the store and the setters write it, under keys
 * derived from Id on first use. Id must therefore be set before the first progress call and stay
 * unchanged afterwards.
 */
#include "puzzle/PackageDefinition.h"

#include <map>

#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace puzzle {

namespace {
// Null while there is no save manager; the readers then report false or 0 and the writers do
// nothing.
ISaveHandler* Store() {
    auto* manager = GSaveGameManager::Instance();
    return manager ? manager->SyncSave() : nullptr;
}

const std::string& CachedKey(std::string& cache, const char* format, const std::string& id) {
    if (cache.empty()) cache = FormatKey(format, id);
    return cache;
}
}  // namespace

const std::string& PackageDefinition::UnlockKey() const { return CachedKey(m_UnlockKey, GameDefine::USER_DATA_KEY_PACKAGE_UNLOCK, Id); }
const std::string& PackageDefinition::RewardReceivedKey() const {
    return CachedKey(m_RewardReceivedKey, GameDefine::USER_DATA_KEY_PACKAGE_REWARD_RECEIVED, Id);
}
const std::string& PackageDefinition::ClearCountKey() const {
    return CachedKey(m_ClearCountKey, GameDefine::USER_DATA_KEY_PACKAGE_CLEAR_COUNT, Id);
}

bool PackageDefinition::IsUnlock() const { return Store() && Store()->Load(UnlockKey(), false); }
bool PackageDefinition::RewardReceived() const { return Store() && Store()->Load(RewardReceivedKey(), false); }
int PackageDefinition::ClearCount() const { return Store() ? Store()->Load(ClearCountKey(), int32_t{0}) : 0; }

void PackageDefinition::SetClearCount(int value) {
    if (auto* s = Store()) s->Save(ClearCountKey(), int32_t{value});
}

void PackageDefinition::SetRewardReceived(bool value) {
    if (auto* s = Store()) s->Save(RewardReceivedKey(), value);
}

bool PackageDefinition::UnLock() {
    if (auto* s = Store()) s->Save(UnlockKey(), true);
    return true;
}

bool PackageDefinition::ReceiveReward() {
    // The flag is saved before true is returned, so with a store in place a second call gets false
    // and the reward is granted once.
    if (RewardReceived()) return false;
    SetRewardReceived(true);
    return true;
}

std::shared_ptr<PackageDefinition> PackageDefinition::FromJson(const engine::Json& root, std::string assetName, std::string* error) {
    engine::Json levels = root.Find("Levels");
    const char* problem = !root.Find("Id").IsString() ? "field Id: expected a text"
                          : !levels.IsArray()          ? "field Levels: expected an array of level names"
                                                       : nullptr;
    if (problem) {
        if (error) *error = problem;
        return nullptr;
    }
    auto pack = std::make_shared<PackageDefinition>();
    pack->name_ = std::move(assetName);
    pack->Id = std::string(root.Find("Id").AsString());
    for (engine::Json level : levels.Items()) pack->levelNames.emplace_back(level.AsString());
    return pack;
}

std::shared_ptr<PackageDefinition> PackageDefinition::Load(const std::string& assetName) {
    static std::map<std::string, std::shared_ptr<PackageDefinition>> cache;
    if (auto it = cache.find(assetName); it != cache.end()) return it->second;
    std::string path = "Game/Packages/" + assetName;
    std::shared_ptr<PackageDefinition> pack;
    if (auto doc = engine::Resources::LoadJson(path)) {
        std::string error;
        pack = FromJson(doc->Root(), assetName, &error);
        if (!pack) engine::Log::Error("PackageDefinition - " + path + ": " + error);
    }
    // An empty name still pushes a null, so positions in Levels and the total that IsComplete
    // compares against match the asset's list.
    if (pack)
        for (const std::string& levelName : pack->levelNames)
            pack->Levels.push_back(levelName.empty() ? nullptr : LevelDefinition::Load("Game/Levels/" + assetName + "/" + levelName));
    // A failed load is cached as null too, so a bad asset is not read or logged again.
    cache[assetName] = pack;
    return pack;
}

}  // namespace puzzle
