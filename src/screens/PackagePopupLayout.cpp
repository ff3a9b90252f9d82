/*
 * Makes the parts the pack popups share, each as a named node with its picture. Root comes first,
 * since it yields the content the other parts are hung under; the popups later reach the parts by
 * path, so the names given here are part of those paths.
 */
#include "screens/PackagePopupLayout.h"

#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"
#include "ui/GState.h"

namespace {

using engine::Vector2;
using L = GLayoutKit;

const Vector2 kRibbonSize{330, 86};
constexpr float kRibbonRise = 10;  // above the panel's top edge
constexpr int kRibbonFontSize = 32;
const Vector2 kRibbonTextPosition{0, 6};
const Vector2 kCloseSize{64, 64};
const Vector2 kCloseGlyphSize{34, 34};
constexpr float kCloseInset = 22;

}  // namespace

// The canvas group goes on the content and not on the root, so that fading covers all the parts
// together.
engine::GameObject* PackagePopupLayout::Root(const std::string& name, engine::GameObject*& content) {
    engine::GameObject* root = L::ScreenRoot(name, content);
    content->AddComponent<engine::CanvasGroup>();
    return root;
}

engine::GameObject* PackagePopupLayout::Panel(engine::Transform* content, Vector2 size) {
    engine::GameObject* panel = L::Node("Panel", content, size);
    L::Picture(panel, "UI/panel", engine::Color::White(), true, kBorderScale);
    return panel;
}

// For a panel 800 high this gives y = 410; the ribbon, 86 high, then spans 367 to 453 and covers
// the panel's top edge.
Vector2 PackagePopupLayout::RibbonOver(Vector2 panelSize) { return {0, panelSize.y / 2 + kRibbonRise}; }

engine::GameObject* PackagePopupLayout::Ribbon(engine::Transform* parent, Vector2 position, const std::string& title) {
    engine::GameObject* ribbon = L::Node("Header", parent, kRibbonSize, position);
    L::Picture(ribbon, "UI/ribbon", engine::Color::White(), true, kBorderScale);
    L::Label(L::Node("Title", ribbon->transform(), kRibbonSize, kRibbonTextPosition), title, kRibbonFontSize,
             engine::Color::White());
    return ribbon;
}

// The button's centre lies 22 units inside the corner and its half size is 32, so it sticks out 10
// units on both sides.
GButton* PackagePopupLayout::CloseButton(engine::Transform* panel, Vector2 panelSize) {
    engine::GameObject* close =
        L::Node("Close", panel, kCloseSize, {panelSize.x / 2 - kCloseInset, panelSize.y / 2 - kCloseInset});
    L::Picture(close, "UI/button_coral", engine::Color::White(), true, kBorderScale);
    L::Picture(L::Node("Cross", close->transform(), kCloseGlyphSize, {0, 3}), "UI/close");
    return L::Button(close);
}

// A wrong path is logged and gives null; a node lacking the wanted component gives null in Find
// without a log entry.
engine::GameObject* PackagePopupLayout::FindObject(GState* state, const std::string& path) {
    engine::Transform* t = state->transform()->Find(path);
    if (!t) engine::Log::Error("PackagePopupLayout - " + state->gameObject()->Name() + " has no " + path);
    return t ? t->gameObject() : nullptr;
}
