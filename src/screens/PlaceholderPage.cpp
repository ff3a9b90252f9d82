/*
 * Registers a scene builder for a page that has no screen of its own, putting a titled panel over
 * a backdrop with the building blocks of ScreenLayout.
 */
#include "screens/PlaceholderPage.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "screens/ScreenLayout.h"
#include "ui/GState.h"

namespace screens {

namespace {
// Layout, in units of the 1080 × 1920 reference screen.
const engine::Vector2 kPanelSize{860, 560};
const engine::Vector2 kPanelPosition{0, 40};
const engine::Vector2 kTitleSize{760, 160};
const engine::Vector2 kTitlePosition{0, 90};
constexpr int kTitleFontSize = 104;
const engine::Vector2 kLineSize{760, 110};
const engine::Vector2 kLinePosition{0, -90};
constexpr int kLineFontSize = 64;
const engine::Color kCocoa = engine::Color::Hex(0x6b4634);
const engine::Color kMuted = engine::Color::Hex(0x6b4634, 0.6f);
}  // namespace

void RegisterPlaceholderPage(const std::string& sceneName, const std::string& title) {
    // The names are captured by value because the builder runs later, when the caller's strings
    // may be gone.
    engine::SceneManager::RegisterBuilder(sceneName, [sceneName, title](engine::Scene&) {
        engine::GameObject* root = BuildScreenRoot(sceneName);
        // BuildScreenRoot gives the root its "Content" child first, so index 0 is there to fetch.
        engine::Transform* content = root->transform()->GetChild(0);
        AddBackdrop(content, "UI/background");
        engine::GameObject* panel = Node("Panel", content, kPanelSize, kPanelPosition);
        AddPicture(panel, "UI/panel", engine::Color::White(), true);
        AddText(Node("Title", panel->transform(), kTitleSize, kTitlePosition), title, kTitleFontSize, kCocoa);
        AddText(Node("Line", panel->transform(), kLineSize, kLinePosition), "Coming soon", kLineFontSize, kMuted);
        // A plain GState is enough for a page with no behaviour, and it goes on once the nodes are
        // in place.
        root->AddComponent<GState>();
    });
}

}  // namespace screens
