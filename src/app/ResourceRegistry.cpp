/*
 * Fills the engine's registries with what the game's screens are built from: the default font, the
 * lookups for sprites inside texts, then the templates, puzzle widgets and scenes. Each class
 * registers itself through a static method, and this function decides when that happens. It has to
 * run before SetSceneList, which checks scene names against the registered builders.
 */
#include "app/ResourceRegistry.h"

#include <string>

#include "economy/GCurrencyEffect.h"
#include "framework/GameDefine.h"
#include "monetisation/GIAPVisual.h"
#include "monetisation/GSplashAdVisual.h"
#include "online/LeaderBoard.h"
#include "online/NameInput.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "puzzle/Game.h"
#include "puzzle/Package.h"
#include "puzzle/Widget.h"
#include "screens/BuyPackage.h"
#include "screens/DailyQuest.h"
#include "screens/DailyReward.h"
#include "screens/Home.h"
#include "screens/MainMenu.h"
#include "screens/PackageReward.h"
#include "screens/PackageUnlock.h"
#include "screens/PiggyBank.h"
#include "screens/PiggyBankReceive.h"
#include "screens/Rate.h"
#include "screens/Setting.h"
#include "screens/Shop.h"
#include "screens/SpecialOffer.h"
#include "screens/SpecialOffer2.h"
#include "screens/Splash.h"
#include "screens/StarChestReward.h"
#include "screens/Team.h"
#include "screens/VipReward.h"
#include "ui/GFlowVisual.h"
#include "ui/GInputBlocker.h"
#include "ui/GLoadingVisual.h"

namespace app {

namespace {
constexpr int kDefaultFontSize = 40;
}

void RegisterResources() {
    // The font and both sprite lookups are static settings of engine::Text, shared by the whole
    // game. The named lookup turns a tag's name into a resource path, so coin is loaded from
    // UI/coin.
    engine::Text::SetDefaultFont(engine::Resources::LoadFont("Fonts/Main", kDefaultFontSize));
    // Inline sprites in texts (<sprite name="coin">) are the interface icons.
    engine::Text::SetSpriteLookup([](std::string_view name) { return engine::Resources::LoadSprite("UI/" + std::string(name)); });
    // <sprite=0> is the star.
    engine::Text::SetIndexedSprites({"star"});
    GInputBlocker::RegisterTemplate();
    GCurrencyEffect::RegisterTemplates();
    GFlowVisual::RegisterTemplates();
    GIAPVisual::RegisterTemplate();
    GLoadingVisual::RegisterScene();
    GSplashAdVisual::RegisterTemplate();
    puzzle::RegisterPuzzleWidgets();
    puzzle::Game::RegisterScene();
    // The order of the scene calls does not decide the build order; SceneOrder does. A new scene
    // needs both a registration here and its name there: SetSceneList drops a name without a
    // builder, and it does not look for builders whose name is not listed.
    Splash::RegisterScene();
    Home::RegisterScene();
    MainMenu::RegisterScene();
    Shop::RegisterScene();
    Team::RegisterScene();
    LeaderBoard::RegisterScene();
    NameInput::RegisterScene();
    puzzle::Package::RegisterScene();
    BuyPackage::RegisterScene();
    PackageReward::RegisterScene();
    PackageUnlock::RegisterScene();
    DailyQuest::RegisterScene();
    DailyReward::RegisterScene();
    StarChestReward::RegisterScene();
    VipReward::RegisterScene();
    PiggyBank::RegisterScene();
    PiggyBankReceive::RegisterScene();
    Setting::RegisterScene();
    Rate::RegisterScene();
    SpecialOffer::RegisterScene();
    SpecialOffer2::RegisterScene();
}

}  // namespace app
