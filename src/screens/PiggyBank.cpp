/*
 * The builder stacks the three looks of the bank, a progress bar with its price mark and the buy
 * button, and InitializeView picks these up again by node path. Enter takes one reading of the
 * bank's coins and fill state and sets the whole popup from it. Nothing here refreshes the view
 * while it is open, so a change in the bank shows at the next Enter. The buy cell on the button
 * handles the click and reports success through an event, which closes the popup just as Back
 * does.
 */
#include "screens/PiggyBank.h"

#include <string>

#include "framework/GameDefine.h"
#include "monetisation/PiggyBankService.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/ButtonBuyPiggyBank.h"
#include "screens/PackagePopupLayout.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

using engine::Color;
using engine::Vector2;
using L = GLayoutKit;
using P = PackagePopupLayout;

constexpr const char* kTitle = "Piggy Bank";
const Vector2 kPanelSize{480, 600};
const Vector2 kStateSize{240, 240};
const Vector2 kStatePosition{0, 134};
// The position in this list is the fill state: Enter shows the picture whose index equals the
// bank's state, so the order must follow those states.
constexpr const char* kStateSprites[] = {"UI/piggy_bank", "UI/piggy_bank_ready", "UI/piggy_bank_full"};
const Vector2 kBarSize{380, 48};
const Vector2 kBarPosition{0, -22};
const Vector2 kBarCoinSize{64, 64};
// Half the bar's width to the left, 380 / 2 = 190, which centres the coin on the bar's left end.
const Vector2 kBarCoinPosition{-190, 0};
constexpr int kCoinFontSize = 30;
const Vector2 kMarkSize{6, 56};
const Vector2 kMarkLabelSize{80, 30};
constexpr float kMarkLabelBelow = 44;
constexpr int kMarkFontSize = 22;
const Color kMarkColor = P::kTextColor.WithAlpha(0.55f);
const Vector2 kInfoSize{420, 72};
const Vector2 kInfoPosition{0, -114};
constexpr int kInfoFontSize = 22;
constexpr const char* kInfo = "Every level you clear drops coins in. Break it open from 300 coins!";
const Vector2 kBuySize{260, 88};
const Vector2 kBuyPosition{0, -214};
constexpr int kPriceFontSize = 36;

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = P::Root(GameDefine::SCENE_NAME_PIGGY_BANK, content);
    engine::Transform* panel = P::Panel(content->transform(), kPanelSize)->transform();
    P::Ribbon(panel, P::RibbonOver(kPanelSize), kTitle);
    GButton* close = P::CloseButton(panel, kPanelSize);

    // All three looks share one place and are built visible; Enter leaves at most one of them
    // active.
    for (int s = 0; s < 3; ++s)
        L::Picture(L::Node("State" + std::to_string(s), panel, kStateSize, kStatePosition), kStateSprites[s]);

    engine::GameObject* bar = L::Node("Progress", panel, kBarSize, kBarPosition);
    L::Picture(bar, "UI/bar_back", Color::White(), true, P::kBorderScale);
    engine::GameObject* fill = L::Node("Fill", bar->transform(), kBarSize);
    engine::Image* fillImage = L::Picture(fill, "UI/bar_fill");
    // A filled image is cut off at its fill amount instead of being squeezed, so Enter can set the
    // level as a share from 0 to 1.
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Where buying opens: the middle of the bar.
    float buyable = static_cast<float>(GameDefine::PIGGY_BANK_BUYABLE) / GameDefine::PIGGY_BANK_MAX;
    // Positions count from the bar's middle, hence the 0.5. A share of 0.75, for example, would
    // put the mark at 0.25 * 380 = 95, a quarter of the bar right of the middle.
    float markX = (buyable - 0.5f) * kBarSize.x;
    L::Picture(L::Node("Mark", bar->transform(), kMarkSize, {markX, 0}), "UI/white")->SetColor(kMarkColor);
    L::Label(L::Node("MarkText", bar->transform(), kMarkLabelSize, {markX, -kMarkLabelBelow}),
             std::to_string(GameDefine::PIGGY_BANK_BUYABLE), kMarkFontSize, P::kTextColor);
    L::Label(L::Node("TextCoin", bar->transform(), kBarSize), "0", kCoinFontSize, Color::White());
    L::Picture(L::Node("Coin", bar->transform(), kBarCoinSize, kBarCoinPosition), "UI/coin");

    L::Label(L::Node("Info", panel, kInfoSize, kInfoPosition), kInfo, kInfoFontSize, P::kTextColor);

    engine::GameObject* buy = L::Node("Buy", panel, kBuySize, kBuyPosition);
    L::Picture(buy, "UI/button_orange", Color::White(), true, P::kBorderScale);
    engine::Text* price = L::Label(L::Node("Price", buy->transform(), kBuySize, {0, 4}), "...", kPriceFontSize, Color::White());
    // Stone while the bank cannot be bought yet; the button finds its listeners when it is made.
    buy->AddComponent<GButtonSprite>()->DisabledSprite = engine::Resources::LoadSprite("UI/button_stone");
    GButton* buyButton = L::Button(buy);
    auto* cell = buy->AddComponent<ButtonBuyPiggyBank>();
    cell->m_Button = buyButton;
    cell->m_TextPrice = price;
    buyButton->onClick().Add([cell] { cell->OnClick(); });

    auto* screen = root->AddComponent<PiggyBank>();
    close->onClick().Add([screen] { screen->Back(); });
}

}  // namespace

void PiggyBank::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_PIGGY_BANK, BuildScene); }

void PiggyBank::InitializeView() {
    m_ButtonBuy = P::Find<GButton>(this, "Content/Panel/Buy");
    // The buy node carries both the plain button and the buy cell, so the same path serves two
    // lookups.
    m_ButtonBuyPiggyBank = P::Find<ButtonBuyPiggyBank>(this, "Content/Panel/Buy");
    m_TextCoin = P::Find<engine::Text>(this, "Content/Panel/Progress/TextCoin");
    m_ImageProgress = P::Find<engine::Image>(this, "Content/Panel/Progress/Fill");
    for (int s = 0; s < 3; ++s) {
        // The names State0 to State2 come from the builder's loop; a missing node leaves an empty
        // slot, which Enter skips.
        auto* state = P::Find<engine::RectTransform>(this, "Content/Panel/State" + std::to_string(s));
        m_StateList[static_cast<size_t>(s)] = state ? state->gameObject() : nullptr;
    }
    if (m_ButtonBuyPiggyBank) m_ButtonBuyPiggyBank->m_OnBuySuccessEvent.Add([this] { OnBuySuccess(); });
    GAnimationUtility::Popup::AddDefaultAnimations(*this);
}

void PiggyBank::Enter() {
    GState::Enter();
    PiggyBankService* bank = PiggyBankService::Instance();
    int coin = bank->Coin();
    int state = bank->FillState();
    if (m_TextCoin) m_TextCoin->SetText(std::to_string(coin));
    // The cast comes before the division because whole numbers would give 0 for any amount below
    // the maximum. With a maximum of 600, 150 coins fill 0.25 of the bar.
    if (m_ImageProgress) m_ImageProgress->SetFillAmount(static_cast<float>(coin) / GameDefine::PIGGY_BANK_MAX);
    for (size_t s = 0; s < m_StateList.size(); ++s)
        if (engine::GameObject* look = m_StateList[s].Get()) look->SetActive(static_cast<int>(s) == state);
    // State 0 is the look below the buyable amount, so buying is open in the other two. The button
    // is set at each Enter, since the state may have changed since the last one.
    if (m_ButtonBuy) m_ButtonBuy->SetInteractable(state == 1 || state == 2);
}

void PiggyBank::Back() { GScenePopup::Close(this, "IEHide"); }

// The figures are left as they were while the popup goes away; the next Enter reads the bank
// again.
void PiggyBank::OnBuySuccess() { GScenePopup::Close(this, "IEHide"); }
