#pragma once
// The purchase overlay: a dimmed screen that takes every touch, with one line of text,
// over everything but the store's own sheet. The purchase manager makes it once from its
// template, keeps it for the whole run and shows or hides it by switching it on and off.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Text;
}

class GIAPVisual : public engine::Behaviour {
public:
    // Above popups and the loading overlay, below the screen fade and the store's sheet.
    static constexpr int kCanvasOrder = 31000;

    engine::Ref<engine::Text> Text;

    void ShowLoading();
    void ShowFailPurchase();
    // The store has not settled the purchase yet; it may still arrive later.
    void ShowPending();

    // The template "Prefabs/Core/IAP".
    static void RegisterTemplate();

private:
    void Show(const char* text);
};
