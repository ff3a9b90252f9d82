/*
 * Builds the strip at the top of the home and answers its two buttons. Build lays out the strip,
 * adds the Header component and binds the coin and settings buttons to it; each handler then opens
 * a popup scene by name. The coin counter is a component of its own on the coin button, given its
 * currency, icon and text before it is switched on.
 */
#include "screens/Header.h"

#include "economy/GPanelCurrency.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "screens/ScreenLayout.h"
#include "ui/GButton.h"
#include "ui/GFlow.h"
#include "ui/GScenePopup.h"
#include "ui/GState.h"

namespace {

// Layout, in units of the 1080 × 1920 reference screen: a strip across the top, the coin
// counter at its left and the settings button at its right.
constexpr float kStripHeight = 190;
const engine::Vector2 kCoinButtonSize{330, 116};
const engine::Vector2 kCoinButtonPosition{50, -34};
// Taller than the pill's 116 units on purpose of the layout: the coin stands out over its edge.
const engine::Vector2 kCoinIconSize{124, 124};
const engine::Vector2 kCoinIconPosition{-128, 4};
const engine::Vector2 kPlusSize{76, 76};
const engine::Vector2 kPlusPosition{130, 2};
const engine::Vector2 kCoinNumberSize{180, 90};
const engine::Vector2 kCoinNumberPosition{0, 2};
constexpr int kCoinFontSize = 58;
const engine::Vector2 kSettingSize{124, 124};
const engine::Vector2 kSettingPosition{-50, -30};
const engine::Vector2 kGearSize{84, 84};
const engine::Color kPlusColor = engine::Color::Hex(0x7bc35a);

// Anchors and pivots a button at the strip's top left for side 0, or top right for side 1. The
// position is then the gap between that corner and the button's own: {50, -34} is 50 in from the
// left and 34 down, while the right side needs a negative x.
engine::GameObject* Corner(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
                           float side) {
    engine::GameObject* go = screens::Node(name, parent, size, position);
    screens::Rect(go)->SetAnchors({side, 1}, {side, 1});
    screens::Rect(go)->SetPivot({side, 1});
    return go;
}

GButton* BuildCoinButton(engine::Transform* strip) {
    engine::GameObject* coin = Corner("Coin", strip, kCoinButtonSize, kCoinButtonPosition, 0);
    // The counter reads its fields when it wakes: built inactive, switched on at the end.
    coin->SetActive(false);
    GButton* button = screens::AddButton(coin, "UI/pill");
    engine::Image* icon = screens::AddPicture(screens::Node("Icon", coin->transform(), kCoinIconSize, kCoinIconPosition), "UI/coin");
    screens::AddPicture(screens::Node("Plus", coin->transform(), kPlusSize, kPlusPosition), "UI/plus", kPlusColor);
    engine::Text* number =
        screens::AddText(screens::Node("Number", coin->transform(), kCoinNumberSize, kCoinNumberPosition), "0", kCoinFontSize,
                         engine::Color::White());
    // A number wider than its 180 units runs on past the box and is not cut off.
    number->SetOverflow(engine::TextOverflow::Overflow);
    auto* panel = coin->AddComponent<GPanelCurrency>();
    // The panel needs all three fields before the object is activated below; one set later would
    // miss the counter's first reading.
    panel->CurrencyName = GameDefine::CURRENCY_NAME_COIN;
    panel->Image = icon;
    panel->TextValue = number;
    coin->SetActive(true);
    return button;
}

GButton* BuildSettingButton(engine::Transform* strip) {
    engine::GameObject* setting = Corner("Setting", strip, kSettingSize, kSettingPosition, 1);
    GButton* button = screens::AddButton(setting, "UI/button_teal");
    screens::AddPicture(screens::Node("Gear", setting->transform(), kGearSize, {0, 4}), "UI/gear");
    return button;
}

}  // namespace

void Header::OnClickCoin() {
    GFlow* flow = GFlow::Instance();
    // Without a flow, or with no shop scene in it, the shop counts as not showing and the popup is
    // asked for.
    GState* shop = flow ? flow->GetScene(GameDefine::SCENE_NAME_SHOP) : nullptr;
    // The shop is also one of the home's pages, so a tap while that page is active must not open
    // it a second time.
    if (shop && shop->IsActive()) return;
    GScenePopup::Show(GameDefine::SCENE_NAME_SHOP);
}

void Header::OnButtonSetting() { GScenePopup::Show(GameDefine::SCENE_NAME_SETTING); }

Header* Header::Build(engine::Transform* parent) {
    engine::GameObject* strip = engine::GameObject::CreateUI("Header", parent);
    // Stretched along the parent's top edge: the width follows the parent and the 190 units hang
    // down from it.
    screens::Rect(strip)->SetAnchors({0, 1}, {1, 1});
    screens::Rect(strip)->SetPivot({0.5f, 1});
    screens::Rect(strip)->SetSizeDelta({0, kStripHeight});
    // Taps between the buttons stop at the strip and do not reach the page below.
    screens::AddPicture(strip, "UI/header", engine::Color::White(), true)->SetRaycastTarget(true);
    auto* header = strip->AddComponent<Header>();
    // The handlers hold a bare pointer to the header, which lives on the strip that is the
    // buttons' parent.
    BuildCoinButton(strip->transform())->onClick().Add([header] { header->OnClickCoin(); });
    BuildSettingButton(strip->transform())->onClick().Add([header] { header->OnButtonSetting(); });
    return header;
}
