/*
 * Builds the main menu's scene from code and runs the page on it. The builder lays out named nodes
 * under the root's first child and adds the MainMenu component last; InitializeView then finds
 * those nodes again by path and attaches the click handlers, so a node's name and its path must
 * change together. While the page is active it is registered for DoGUI, which rereads the services
 * behind the offer, the quest badge and the piggy bank. Enter covers what DoGUI leaves out: the
 * star bar's run and the special bundle's button.
 */
#include "screens/MainMenu.h"

#include <functional>
#include <iterator>
#include <string>

#include "economy/DailyQuestService.h"
#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "economy/StarRewardService.h"
#include "framework/GUpdateManager.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "monetisation/BundlePackageService.h"
#include "monetisation/PiggyBankService.h"
#include "monetisation/SpecialOfferService.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "puzzle/GameData.h"
#include "puzzle/PackageCatalogue.h"
#include "platform/Text.h"
#include "screens/ScreenLayout.h"
#include "screens/StarRewardBar.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"
#include "ui/GButtonPromo.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"

namespace {

// Layout, in units of the 1080 × 1920 reference screen; the header and the tab bar of the
// home lie over the top and bottom.
const engine::Vector2 kLogoSize{560, 560};
// The logo reaches from 50 to 610 (330 ± 280): it overlaps the title, whose top is at 55, by 5
// units and stays below the star bar, which starts at 690 - 65 = 625.
const engine::Vector2 kLogoPosition{0, 330};
const engine::Vector2 kTitleSize{960, 170};
const engine::Vector2 kTitlePosition{0, -30};
constexpr int kTitleFontSize = 128;
const engine::Vector2 kPlaySize{600, 230};
const engine::Vector2 kPlayPosition{0, -390};
const engine::Vector2 kPlayIconSize{110, 110};
// Icon and label meet without overlapping: the icon ends at -160 + 55 = -105 and the label starts
// at 60 - 165 = -105.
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
// Minus half the bar's width, so the star is centred on the bar's left end; a change of kBarSize
// has to be followed here.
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
// The badge sticks out over the button's top right corner: 76 + 36 = 112 against a half width of
// 95, and 70 + 36 = 106 against a half height of 90.
const engine::Vector2 kBadgePosition{76, 70};
// The piggy bank's and the offers' buttons, of one size; the piggy across from the quests.
const engine::Vector2 kShortcutSize{190, 180};
const engine::Vector2 kPiggyPosition{360, -620};
const engine::Vector2 kPiggyStateSize{130, 130};
const engine::Vector2 kPiggyStatePosition{0, 16};
// Indexed by the bank's fill state, 0 to 2; BuildPiggyBank names its nodes State0 to State2 in the
// same order.
constexpr const char* kPiggyStateSprites[] = {"UI/piggy_bank", "UI/piggy_bank_ready", "UI/piggy_bank_full"};
// The two offer buttons, beside the logo; the offer's time left under the first.
const engine::Vector2 kOfferPosition{420, 420};
const engine::Vector2 kOffer2Position{420, 150};
const engine::Vector2 kOfferImageSize{120, 120};
const engine::Vector2 kOfferImagePosition{0, 14};
const engine::Vector2 kOfferTimeSize{200, 56};
// The time straddles the button's bottom edge, from -64 to -120 with the edge at -90. On the
// screen it ends at 420 - 120 = 300, clear of the second offer's top at 150 + 90 = 240.
const engine::Vector2 kOfferTimePosition{0, -92};
constexpr int kOfferTimeFontSize = 34;
// The promotion of another app, across from the offers: its logo in a frame.
const engine::Vector2 kPromoPosition{-420, 420};
const engine::Vector2 kPromoLogoSize{150, 150};
const engine::Vector2 kPromoLogoPosition{0, 12};
// The pictures of the special offer's products, in the order of its table.
constexpr const char* kSpecialOfferSprites[] = {"UI/bundle_novice", "UI/no_ads"};
// A product added to the table without a picture stops the build here. Without this check the page
// would run, but keep showing the previous picture for that product, because an index past the
// list is skipped.
static_assert(std::size(kSpecialOfferSprites) == GameDefine::SPECIAL_OFFER_DATA.size());

// The bar component gets its fill and text handed over here, so the page does not look them up by
// path; InitializeView finds the component itself by type.
void BuildStarReward(engine::Transform* content) {
    engine::GameObject* holder = screens::Node("StarReward", content, kStarRewardSize, kStarRewardPosition);
    screens::AddPicture(screens::Node("Chest", holder->transform(), kChestSize, kChestPosition), "UI/chest")->SetPreserveAspect(true);
    engine::GameObject* bar = screens::Node("Bar", holder->transform(), kBarSize, kBarPosition);
    screens::AddPicture(bar, "UI/bar_back", engine::Color::White(), true);
    engine::Image* fill = screens::AddPicture(screens::Node("Fill", bar->transform(), kBarSize), "UI/star_bar_fill");
    // A filled picture is cut off at a fraction of its width, so progress shows without resizing
    // the rectangle or squeezing the art.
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

// Makes the face and the label that the piggy bank and both offers share, and returns the button
// so that the caller can hang its own picture under it. No click handler is set here;
// InitializeView binds it by the node's name.
GButton* BuildShortcut(const char* name, engine::Transform* content, engine::Vector2 position, const char* face,
                       const char* label) {
    engine::GameObject* shortcut = screens::Node(name, content, kShortcutSize, position);
    GButton* button = screens::AddButton(shortcut, face);
    screens::AddText(screens::Node("Label", shortcut->transform(), kQuestLabelSize, kQuestLabelPosition), label, kQuestFontSize,
                     engine::Color::White());
    return button;
}

void BuildPiggyBank(engine::Transform* content) {
    GButton* piggy = BuildShortcut("PiggyBank", content, kPiggyPosition, "UI/button_teal", "PIGGY");
    // All three looks lie on the same spot and start out visible; UpdatePiggyBank then leaves the
    // one matching the fill state active.
    for (int s = 0; s < 3; ++s)
        screens::AddPicture(screens::Node("State" + std::to_string(s), piggy->transform(), kPiggyStateSize, kPiggyStatePosition),
                            kPiggyStateSprites[s])
            ->SetPreserveAspect(true);
}

void BuildSpecialOffers(engine::Transform* content) {
    GButton* offer = BuildShortcut("SpecialOffer", content, kOfferPosition, "UI/button_coral", "OFFER");
    // The first product's picture is just a starting value; UpdateSpecialOfferAvailability puts in
    // the one for the current index. The time text starts empty for the same reason.
    screens::AddPicture(screens::Node("Image", offer->transform(), kOfferImageSize, kOfferImagePosition), kSpecialOfferSprites[0])
        ->SetPreserveAspect(true);
    engine::GameObject* time = screens::Node("Time", offer->transform(), kOfferTimeSize, kOfferTimePosition);
    screens::AddPicture(time, "UI/pill", engine::Color::White(), true);
    screens::AddText(screens::Node("Text", time->transform(), kOfferTimeSize), "", kOfferTimeFontSize, engine::Color::White());
    GButton* offer2 = BuildShortcut("SpecialOffer2", content, kOffer2Position, "UI/button_orange", "SPECIAL");
    screens::AddPicture(screens::Node("Image", offer2->transform(), kOfferImageSize, kOfferImagePosition), "UI/bundle_special")
        ->SetPreserveAspect(true);
}

// The button stays (it looks for a promotion at each refresh); its container shows while
// there is one.
void BuildPromo(engine::Transform* content) {
    engine::GameObject* promo = screens::Node("Promo", content, kShortcutSize, kPromoPosition);
    engine::GameObject* container = screens::Node("Container", promo->transform(), kShortcutSize);
    // The outer node has no picture of its own, so this one has to catch the presses. As it lies
    // in the container, there is nothing to press while the container is hidden.
    screens::AddPicture(container, "UI/button_teal", engine::Color::White(), true)->SetRaycastTarget(true);
    engine::Image* logo = screens::AddPicture(screens::Node("Logo", container->transform(), kPromoLogoSize, kPromoLogoPosition), "UI/white");
    logo->SetPreserveAspect(true);
    screens::AddText(screens::Node("Label", container->transform(), kQuestLabelSize, kQuestLabelPosition), "MORE", kQuestFontSize,
                     engine::Color::White());
    container->SetActive(false);
    promo->AddComponent<GButtonScale>();
    auto* button = promo->AddComponent<GButtonPromo>();
    button->Promo.Image = logo;
    button->Promo.Container = container;
}

void Build(engine::Scene&) {
    engine::GameObject* root = screens::BuildScreenRoot(GameDefine::SCENE_NAME_MAIN_MENU);
    // The lookups below prefix their paths with "Content/", so this first child must carry that
    // name and the page's parts must be built under it.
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
    BuildPiggyBank(content);
    BuildSpecialOffers(content);
    BuildPromo(content);
    // Added after the parts, so that they exist by the time InitializeView searches for them.
    root->AddComponent<MainMenu>();
}

}  // namespace

// Stores the builder under the scene's name and builds nothing yet, so it has to run before the
// scene is first loaded.
void MainMenu::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_MAIN_MENU, Build); }

namespace {

// Finds a component by its node's path below the content, for example "SpecialOffer/Time/Text".
// The result is null both when the node is missing and when it lacks the component, so the callers
// test the member before use.
template <class T>
T* Part(MainMenu* menu, const std::string& path) {
    engine::Transform* t = menu->transform()->Find("Content/" + path);
    return t ? t->GetComponent<T>() : nullptr;
}

// The same lookup for nodes that are merely switched on and off and need no particular component.
engine::GameObject* PartObject(MainMenu* menu, const std::string& path) {
    engine::Transform* t = menu->transform()->Find("Content/" + path);
    return t ? t->gameObject() : nullptr;
}

// Adds a handler to those the button already has and does not replace them, so binding the same
// button twice would make one press act twice. A missing button is skipped and gives null.
GButton* BindButton(MainMenu* menu, const char* path, std::function<void()> click) {
    GButton* button = Part<GButton>(menu, path);
    if (button) button->onClick().Add(std::move(click));
    return button;
}

}  // namespace

// Resolves each part once and keeps it in a member, so later updates need no path search. The
// handlers capture the page itself, which works because the buttons are children of the page's own
// root.
void MainMenu::InitializeView() {
    m_ButtonPlay = BindButton(this, "Play", [this] { OnButtonPlay(); });
    m_ButtonDailyQuest = BindButton(this, "DailyQuest", [this] { OnButtonDailyQuest(); });
    m_DailyQuestNotification = PartObject(this, "DailyQuest/Notification");
    m_ButtonPiggyBank = BindButton(this, "PiggyBank", [this] { OnButtonPiggyBank(); });
    for (size_t s = 0; s < m_PiggyBankStateList.size(); ++s)
        m_PiggyBankStateList[s] = PartObject(this, "PiggyBank/State" + std::to_string(s));
    m_ButtonSpecialOffer = BindButton(this, "SpecialOffer", [this] { OnButtonSpecialOffer(); });
    m_ButtonSpecialOffer2 = BindButton(this, "SpecialOffer2", [this] { OnButtonSpecialOffer2(); });
    m_ImageSpecialOffer = Part<engine::Image>(this, "SpecialOffer/Image");
    m_TextSpecialOfferTime = Part<engine::Text>(this, "SpecialOffer/Time/Text");
    // Emptied first so that a repeated call would not append a second set; position i in the list
    // must stay entry i of the offer table.
    m_SpriteSpecialOffer.clear();
    for (const char* sprite : kSpecialOfferSprites) m_SpriteSpecialOffer.push_back(engine::Resources::LoadSprite(sprite));
    // The argument includes inactive children, so the bar is found even if its node is switched
    // off.
    m_StarReward = GetComponentInChildren<StarRewardBar>(true);
    StarRewardService* stars = StarRewardService::Instance();
    // Gives the bar a value right away from the service's current star count; without the service
    // it keeps the empty text it was built with.
    if (m_StarReward && stars) m_StarReward->Show(static_cast<float>(stars->CurrentStar()));
}

// Registers the page for DoGUI, paired with the removal in Deactive, so a hidden page costs no
// updates. Without an update manager the page still opens, but its badge, offer and piggy bank are
// not refreshed.
void MainMenu::Active() {
    GState::Active();
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->AddGUI(this);
    if (m_StarReward) m_StarReward->ShowOnActive();
}

void MainMenu::Deactive() {
    // Undoes Active in reverse order: the page leaves the update list before the base class
    // deactivates it.
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->RemoveGUI(this);
    GState::Deactive();
}

void MainMenu::Enter() {
    GState::Enter();
    // Hosted by the update manager: the run holds this page's block and an input block,
    // which it must release even if the page is hidden meanwhile.
    GUpdateManager* host = GUpdateManager::Instance();
    // Without new stars no run starts, and so neither block is taken.
    if (host && m_StarReward && m_StarReward->HasNewStars()) host->StartCoroutine(m_StarReward->IEPlay(this));
    // Checked on entry because DoGUI leaves this button alone; the popup's callback in
    // OnButtonSpecialOffer2 covers a purchase made while the page stays open.
    UpdateSpecialOffer2();
}

// Polls the services instead of listening for events, so an offer that runs out or a reward that
// becomes ready shows at the next pass. Keep these steps cheap, since they repeat for as long as
// the page is active.
void MainMenu::DoGUI() {
    UpdateSpecialOfferAvailability();
    UpdateDailyQuest();
    UpdatePiggyBank();
}

// Shows or hides the whole button, with the time and picture under it. A missing service counts as
// no offer.
void MainMenu::UpdateSpecialOfferAvailability() {
    SpecialOfferService* offers = SpecialOfferService::Instance();
    bool available = offers && offers->Available();
    if (m_ButtonSpecialOffer) m_ButtonSpecialOffer->gameObject()->SetActive(available);
    // The text and picture may go stale from here on, which does not show because they are hidden
    // with the button; both are set again in the pass that brings it back.
    if (!available) return;
    // The time is formatted into a buffer the page owns, so that repeated passes can reuse it.
    if (m_TextSpecialOfferTime)
        m_TextSpecialOfferTime->SetText(GTimeSpanText::Format(offers->TimeToNextSpecialOffer(), m_SpecialOfferTimeText));
    // An index outside the list leaves the picture as it was rather than reading past the end.
    int index = offers->CurrentIndex();
    if (m_ImageSpecialOffer && index >= 0 && index < static_cast<int>(m_SpriteSpecialOffer.size()))
        m_ImageSpecialOffer->SetSprite(m_SpriteSpecialOffer[static_cast<size_t>(index)]);
}

// Sets the badge both ways in each pass, so it also goes out once the reward is claimed. No
// service means no badge.
void MainMenu::UpdateDailyQuest() {
    DailyQuestService* quests = DailyQuestService::Instance();
    if (m_DailyQuestNotification) m_DailyQuestNotification->SetActive(quests && quests->HasClaimReward());
}

// Two separate questions are answered here: the player's star currency decides whether the button
// shows, the bank's fill decides how it looks. The look is set even while the button is hidden, so
// it is right when the button appears.
void MainMenu::UpdatePiggyBank() {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    GCurrency* stars = currencies ? currencies->Get(GameDefine::CURRENCY_NAME_STAR) : nullptr;
    // Reaching the threshold exactly is enough: one star less hides the button. A missing currency
    // also hides it.
    bool shown = stars && stars->Value() >= GameDefine::GAME_PIGGY_BANK_STAR;
    if (m_ButtonPiggyBank) m_ButtonPiggyBank->gameObject()->SetActive(shown);
    PiggyBankService* bank = PiggyBankService::Instance();
    // Without the service the bank looks least filled. The loop then compares each look with this
    // number: state 1 turns State1 on and the other two off, and a value outside 0 to 2 would turn
    // off all three.
    int state = bank ? bank->FillState() : 0;
    for (size_t s = 0; s < m_PiggyBankStateList.size(); ++s)
        if (engine::GameObject* look = m_PiggyBankStateList[s].Get()) look->SetActive(static_cast<int>(s) == state);
}

// Called on entry and from the popup's callback, the two moments at which this page rereads
// whether the bundle is still for sale.
void MainMenu::UpdateSpecialOffer2() {
    BundlePackageService* bundles = BundlePackageService::Instance();
    bool buyable = bundles && bundles->IsBuyable(TypeOfBundlePackage::SpecialBundle);
    if (m_ButtonSpecialOffer2) m_ButtonSpecialOffer2->gameObject()->SetActive(buyable);
}

// This popup, like the piggy bank's and the first offer's, needs no callback, because DoGUI
// rereads their state anyway.
void MainMenu::OnButtonDailyQuest() { GScenePopup::Show(GameDefine::SCENE_NAME_DAILY_QUEST); }

void MainMenu::OnButtonPiggyBank() { GScenePopup::Show(GameDefine::SCENE_NAME_PIGGY_BANK); }

void MainMenu::OnButtonSpecialOffer() { GScenePopup::Show(GameDefine::SCENE_NAME_SPECIAL_OFFER); }

// The special bundle's button is not polled, so the callback passed last refreshes it. It holds a
// reference that it tests before use, since the page may be gone by the time the callback runs.
void MainMenu::OnButtonSpecialOffer2() {
    engine::Ref<MainMenu> self = this;
    GScenePopup::Show(GameDefine::SCENE_NAME_SPECIAL_OFFER_2, {}, std::nullopt, "IEEnter", {}, {}, {}, [self] {
        if (self) self->UpdateSpecialOffer2();
    });
}

// Takes the first playable pack from the shared catalogue. With none, index stays unused and the
// press does nothing.
void MainMenu::OnButtonPlay() {
    puzzle::PackageCatalogue& catalogue = puzzle::PackageCatalogue::Shared();
    int index = -1;
    if (!catalogue.FindFirstPlayableItem(index)) return;
    // The count of cleared levels doubles as the zero-based index of the next one: with levels 0,
    // 1 and 2 cleared it is 3. This relies on the catalogue picking an unfinished pack, as a
    // finished one would give an index past its last level.
    int levelIndex = catalogue.At(index)->m_PackageDefinition->ClearCount();
    // The pack comes first and the level second; both are plain ints, so swapping them would still
    // compile.
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0.25f, 0.25f, puzzle::GameData{index, levelIndex});
}
