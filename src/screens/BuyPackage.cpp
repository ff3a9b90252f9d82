/*
 * Builds the unlock popup and carries out its single answer. BuildScene creates the object tree,
 * and InitializeView finds the texts and header in it again by path, so the names in both places
 * must agree. Enter fills in the texts and clears the answer flag; after that Back and OnButtonBuy
 * both pass through Answer, and the first to get there decides how the popup closes. The two
 * sequences animate the opening and the closing.
 */
#include "screens/BuyPackage.h"

#include <string>

#include "economy/GCurrencyManager.h"
#include "framework/GStringExtension.h"
#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/PackagePopupLayout.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

using engine::Vector2;
using L = GLayoutKit;

const Vector2 kPanelSize{460, 430};
const Vector2 kLockSize{104, 104};
const Vector2 kLockPosition{0, 98};
const Vector2 kContentSize{410, 130};
const Vector2 kContentPosition{0, -22};
constexpr int kContentFontSize = 26;
const Vector2 kBuySize{250, 86};
const Vector2 kBuyPosition{0, -136};
const Vector2 kBuyCoinSize{48, 48};
const Vector2 kBuyCoinPosition{-52, 4};
const Vector2 kBuyTextSize{120, 56};
const Vector2 kBuyTextPosition{24, 4};
constexpr int kBuyFontSize = 34;
constexpr const char* kTitle = "Unlock";
constexpr const char* kHeaderPath = "Content/Panel/Header";

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = PackagePopupLayout::Root(GameDefine::SCENE_NAME_BUY_PACKAGE, content);
    engine::GameObject* panel = PackagePopupLayout::Panel(content->transform(), kPanelSize);
    engine::Transform* p = panel->transform();
    // The CanvasGroup is what lets IEEnter and IEHide fade the ribbon as a whole.
    PackagePopupLayout::Ribbon(p, PackagePopupLayout::RibbonOver(kPanelSize), kTitle)->AddComponent<engine::CanvasGroup>();
    L::Picture(L::Node("Lock", p, kLockSize, kLockPosition), "UI/lock");
    // Left empty here, like the button's label below; Enter writes both on each opening, since
    // they depend on the pack offered.
    L::Label(L::Node("Content", p, kContentSize, kContentPosition), "", kContentFontSize, PackagePopupLayout::kTextColor);

    engine::GameObject* buy = L::Node("Buy", p, kBuySize, kBuyPosition);
    L::Picture(buy, "UI/button_orange", engine::Color::White(), true, PackagePopupLayout::kBorderScale);
    L::Picture(L::Node("Coin", buy->transform(), kBuyCoinSize, kBuyCoinPosition), "UI/coin");
    L::Label(L::Node("ButtonMessage", buy->transform(), kBuyTextSize, kBuyTextPosition), "", kBuyFontSize,
             engine::Color::White());
    GButton* buyButton = L::Button(buy);
    GButton* close = PackagePopupLayout::CloseButton(p, kPanelSize);

    // Added once the tree is complete, so the objects named by the paths in InitializeView already
    // exist.
    auto* screen = root->AddComponent<BuyPackage>();
    buyButton->onClick().Add([screen] { screen->OnButtonBuy(); });
    close->onClick().Add([screen] { screen->Back(); });
}

}  // namespace

void BuyPackage::InitializeView() {
    // The two Contents in this path are different objects: the outer one holds the panel, the
    // inner one is the label.
    Content = PackagePopupLayout::Find<engine::Text>(this, "Content/Panel/Content");
    ButtonMessage = PackagePopupLayout::Find<engine::Text>(this, "Content/Panel/Buy/ButtonMessage");
    Header = PackagePopupLayout::Find<engine::CanvasGroup>(this, kHeaderPath);
    // The names are keys: "IEHide" is the string later handed to GScenePopup::Close. The cast
    // holds because the sequences are set on this very object.
    SetAnimation("IEEnter", [](GState& s) { return static_cast<BuyPackage&>(s).IEEnter(); });
    SetAnimation("IEHide", [](GState& s) { return static_cast<BuyPackage&>(s).IEHide(); });
}

void BuyPackage::Enter() {
    GStateData<puzzle::BuyPackageData>::Enter();
    // Cleared on each opening, or a popup that is shown a second time would ignore all its
    // buttons.
    m_Answered = false;
    // Without data or a matching pack the entry is null, and the popup shows 0 stars and a price
    // of 0; OnButtonBuy looks the pack up again and unlocks nothing in that case.
    puzzle::PackageCellData* entry = Data() ? puzzle::PackageCatalogue::Shared().At(Data()->PackageIndex) : nullptr;
    Price = entry ? entry->m_Coin : 0;
    std::string stars = std::to_string(entry ? entry->m_Star : 0);
    if (Content) Content->SetText(GStringExtension::Format(GameDefine::FORMAT_BUY_PACKAGE_CONTENT, {stars}));
    if (ButtonMessage)
        ButtonMessage->SetText(GStringExtension::Format(GameDefine::FORMAT_BUY_PACKAGE_BUTTON_MESSAGE, {std::to_string(Price)}));
}

// Tests and sets the flag in one step: the first call gets true, and later ones get false until
// the next Enter.
bool BuyPackage::Answer() {
    if (m_Answered) return false;
    m_Answered = true;
    return true;
}

void BuyPackage::Back() {
    if (Answer()) GScenePopup::Close(this);
}

void BuyPackage::OnButtonBuy() {
    // Data is tested first, so a tap without data does not use up the answer and Back can still
    // close the popup.
    if (!Data() || !Answer()) return;
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    GCurrency* coin = currencies ? currencies->Get(GameDefine::CURRENCY_NAME_COIN) : nullptr;
    puzzle::PackageCellData* entry = puzzle::PackageCatalogue::Shared().At(Data()->PackageIndex);
    // Consume stands last, so no coins are taken when the pack is not found. It is given the Price
    // stored by Enter, the same amount the button shows.
    if (!coin || !entry || !coin->Consume(Price)) {
        // Closed first, so the shop is not switched in under the open popup.
        GScenePopup::Close(this, "IEHide", [] { GScenePopup::Show(GameDefine::SCENE_NAME_SHOP); });
        return;
    }
    // The pack is opened before the hide animation starts, so it is already unlocked when
    // OnBuySuccess runs.
    entry->m_PackageDefinition->UnLock();
    GScenePopup::Close(this, "IEHide", Data()->OnBuySuccess);
}

// The panel animation and the header fade start together and neither is awaited; the wait of the
// same length at the end keeps the sequence running until both are over. All the timing set here
// is in real time, so a paused game clock does not hold it up.
engine::Sequence BuyPackage::IEEnter() {
    GAnimationUtility::Popup::Show(this, GTemplateDefine::POPUP_ANIMATION_DURATION, GTemplateDefine::POPUP_ENTER_SCALE);
    if (Header) {
        // Starts from fully clear each time, because a tween towards 1 would show nothing if the
        // alpha were already 1.
        Header->SetAlpha(0);
        engine::DOFade(Header.Get(), 1, GTemplateDefine::POPUP_ANIMATION_DURATION).SetRealtime();
    }
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::POPUP_ANIMATION_DURATION);
}

// The reverse of IEEnter. The fade starts from the header's current alpha, so closing does not
// make it jump.
engine::Sequence BuyPackage::IEHide() {
    GAnimationUtility::Popup::Hide(this, GTemplateDefine::POPUP_ANIMATION_DURATION, GTemplateDefine::POPUP_HIDE_SCALE);
    if (Header) engine::DOFade(Header.Get(), 0, GTemplateDefine::POPUP_ANIMATION_DURATION).SetRealtime();
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::POPUP_ANIMATION_DURATION);
}

void BuyPackage::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_BUY_PACKAGE, BuildScene); }
