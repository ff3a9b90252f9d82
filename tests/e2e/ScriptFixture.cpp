/*
 * Boots the game on a scratch data folder, adds two canvases of its own and steps parsed scripts
 * one frame at a time. Each button made here adds its clicks to a shared tally under its full
 * path, and the player's hooks fill two more lists, so a test runs a script and then compares
 * those three.
 */
#include "e2e/ScriptFixture.h"

#include "app/Main.h"
#include "app/ScriptCommands.h"
#include "platform/Canvas.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "ui/GButton.h"

namespace e2e_tests {

namespace {
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

std::string PathOf(engine::Transform* t) {
    std::string path = t->gameObject()->Name();
    // Climbs to the root, putting each parent in front: "Play" under "Menu" gives "Menu/Play".
    for (engine::Transform* p = t->Parent(); p; p = p->Parent()) path = p->gameObject()->Name() + "/" + path;
    return path;
}
}  // namespace

void ScriptFixture::SetUp() {
    EngineFixture::SetUp();
    data_.emplace("tw-script");
    Main::Start();
    menu = AddCanvas("Menu", 100);
    shop = AddCanvas("Shop", 50);
}

void ScriptFixture::TearDown() {
    // The engine is reset while the game and its data folder still exist; the folder goes only
    // once both have stopped.
    engine::Engine::Reset();
    Main::Stop();
    app::ScriptCommands::Clear();
    engine::Log::SetEnabled(true);  // the boot switches it off on a device that is not a developer's
    data_.reset();
    EngineFixture::TearDown();
}

engine::Transform* ScriptFixture::AddCanvas(const char* name, int order) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    go->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return go->transform();
}

GButton* ScriptFixture::AddButton(const char* name, engine::Transform* parent, engine::Vector2 pos) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    Rect(go)->SetSizeDelta({160, 80});
    Rect(go)->SetAnchoredPosition(pos);
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<GButton>();
    std::string path = PathOf(go->transform());
    // The path is fixed here, so a button moved or renamed later still counts under its first
    // path.
    button->onClick().Add([this, path] { ++clicks[path]; });
    return button;
}

app::ScriptPlayer::State ScriptFixture::RunScript(std::string_view text, int maxFrames) {
    std::string error;
    std::shared_ptr<const app::Script> script = app::Script::Parse(text, error);
    EXPECT_TRUE(script) << error;
    if (!script) return app::ScriptPlayer::State::Failed;
    app::ScriptPlayer::Hooks hooks{
        [this](const std::string& path) {
            screenshots.push_back(path);
            return true;
        },
        [this](const std::string& line) { lines.push_back(line); }};
    app::ScriptPlayer* player = app::ScriptPlayer::Create(script, hooks);
    // A script still going after maxFrames returns Running, which matches neither Done nor Failed
    // in a test.
    for (int i = 0; i < maxFrames && player->GetState() == app::ScriptPlayer::State::Running; ++i) RunFrames(1);
    return player->GetState();
}

}  // namespace e2e_tests
