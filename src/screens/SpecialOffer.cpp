/*
 * Builds the offer popup in code and keeps its visible panel and countdown current. BuildScene
 * creates one hidden panel per entry of SPECIAL_OFFER_DATA, and Enter shows the one whose position
 * equals the service's CurrentIndex, so both must use the same order. Between Active and Deactive
 * the popup is registered with GUpdateManager, whose DoGUI calls refresh the time. A purchase in a
 * cell reaches OnBuySuccess through the cell's event and closes the popup.
 */
#include "screens/SpecialOffer.h"

#include "framework/GUpdateManager.h"
#include "framework/GameDefine.h"
#include "monetisation/SpecialOfferService.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/PackagePopupLayout.h"
#include "screens/ShopBundlePackage.h"
#include "screens/ShopLayout.h"
#include "screens/ShopRemoveAdPackage.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

using engine::Vector2;
using L = GLayoutKit;
using P = PackagePopupLayout;

const Vector2 kPanelSize{480, 540};
const Vector2 kTimeSize{290, 56};
const Vector2 kTimePosition{0, 196};
const Vector2 kTimeLabelSize{110, 44};
const Vector2 kTimeLabelPosition{-76, 2};
const Vector2 kTimeTextSize{140, 44};
const Vector2 kTimeTextPosition{56, 2};
constexpr int kTimeFontSize = 26;
const Vector2 kOfferSize{440, 420};
const Vector2 kOfferPosition{0, -24};
const Vector2 kNoOfferSize{400, 120};
constexpr int kNoOfferFontSize = 28;

std::string PanelName(size_t index) { return "Offer" + std::to_string(index); }

// The cell that sells the offer of that id.
void BuildOfferCell(engine::Transform* panel, const std::string& id, SpecialOffer* popup) {
    // The handler captures the popup as a plain pointer, so it counts on the cells, which sit
    // under the popup's own root, not outliving it.
    auto bind = [popup](engine::Event<>& success) { success.Add([popup] { popup->OnBuySuccess(); }); };
    if (id == GameDefine::PRODUCT_ID_REMOVE_AD) {
        ShopRemoveAdPackage* cell = ShopLayout::OfferRemoveAd(panel);
        // Both flags have to be set before Wake: ShouldShow compares m_IsSpecialOffer with the
        // offer of the moment, and RefreshActive does nothing without m_CheckRefreshActive.
        cell->m_IsSpecialOffer = true;
        cell->m_CheckRefreshActive = true;
        bind(cell->m_OnBuySuccessEvent);
        ShopLayout::Wake(cell->gameObject());
        return;
    }
    // An id that matches no bundle builds no cell and leaves the panel empty.
    for (size_t i = 0; i < GameDefine::BUNDLE_PACKAGE_DATA.size(); ++i) {
        if (id != GameDefine::BUNDLE_PACKAGE_DATA[i].Id) continue;
        // The table position is cast to the bundle type, so BUNDLE_PACKAGE_DATA must keep the
        // order of TypeOfBundlePackage. Reordering one alone would put the wrong bundle in the
        // cell.
        ShopBundlePackage* cell = ShopLayout::OfferBundle(panel, static_cast<TypeOfBundlePackage>(i));
        cell->m_IsSpecialOffer = true;
        cell->m_CheckRefreshActive = true;
        bind(cell->m_OnBuySuccessEvent);
        ShopLayout::Wake(cell->gameObject());
    }
}

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = P::Root(GameDefine::SCENE_NAME_SPECIAL_OFFER, content);
    engine::Transform* panel = P::Panel(content->transform(), kPanelSize)->transform();
    P::Ribbon(panel, P::RibbonOver(kPanelSize), "Special Offer");
    GButton* close = P::CloseButton(panel, kPanelSize);

    engine::GameObject* time = L::Node("Time", panel, kTimeSize, kTimePosition);
    L::Picture(time, "UI/pill", engine::Color::White(), true, P::kBorderScale);
    L::Label(L::Node("Label", time->transform(), kTimeLabelSize, kTimeLabelPosition), "Ends in", kTimeFontSize - 4,
             engine::Color::White());
    L::Label(L::Node("Text", time->transform(), kTimeTextSize, kTimeTextPosition), "00:00:00", kTimeFontSize,
             engine::Color::White());
    L::Label(L::Node("NoOffer", panel, kNoOfferSize, kOfferPosition), "No offer right now.\nCome back soon!", kNoOfferFontSize,
             P::kTextColor);

    // The screen first, so the cells can bind their purchases to it.
    auto* popup = root->AddComponent<SpecialOffer>();
    for (size_t i = 0; i < GameDefine::SPECIAL_OFFER_DATA.size(); ++i) {
        engine::GameObject* offer = L::Node(PanelName(i), panel, kOfferSize, kOfferPosition);
        // Hidden until Enter picks a panel, since all of them share the same position and would
        // overlap.
        offer->SetActive(false);
        BuildOfferCell(offer->transform(), GameDefine::SPECIAL_OFFER_DATA[i], popup);
        // Added even when no cell was built, so that list positions stay equal to offer indexes.
        popup->m_ContentPanelList.emplace_back(offer);
    }
    close->onClick().Add([popup] { popup->Back(); });
}

}  // namespace

void SpecialOffer::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_SPECIAL_OFFER, BuildScene); }

void SpecialOffer::InitializeView() {
    // These paths depend on the node names given in BuildScene. After a rename there the lookup
    // finds nothing, and the null checks elsewhere turn that into a countdown stuck at 00:00:00.
    m_TextTime = P::Find<engine::Text>(this, "Content/Panel/Time/Text");
    if (engine::Transform* none = transform()->Find("Content/Panel/NoOffer")) m_NoOffer = none->gameObject();
    GAnimationUtility::Popup::AddDefaultAnimations(*this);
}

void SpecialOffer::Active() {
    GState::Active();
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->AddGUI(this);
    // Fills in the time at once, so the placeholder does not show until the manager's first call.
    DoGUI();
}

void SpecialOffer::Deactive() {
    GState::Deactive();
    // Pairs with AddGUI in Active, so a popup that is not active gets no more refreshes.
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->RemoveGUI(this);
}

void SpecialOffer::Enter() {
    GState::Enter();
    SpecialOfferService* offers = SpecialOfferService::Instance();
    // A missing service counts as -1, which equals no panel position: every panel is hidden and
    // the NoOffer text appears. With index 2, only the third panel is shown.
    int current = offers ? offers->CurrentIndex() : -1;
    for (size_t i = 0; i < m_ContentPanelList.size(); ++i)
        if (engine::GameObject* panel = m_ContentPanelList[i].Get()) panel->SetActive(static_cast<int>(i) == current);
    if (m_NoOffer) m_NoOffer->SetActive(current < 0);
}

void SpecialOffer::DoGUI() {
    SpecialOfferService* offers = SpecialOfferService::Instance();
    if (!m_TextTime || !offers) return;
    std::string_view text = GTimeSpanText::Format(offers->TimeToNextSpecialOffer(), m_TimeBuffer);
    // The text is written only when the formatted time differs, which spares the label needless
    // updates between two changes.
    if (m_TextTime->GetText() != text) m_TextTime->SetText(text);
}

void SpecialOffer::Back() { GScenePopup::Close(this, "IEHide"); }

void SpecialOffer::OnBuySuccess() { GScenePopup::Close(this, "IEHide"); }
