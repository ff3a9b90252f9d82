/*
 * Builds the nodes of shop cells and offer popups and wires them to the components that drive
 * them. Small builders (Card, Picture, Title, Amount, Price) make one part each, and OfferBundle
 * and OfferRemoveAd assemble them into a whole cell. Cards come back inactive, so the caller has
 * to wake them after the fields are set; CoinCounter wakes its own bar. Positions are measured
 * from the middle of the parent node.
 */
#include "screens/ShopLayout.h"

#include "economy/GPanelCurrency.h"
#include "framework/GameDefine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "screens/PackagePopupLayout.h"
#include "screens/ShopBundlePackage.h"
#include "screens/ShopRemoveAdPackage.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"
#include "ui/GLayoutKit.h"

namespace {

using engine::Vector2;
using L = GLayoutKit;

constexpr float kBorderScale = PackagePopupLayout::kBorderScale;
const Vector2 kCounterSize{150, 52};
const Vector2 kCounterIconSize{50, 50};
const Vector2 kCounterNumberSize{96, 44};
constexpr int kCounterFontSize = 26;

// The offer popups' cells, from the middle of the area they fill.
const Vector2 kOfferPictureSize{210, 210};
const Vector2 kOfferPicturePosition{0, 70};
constexpr float kOfferAmountY = -62;
constexpr float kOfferAmountIcon = 44, kOfferAmountText = 110;
constexpr int kOfferAmountFontSize = 32;
const Vector2 kOfferLineSize{400, 40};
constexpr int kOfferLineFontSize = 24;
const Vector2 kOfferBuySize{230, 76};
const Vector2 kOfferBuyPosition{0, -140};
constexpr int kOfferPriceFontSize = 34;
// Indexed by the value of TypeOfBundlePackage, so the order must follow that enum, and a new type
// needs its entry here before OfferBundle is called with it.
constexpr const char* kOfferBundleSprites[] = {"UI/bundle_novice", "UI/bundle_master", "UI/bundle_super", "UI/bundle_mega",
                                               "UI/bundle_giant", "UI/bundle_legendary", "UI/bundle_special"};

engine::GameObject* OfferCard(engine::Transform* parent, std::string_view picture) {
    engine::GameObject* card = L::Fill("Cell", parent);
    // Put to sleep before a cell component is added: ShopBundlePackage::Awake reads m_Type and its
    // texts, and on an active card it would run before they are assigned.
    card->SetActive(false);
    ShopLayout::Picture(card->transform(), picture, kOfferPictureSize, kOfferPicturePosition);
    return card;
}

// The baseline height and sizes are fixed so that amounts on one card line up; callers choose just
// the x. The returned text starts empty and is filled by the cell.
engine::Text* OfferAmount(engine::GameObject* card, const std::string& name, std::string_view icon, float x) {
    return ShopLayout::Amount(name, card->transform(), icon, kOfferAmountFontSize, {x, kOfferAmountY}, kOfferAmountIcon,
                              kOfferAmountText);
}

}  // namespace

engine::GameObject* ShopLayout::Card(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                                     std::string_view frame) {
    engine::GameObject* card = L::Node(name, parent, size, position);
    card->SetActive(false);
    L::Picture(card, frame, engine::Color::White(), true, kBorderScale);
    return card;
}

void ShopLayout::Picture(engine::Transform* parent, std::string_view sprite, Vector2 size, Vector2 position) {
    L::Picture(L::Node("Picture", parent, size, position), sprite)->SetPreserveAspect(true);
}

engine::Text* ShopLayout::Title(engine::Transform* parent, std::string_view text, int fontSize, Vector2 box, Vector2 position,
                                engine::TextAnchor anchor) {
    return L::Label(L::Node("Title", parent, box, position), text, fontSize, kTextColor, anchor);
}

// Builds a holder as wide as icon and text together and places both inside it, so position is the
// middle of the pair and not of the icon. The returned text is empty until the caller or its cell
// sets it.
engine::Text* ShopLayout::Amount(const std::string& name, engine::Transform* parent, std::string_view icon, int fontSize,
                                 Vector2 position, float iconSize, float textWidth) {
    float width = iconSize + textWidth;
    engine::GameObject* holder = L::Node(name, parent, {width, iconSize}, position);
    // Flush with the holder's left edge: for an icon of 44 and a text of 110 the width is 154, the
    // icon's middle is at (44 - 154) / 2 = -55, and it covers -77 to -33.
    L::Picture(L::Node("Icon", holder->transform(), {iconSize, iconSize}, {(iconSize - width) / 2, 0}), icon)
        ->SetPreserveAspect(true);
    // The text box gives up 6 units on its left as a gap to the icon. In the same example it is
    // 104 wide with its middle at 22 + 3 = 25, so it covers -27 to 77 and still ends at the
    // holder's right edge.
    return L::Label(L::Node("Text", holder->transform(), {textWidth - 6, iconSize + 8}, {(width - textWidth) / 2 + 3, 0}), "",
                    fontSize, kTextColor, engine::TextAnchor::MiddleLeft);
}

ShopLayout::PriceButton ShopLayout::Price(engine::Transform* parent, Vector2 size, Vector2 position, int fontSize,
                                          std::string_view sprite) {
    engine::GameObject* go = L::Node("Buy", parent, size, position);
    L::Picture(go, sprite, engine::Color::White(), true, kBorderScale);
    // Stone while it cannot be used; the button finds its listeners when it is made.
    go->AddComponent<GButtonSprite>()->DisabledSprite = engine::Resources::LoadSprite("UI/button_stone");
    // The caption's box is as large as the button and raised by 3 units. It is handed back beside
    // the button so that the cell can replace the dots with the price.
    engine::Text* price = L::Label(L::Node("Price", go->transform(), size, {0, 3}), "...", fontSize, engine::Color::White());
    return {L::Button(go), price};
}

void ShopLayout::CoinCounter(engine::Transform* parent, Vector2 position) {
    engine::GameObject* bar = L::Node("Coins", parent, kCounterSize, position);
    // The counter reads its fields when it wakes.
    bar->SetActive(false);
    L::Picture(bar, "UI/pill", engine::Color::White(), true, kBorderScale);
    engine::Image* icon =
        L::Picture(L::Node("Icon", bar->transform(), kCounterIconSize, {-kCounterSize.x / 2 + 14, 2}), "UI/coin");
    engine::Text* number = L::Label(L::Node("Number", bar->transform(), kCounterNumberSize, {16, 2}), "0", kCounterFontSize,
                                    engine::Color::White());
    auto* panel = bar->AddComponent<GPanelCurrency>();
    panel->CurrencyName = GameDefine::CURRENCY_NAME_COIN;
    panel->Image = icon;
    panel->TextValue = number;
    // Woken here, unlike the cards, because the panel's fields are complete and nothing is
    // returned for the caller to fill.
    bar->SetActive(true);
}

// Returns the cell asleep. Its type both picks the picture here and selects the bundle in the
// cell, so changing m_Type afterwards would leave the wrong picture.
ShopBundlePackage* ShopLayout::OfferBundle(engine::Transform* parent, TypeOfBundlePackage type) {
    engine::GameObject* card = OfferCard(parent, kOfferBundleSprites[static_cast<size_t>(type)]);
    // Both amounts are 154 wide: around -80 the coins cover -157 to -3, and around 90 the hints
    // cover 13 to 167, which leaves 16 units between them. Wider icons or texts need new offsets.
    engine::Text* coins = OfferAmount(card, "Coin", "UI/coin", -80);
    engine::Text* hints = OfferAmount(card, "Hint", "UI/hint", 90);
    PriceButton buy = Price(card->transform(), kOfferBuySize, kOfferBuyPosition, kOfferPriceFontSize, "UI/button_orange");
    auto* cell = card->AddComponent<ShopBundlePackage>();
    cell->m_Type = type;
    cell->m_Button = buy.button;
    cell->m_TextAmount = coins;
    cell->m_TextHint = hints;
    cell->m_TextPrice = buy.price;
    return cell;
}

// Built like OfferBundle and also returned asleep, but with a single amount, near the middle, and
// a line of text above it. The coin text stays empty here; it is passed to the cell as m_TextCoin.
ShopRemoveAdPackage* ShopLayout::OfferRemoveAd(engine::Transform* parent) {
    engine::GameObject* card = OfferCard(parent, "UI/remove_ads");
    // Placed relative to the amount's row, at -62 + 40 = -22, so the two move together when
    // kOfferAmountY changes.
    L::Label(L::Node("Line", card->transform(), kOfferLineSize, {0, kOfferAmountY + 40}), "No more ads, and a bonus:",
             kOfferLineFontSize, kTextColor);
    engine::Text* coins = OfferAmount(card, "Coin", "UI/coin", 10);
    PriceButton buy = Price(card->transform(), kOfferBuySize, kOfferBuyPosition, kOfferPriceFontSize, "UI/button_orange");
    auto* cell = card->AddComponent<ShopRemoveAdPackage>();
    cell->m_Button = buy.button;
    cell->m_TextPrice = buy.price;
    cell->m_TextCoin = coins;
    return cell;
}
