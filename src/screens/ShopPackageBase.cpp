/*
 * Fills a price text until it first succeeds; every later call then returns at once.
 */
#include "screens/ShopPackageBase.h"

#include "platform/Text.h"

void ShopPackageBase::ShowPrice(engine::Text* text, bool& shown, const std::function<bool(std::string&)>& tryGetPrice) {
    if (shown || !text) return;
    std::string price;
    if (!tryGetPrice(price)) return;
    text->SetText(price);
    shown = true;
}
