#include "screens/MainMenu.h"

#include "economy/DailyQuestService.h"
#include "economy/StarRewardService.h"
#include "framework/GUpdateManager.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "puzzle/GameData.h"
#include "puzzle/PackageCatalogue.h"
#include "platform/Text.h"
#include "screens/ScreenLayout.h"
#include "screens/StarRewardBar.h"
#include "ui/GButton.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"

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
// The star chest's bar, between the logo and the header.
const engine::Vector2 kStarRewardSize{760, 130};
const engine::Vector2 kStarRewardPosition{0, 690};
const engine::Vector2 kChestSize{150, 150};
const engine::Vector2 kChestPosition{-300, 4};
const engine::Vector2 kBarSize{560, 64};
const engine::Vector2 kBarPosition{76, 0};
const engine::Vector2 kBarStarSize{96, 96};
const engine::Vector2 kBarStarPosition{-280, 4};
const engine::Vector2 kBarTextSize{420, 60};
constexpr int kBarFontSize = 44;
// The daily quest button, between the play button and the tab bar.
const engine::Vector2 kQuestSize{190, 180};
const engine::Vector2 kQuestPosition{-360, -620};
const engine::Vector2 kQuestIconSize{100, 100};
const engine::Vector2 kQuestIconPosition{0, 16};
const engine::Vector2 kQuestLabelSize{180, 44};
const engine::Vector2 kQuestLabelPosition{0, -52};
constexpr int kQuestFontSize = 30;
const engine::Vector2 kBadgeSize{72, 72};
const engine::Vector2 kBadgePosition{76, 70};

void BuildStarReward(engine::Transform* content) {
    engine::GameObject* holder = screens::Node("StarReward", content, kStarRewardSize, kStarRewardPosition);
    screens::AddPicture(screens::Node("Chest", holder->transform(), kChestSize, kChestPosition), "UI/chest")->SetPreserveAspect(true);
    engine::GameObject* bar = screens::Node("Bar", holder->transform(), kBarSize, kBarPosition);
    screens::AddPicture(bar, "UI/bar_back", engine::Color::White(), true);
    engine::Image* fill = screens::AddPicture(screens::Node("Fill", bar->transform(), kBarSize), "UI/star_bar_fill");
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    screens::AddPicture(screens::Node("Star", bar->transform(), kBarStarSize, kBarStarPosition), "UI/star")->SetPreserveAspect(true);
    engine::Text* text = screens::AddText(screens::Node("Text", bar->transform(), kBarTextSize), "", kBarFontSize, engine::Color::White());
    auto* starReward = holder->AddComponent<StarRewardBar>();
    starReward->m_StarRewardProcess = fill;
    starReward->m_StarRewardText = text;
}

void BuildDailyQuest(engine::Transform* content) {
    engine::GameObject* quest = screens::Node("DailyQuest", content, kQuestSize, kQuestPosition);
    screens::AddButton(quest, "UI/button_teal");
    screens::AddPicture(screens::Node("Icon", quest->transform(), kQuestIconSize, kQuestIconPosition), "UI/quest");
    screens::AddText(screens::Node("Label", quest->transform(), kQuestLabelSize, kQuestLabelPosition), "QUESTS", kQuestFontSize,
                     engine::Color::White());
    screens::AddPicture(screens::Node("Notification", quest->transform(), kBadgeSize, kBadgePosition), "UI/badge_dot");
}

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
    BuildStarReward(content);
    BuildDailyQuest(content);
    root->AddComponent<MainMenu>();
}

}  // namespace

void MainMenu::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_MAIN_MENU, Build); }

void MainMenu::InitializeView() {
    engine::Transform* play = transform()->Find("Content/Play");
    m_ButtonPlay = play ? play->GetComponent<GButton>() : nullptr;
    if (m_ButtonPlay) m_ButtonPlay->onClick().Add([this] { OnButtonPlay(); });
    engine::Transform* quest = transform()->Find("Content/DailyQuest");
    m_ButtonDailyQuest = quest ? quest->GetComponent<GButton>() : nullptr;
    if (m_ButtonDailyQuest) m_ButtonDailyQuest->onClick().Add([this] { OnButtonDailyQuest(); });
    engine::Transform* badge = transform()->Find("Content/DailyQuest/Notification");
    m_DailyQuestNotification = badge ? badge->gameObject() : nullptr;
    m_StarReward = GetComponentInChildren<StarRewardBar>(true);
    StarRewardService* stars = StarRewardService::Instance();
    if (m_StarReward && stars) m_StarReward->Show(static_cast<float>(stars->CurrentStar()));
}

void MainMenu::Active() {
    GState::Active();
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->AddGUI(this);
    if (m_StarReward) m_StarReward->ShowOnActive();
}

void MainMenu::Deactive() {
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->RemoveGUI(this);
    GState::Deactive();
}

void MainMenu::Enter() {
    GState::Enter();
    // Hosted by the update manager: the run holds this page's block and an input block,
    // which it must release even if the page is hidden meanwhile.
    GUpdateManager* host = GUpdateManager::Instance();
    if (host && m_StarReward && m_StarReward->HasNewStars()) host->StartCoroutine(m_StarReward->IEPlay(this));
}

void MainMenu::DoGUI() { UpdateDailyQuest(); }

void MainMenu::UpdateDailyQuest() {
    DailyQuestService* quests = DailyQuestService::Instance();
    if (m_DailyQuestNotification) m_DailyQuestNotification->SetActive(quests && quests->HasClaimReward());
}

void MainMenu::OnButtonDailyQuest() { GScenePopup::Show(GameDefine::SCENE_NAME_DAILY_QUEST); }

void MainMenu::OnButtonPlay() {
    puzzle::PackageCatalogue& catalogue = puzzle::PackageCatalogue::Shared();
    int index = -1;
    if (!catalogue.FindFirstPlayableItem(index)) return;
    int levelIndex = catalogue.At(index)->m_PackageDefinition->ClearCount();
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0.25f, 0.25f, puzzle::GameData{index, levelIndex});
}
