/*
 * Decides which scenes the engine knows, in which order, and opens the first one. SceneOrder holds
 * the full wanted order, SetSceneList passes on the names that have a builder, and LoadFirstScene
 * starts the front of the resulting list. The builders must therefore be registered before
 * SetSceneList, and SetSceneList must run before LoadFirstScene.
 */
#include "app/SceneList.h"

#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace app {

const std::vector<std::string>& SceneOrder() {
    static const std::vector<std::string> order = {
        GameDefine::SCENE_NAME_SPLASH,         GTemplateDefine::LOADING_SCENE_NAME, GameDefine::SCENE_NAME_HOME,
        GameDefine::SCENE_NAME_SHOP,           GameDefine::SCENE_NAME_PACKAGE,      GameDefine::SCENE_NAME_MAIN_MENU,
        GameDefine::SCENE_NAME_TEAM,           GameDefine::SCENE_NAME_LEADER_BOARD, GameDefine::SCENE_NAME_GAME,
        GameDefine::SCENE_NAME_BUY_PACKAGE,    GameDefine::SCENE_NAME_PACKAGE_REWARD,
        GameDefine::SCENE_NAME_PACKAGE_UNLOCK, GameDefine::SCENE_NAME_VIP_REWARD,   GameDefine::SCENE_NAME_DAILY_REWARD,
        GameDefine::SCENE_NAME_DAILY_QUEST,    GameDefine::SCENE_NAME_STAR_CHEST_REWARD,
        GameDefine::SCENE_NAME_PIGGY_BANK,     GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE,
        GameDefine::SCENE_NAME_NAME_INPUT,     GameDefine::SCENE_NAME_SETTING,        GameDefine::SCENE_NAME_RATE,
        GameDefine::SCENE_NAME_SPECIAL_OFFER,  GameDefine::SCENE_NAME_SPECIAL_OFFER_2,
    };
    return order;
}

void SetSceneList() {
    std::vector<std::string> list;
    for (const std::string& name : SceneOrder()) {
        // Leaving a name out keeps the order of the rest, so if the splash had no builder, the
        // next scene that has one would become the opening scene.
        if (engine::SceneManager::HasBuilder(name)) list.push_back(name);
        else engine::Log::Warning("SceneList - no scene named " + name + "; left out");
    }
    engine::SceneManager::SetBuildList(std::move(list));
}

bool LoadFirstScene() {
    // Reads the engine's filtered list, not SceneOrder, so a scene that was left out is not
    // opened.
    const std::vector<std::string>& list = engine::SceneManager::BuildList();
    if (list.empty()) {
        engine::Log::Error("SceneList - no scene to open");
        return false;
    }
    engine::SceneManager::LoadSceneAsync(list.front());
    return true;
}

}  // namespace app
