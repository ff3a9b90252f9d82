#pragma once
// The parts the shop's cells and the offer popups are built from, in units of the
// 540 × 960 reference: the card a cell stands on, its title, an amount beside its icon,
// the price button, and the coin counter a popup needs where the home's header is not
// there for the coins to fly to. A cell is built asleep and woken once its fields are
// set (Wake), so its creation work sees them.
#include <string>
#include <string_view>

#include "monetisation/BundlePackageService.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Text.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
class GButton;
class ShopBundlePackage;
class ShopRemoveAdPackage;

class ShopLayout {
public:
    static constexpr engine::Color kTextColor = engine::Color::Hex(0x6b4634);

    struct PriceButton {
        GButton* button;
        engine::Text* price;  // "..." until the store has a price
    };

    // A card of size at position (from the parent's middle), built asleep.
    static engine::GameObject* Card(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                    engine::Vector2 position = {}, std::string_view frame = "UI/shop_cell");
    // Wakes a card built asleep, once its cell's fields are set.
    static void Wake(engine::GameObject* card) { card->SetActive(true); }
    // A picture keeping its aspect, on a node of its own.
    static void Picture(engine::Transform* parent, std::string_view sprite, engine::Vector2 size, engine::Vector2 position);
    static engine::Text* Title(engine::Transform* parent, std::string_view text, int fontSize, engine::Vector2 box,
                               engine::Vector2 position, engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft);
    // An icon with the number's text right of it, centred together at position.
    static engine::Text* Amount(const std::string& name, engine::Transform* parent, std::string_view icon, int fontSize,
                                engine::Vector2 position, float iconSize = 34, float textWidth = 110);
    // A button whose caption is the price.
    static PriceButton Price(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position, int fontSize,
                             std::string_view sprite = "UI/button_green");
    // A coin counter on a pill, at position from the parent's middle.
    static void CoinCounter(engine::Transform* parent, engine::Vector2 position);

    // The large cell of an offer popup, filling parent: the bundle's picture, its coins and
    // hints, the price button.
    static ShopBundlePackage* OfferBundle(engine::Transform* parent, TypeOfBundlePackage type);
    // The remove-ads offer, filling parent: its picture, the bonus coins, the price button.
    static ShopRemoveAdPackage* OfferRemoveAd(engine::Transform* parent);
};
