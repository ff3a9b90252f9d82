#pragma once
// The test store's purchase sheet, as a store shows it over the game in a window: the
// product's name and price, "Buy" and "Cancel". It lies on a canvas above everything the
// game draws and takes every touch while it shows, survives scene changes, and goes away
// once the player has chosen. Main thread.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/EventHandlers.h"

namespace engine {

class StoreSheet : public Behaviour {
public:
    using Choice = std::function<void(bool buy)>;
    // Above the game's fades, overlays and popups.
    static constexpr int kCanvasOrder = 32500;
    static constexpr const char* kName = "StoreSheet";

    // choice runs once, with true for "Buy".
    static StoreSheet* Show(const std::string& title, const std::string& price, Choice choice);

    void Choose(bool buy);

private:
    Choice choice_;
};

// A tappable part of the sheet.
class StoreSheetButton : public Behaviour, public IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(PointerEventData&) override {
        if (onClick) onClick();
    }
};

}  // namespace engine
