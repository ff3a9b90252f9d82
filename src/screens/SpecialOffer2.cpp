/*
 * Builds a popup around a single bundle cell, always TypeOfBundlePackage::SpecialBundle, with no
 * countdown and no choice of panel. The cell's success event and the close button both end in
 * GScenePopup::Close with the hide animation.
 */
#include "screens/SpecialOffer2.h"

#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screens/PackagePopupLayout.h"
#include "screens/ShopBundlePackage.h"
#include "screens/ShopLayout.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

using engine::Vector2;
using L = GLayoutKit;
using P = PackagePopupLayout;

const Vector2 kPanelSize{480, 520};
const Vector2 kNoteSize{400, 40};
const Vector2 kNotePosition{0, 196};
constexpr int kNoteFontSize = 24;
const Vector2 kOfferSize{440, 420};
const Vector2 kOfferPosition{0, -14};

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = P::Root(GameDefine::SCENE_NAME_SPECIAL_OFFER_2, content);
    engine::Transform* panel = P::Panel(content->transform(), kPanelSize)->transform();
    P::Ribbon(panel, P::RibbonOver(kPanelSize), "Special Bundle");
    GButton* close = P::CloseButton(panel, kPanelSize);
    L::Label(L::Node("Note", panel, kNoteSize, kNotePosition), "Only once, at a special price!", kNoteFontSize, P::kTextColor);

    // The popup component comes first because the handlers below capture its pointer.
    auto* popup = root->AddComponent<SpecialOffer2>();
    engine::GameObject* offer = L::Node("Offer", panel, kOfferSize, kOfferPosition);
    // Unlike the cells of SpecialOffer, this one gets neither m_IsSpecialOffer nor
    // m_CheckRefreshActive here, as it does not depend on the offer of the moment.
    ShopBundlePackage* cell = ShopLayout::OfferBundle(offer->transform(), TypeOfBundlePackage::SpecialBundle);
    cell->m_OnBuySuccessEvent.Add([popup] { popup->OnBuySuccess(); });
    // Woken last, once the purchase handler is in place.
    ShopLayout::Wake(cell->gameObject());
    close->onClick().Add([popup] { popup->Back(); });
}

}  // namespace

void SpecialOffer2::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_SPECIAL_OFFER_2, BuildScene); }

// Registers the default popup animations; Back and OnBuySuccess close with the one named "IEHide".
void SpecialOffer2::InitializeView() { GAnimationUtility::Popup::AddDefaultAnimations(*this); }

void SpecialOffer2::Back() { GScenePopup::Close(this, "IEHide"); }

void SpecialOffer2::OnBuySuccess() { GScenePopup::Close(this, "IEHide"); }
