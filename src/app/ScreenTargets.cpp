/*
 * Looks up interface objects by name or path tail and works out whether a tap would reach them.
 * FindObject splits the path and walks the scene trees, preferring an object that is shown over
 * one that is hidden. TapRefusal then takes the object through a chain of checks, using
 * ScreenCentre for the tap point, OffScreen for the bounds and the event system for what lies on
 * top.
 */
#include "app/ScreenTargets.h"

#include <cstdio>
#include <vector>

#include "platform/Canvas.h"
#include "platform/EventHandlers.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "ui/GButton.h"

namespace app {
namespace {

// Splits at each slash: "Game/Hint" gives Game and Hint, and a text without a slash gives one
// part. The parts are views into path, so its text must outlive them.
std::vector<std::string_view> PathParts(std::string_view path) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

// Whether the object's name, and its parents' names above it, end with the path's parts.
bool EndsWithPath(const engine::Transform* t, const std::vector<std::string_view>& parts) {
    // Compares from the last part upwards while t climbs to its parent. For "Game/Hint" the object
    // must be named Hint and its parent Game; running out of parents early is a mismatch.
    for (size_t i = parts.size(); i-- > 0; t = t->Parent())
        if (!t || t->gameObject()->Name() != parts[i]) return false;
    return true;
}

struct Match {
    engine::GameObject* first = nullptr;
    engine::GameObject* shown = nullptr;
};

void Search(engine::Transform* t, const std::vector<std::string_view>& parts, Match& match) {
    // One Match is shared across all roots and scenes, so a shown hit stops the rest of the
    // search, while a hidden hit is only remembered and the walk goes on.
    if (match.shown) return;
    engine::GameObject* go = t->gameObject();
    // An object being destroyed cannot match, but its children are still visited below.
    if (!go->IsDestroying() && EndsWithPath(t, parts)) {
        if (!match.first) match.first = go;
        if (go->ActiveInHierarchy()) match.shown = go;
    }
    t->ForEachChild([&](engine::Transform* child) { Search(child, parts, match); });
}

}  // namespace

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

engine::GameObject* FindObject(std::string_view name, engine::Transform* under) {
    std::vector<std::string_view> parts = PathParts(name);
    Match match;
    // The given transform itself can match too, not just what is below it.
    if (under) {
        Search(under, parts, match);
        return match.shown ? match.shown : match.first;
    }
    auto searchScene = [&](engine::Scene* scene) {
        for (engine::GameObject* root : scene->RootObjects()) Search(root->transform(), parts, match);
    };
    // Loaded scenes are searched in index order and the persistent scene last, so a shown object
    // in a loaded scene wins over one of the same name that persists.
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) searchScene(engine::SceneManager::GetSceneAt(i));
    searchScene(engine::SceneManager::PersistentScene());
    return match.shown ? match.shown : match.first;
}

bool ScreenCentre(const engine::GameObject* go, engine::Vector2& point) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(go->transform());
    engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas || !canvas->IsShown()) return false;
    // Brings the layout up to date from the root canvas first; otherwise the corners could be
    // those from before a change made this frame.
    canvas->RootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 200) and
    // (300, 260) give (200, 230).
    point = canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return true;
}

std::string OffScreen(engine::Vector2 p) {
    // The upper bounds are exclusive: on a screen 1080 wide, x = 1079.5 is inside and x = 1080 is
    // off.
    bool inside = p.x >= 0 && p.y >= 0 && p.x < engine::Screen::Width() && p.y < engine::Screen::Height();
    if (inside) return "";
    char text[96];
    std::snprintf(text, sizeof text, "%g,%g is off the %d x %d screen", p.x, p.y, engine::Screen::Width(), engine::Screen::Height());
    return text;
}

// The first failing check gives the answer, and the order matters: the null test guards the calls
// after it, and the raycast needs the point. That point is written by ScreenCentre, so it stays
// untouched when an earlier check refuses.
std::string TapRefusal(engine::GameObject* target, std::string_view name, engine::Vector2& point) {
    if (!target) return "no object " + Quoted(name);
    if (!target->ActiveInHierarchy()) return Quoted(name) + " is hidden";
    if (!engine::ExecuteEvents::HasHandler<engine::IPointerClickHandler>(target)) return Quoted(name) + " is not a button";
    // An object that handles clicks without a GButton skips this test.
    if (GButton* button = target->GetComponent<GButton>(); button && !(button->IsActiveAndEnabled() && button->IsInteractable()))
        return Quoted(name) + " is not interactable";
    if (!ScreenCentre(target, point)) return Quoted(name) + " is not on a shown canvas";
    if (std::string off = OffScreen(point); !off.empty()) return Quoted(name) + " at " + off;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return "input is blocked";
    engine::GameObject* hit = events->RaycastTop(point);
    if (!hit) return Quoted(name) + " takes no touches where it is drawn";
    // The topmost hit may be something inside the button, such as its label, and that still counts
    // as hitting the button.
    if (!hit->transform()->IsChildOf(target->transform())) return Quoted(name) + " is covered by " + Quoted(hit->Name());
    return "";
}

}  // namespace app
