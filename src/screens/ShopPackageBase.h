#pragma once
// The base of every cell that sells something: told when the shop that holds it becomes
// active, so it can look again at what it shows.
#include <functional>
#include <string>

#include "platform/Component.h"

namespace engine {
class Text;
}

class ShopPackageBase : public engine::Behaviour {
public:
    virtual void OnActive() {}

protected:
    // Writes the store's localised price into text unless one is shown already; shown
    // stays false, and the layout's text stays, until the store has a price.
    static void ShowPrice(engine::Text* text, bool& shown, const std::function<bool(std::string&)>& tryGetPrice);
};
