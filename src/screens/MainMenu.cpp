#include "screens/MainMenu.h"

#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "puzzle/GameData.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/ScreenLayout.h"
#include "ui/GButton.h"
#include "ui/GSceneChanger.h"

namespace {

// Layout, in units of the 1080 × 1920 reference screen; the header and the tab bar of the
// home lie over the top and bottom.
const engine::Vector2 kLogoSize{560, 560};
const engine::Vector2 kLogoPosition{0, 330};
const engine::Vector2 kTitleSize{960, 170};
const engine::Vector2 kTitlePosition{0, -30};
constexpr int kTitleFontSize = 128;
const engine::Vector2 kPlaySize{600, 230};
const engine::Vector2 kPlayPosition{0, -390};
const engine::Vector2 kPlayIconSize{110, 110};
const engine::Vector2 kPlayIconPosition{-160, 6};
const engine::Vector2 kPlayTextSize{330, 140};
const engine::Vector2 kPlayTextPosition{60, 6};
constexpr int kPlayFontSize = 96;
const engine::Color kCocoa = engine::Color::Hex(0x6b4634);

void Build(engine::Scene&) {
    engine::GameObject* root = screens::BuildScreenRoot(GameDefine::SCENE_NAME_MAIN_MENU);
    engine::Transform* content = root->transform()->GetChild(0);
    screens::AddBackdrop(content, "UI/background");
    screens::AddPicture(screens::Node("Logo", content, kLogoSize, kLogoPosition), "UI/logo")->SetPreserveAspect(true);
    screens::AddText(screens::Node("Title", content, kTitleSize, kTitlePosition), "Tilewright", kTitleFontSize, kCocoa);
    engine::GameObject* play = screens::Node("Play", content, kPlaySize, kPlayPosition);
    screens::AddButton(play, "UI/button_orange");
    screens::AddPicture(screens::Node("Icon", play->transform(), kPlayIconSize, kPlayIconPosition), "UI/play");
    screens::AddText(screens::Node("Label", play->transform(), kPlayTextSize, kPlayTextPosition), "PLAY", kPlayFontSize,
                     engine::Color::White());
    root->AddComponent<MainMenu>();
}

}  // namespace

void MainMenu::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_MAIN_MENU, Build); }

void MainMenu::InitializeView() {
    engine::Transform* play = transform()->Find("Content/Play");
    m_ButtonPlay = play ? play->GetComponent<GButton>() : nullptr;
    if (m_ButtonPlay) m_ButtonPlay->onClick().Add([this] { OnButtonPlay(); });
}

void MainMenu::OnButtonPlay() {
    puzzle::PackageCatalogue& catalogue = puzzle::PackageCatalogue::Shared();
    int index = -1;
    if (!catalogue.FindFirstPlayableItem(index)) return;
    int levelIndex = catalogue.At(index)->m_PackageDefinition->ClearCount();
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0.25f, 0.25f, puzzle::GameData{index, levelIndex});
}
