#include "app/ScriptPlayer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/ScriptCommands.h"
#include "framework/GTemplateDefine.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EventHandlers.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/SaveFile.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "ui/GButton.h"

namespace app {
namespace {

using Action = ScriptStep::Action;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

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
    for (size_t i = parts.size(); i-- > 0; t = t->Parent())
        if (!t || t->gameObject()->Name() != parts[i]) return false;
    return true;
}

struct Match {
    engine::GameObject* first = nullptr;
    engine::GameObject* shown = nullptr;
};

void Search(engine::Transform* t, const std::vector<std::string_view>& parts, Match& match) {
    if (match.shown) return;
    engine::GameObject* go = t->gameObject();
    if (!go->IsDestroying() && EndsWithPath(t, parts)) {
        if (!match.first) match.first = go;
        if (go->ActiveInHierarchy()) match.shown = go;
    }
    t->ForEachChild([&](engine::Transform* child) { Search(child, parts, match); });
}

// The first shown object of that name or path in any scene, else the first hidden one.
engine::GameObject* FindObject(std::string_view name) {
    std::vector<std::string_view> parts = PathParts(name);
    Match match;
    auto searchScene = [&](engine::Scene* scene) {
        for (engine::GameObject* root : scene->RootObjects()) Search(root->transform(), parts, match);
    };
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) searchScene(engine::SceneManager::GetSceneAt(i));
    searchScene(engine::SceneManager::PersistentScene());
    return match.shown ? match.shown : match.first;
}

// The centre of an interface object in screen pixels; false off a shown canvas.
bool ScreenCentre(const engine::GameObject* go, engine::Vector2& point) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(go->transform());
    engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas || !canvas->IsShown()) return false;
    canvas->RootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    point = canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return true;
}

std::string OffScreen(engine::Vector2 p) {
    bool inside = p.x >= 0 && p.y >= 0 && p.x < engine::Screen::Width() && p.y < engine::Screen::Height();
    if (inside) return "";
    char text[96];
    std::snprintf(text, sizeof text, "%g,%g is off the %d x %d screen", p.x, p.y, engine::Screen::Width(), engine::Screen::Height());
    return text;
}

std::string NoObject(std::string_view name) { return "no object " + Quoted(name); }

}  // namespace

ScriptPlayer* ScriptPlayer::Create(std::shared_ptr<const Script> script, Hooks hooks) {
    engine::GameObject* go = engine::GameObject::Create("ScriptPlayer");
    engine::DontDestroyOnLoad(go);
    auto* player = go->AddComponent<ScriptPlayer>();
    player->script_ = std::move(script);
    player->hooks_ = std::move(hooks);
    return player;
}

void ScriptPlayer::Start() { StartCoroutine(IERun()); }

int ScriptPlayer::EndOfRun() {
    if (state_ == State::Running) {
        state_ = State::Failed;
        std::string at = step_ ? "at step " + std::to_string(step_->number) + " (" + step_->Describe() + ")" : "before its first step";
        Report("tilewright: script stopped " + at + ": the run ended first");
    }
    return state_ == State::Done ? 0 : 1;
}

engine::Sequence ScriptPlayer::IERun() {
    for (const ScriptStep& step : script_->Steps()) {
        step_ = &step;
        co_await IEStep(&step);
        if (state_ != State::Running) co_return;
        if (step.action == Action::Quit) break;
    }
    state_ = State::Done;
    engine::Engine::RequestQuit();
}

engine::Sequence ScriptPlayer::IEStep(const ScriptStep* step) {
    switch (step->action) {
        case Action::TapButton:
            co_await IETapButton(step);
            break;
        case Action::TapPoint:
        case Action::Drag:
            co_await IETouch(step);
            break;
        case Action::WaitFrames:
            co_await engine::WaitForFrames(step->frames);
            break;
        case Action::WaitSeconds:
            if (step->realtime) co_await engine::WaitForSecondsRealtime(static_cast<float>(step->seconds));
            else co_await engine::WaitForSeconds(static_cast<float>(step->seconds));
            break;
        case Action::WaitUntil:
            co_await IEWaitUntil(step);
            break;
        default:
            if (std::string error = RunAtOnce(*step); !error.empty()) Fail(error);
    }
}

engine::Sequence ScriptPlayer::IETapButton(const ScriptStep* step) {
    engine::GameObject* target = FindObject(step->name);
    engine::Vector2 point;
    if (std::string refusal = TapRefusal(target, step->name, point); !refusal.empty()) {
        Fail(refusal);
        co_return;
    }
    // A button must also hear the click: one that moves or turns off under the finger
    // swallows the tap, and the script would go on as if it had landed.
    engine::Ref<GButton> button(target->GetComponent<GButton>());
    auto clicked = std::make_shared<bool>(!button);
    int listener = button ? button->onClick().Add([clicked] { *clicked = true; }) : 0;
    input_.Tap(point);
    co_await engine::WaitUntil([this] { return input_.Idle(); });
    if (button) button->onClick().Remove(listener);
    if (!*clicked) Fail("the tap at " + std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y)) + " did not click " + Quoted(step->name));
}

engine::Sequence ScriptPlayer::IETouch(const ScriptStep* step) {
    bool drag = step->action == Action::Drag;
    std::string refusal = OffScreen(step->from);
    if (refusal.empty() && drag) refusal = OffScreen(step->to);
    if (!refusal.empty()) {
        Fail(refusal);
        co_return;
    }
    if (drag) input_.Drag(step->from, step->to, step->frames);
    else input_.Tap(step->from);
    co_await engine::WaitUntil([this] { return input_.Idle(); });
}

engine::Sequence ScriptPlayer::IEWaitUntil(const ScriptStep* step) {
    double deadline = engine::Time::UnscaledTime() + step->seconds;
    for (std::string why = UntilRefusal(*step); !why.empty(); why = UntilRefusal(*step)) {
        if (engine::Time::UnscaledTime() >= deadline) {
            char after[48];
            std::snprintf(after, sizeof after, "still not so after %g s: ", step->seconds);
            Fail(after + why);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

std::string ScriptPlayer::RunAtOnce(const ScriptStep& step) {
    switch (step.action) {
        case Action::Pause:
            engine::Engine::SendApplicationPause(true);
            return "";
        case Action::Resume:
            engine::Engine::SendApplicationPause(false);
            return "";
        case Action::MoveClock:
            engine::Clock::Advance(std::chrono::duration_cast<engine::DateTimeTicks>(std::chrono::duration<double>(step.seconds)));
            return "";
        case Action::Screenshot:
            if (!hooks_.screenshot) return "this run cannot take screenshots";
            return hooks_.screenshot(step.name) ? "" : "cannot write the screenshot " + Quoted(step.name);
        case Action::DumpSave:
            return DumpSave(step.name);
        case Action::Call:
            return ScriptCommands::Run(step.name, step.json);
        default:
            return "";
    }
}

// The save files as they are stored, not as the game holds them: a pause writes them.
std::string ScriptPlayer::DumpSave(const std::string& path) const {
    engine::SaveFile sync(GTemplateDefine::SAVE_GAME_SYNC_SAVE_PATH), preferences(engine::Preferences::kFileName);
    sync.Load();
    preferences.Load();
    std::string text = "{" + Quoted(sync.FileName()) + ":" + sync.ToPlainJson() + "," + Quoted(preferences.FileName()) +
                       ":" + preferences.ToPlainJson() + "}\n";
    if (path.empty()) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return "";
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out ? "" : "cannot write " + Quoted(path);
}

std::string ScriptPlayer::TapRefusal(engine::GameObject* target, const std::string& name, engine::Vector2& point) {
    if (!target) return NoObject(name);
    if (!target->ActiveInHierarchy()) return Quoted(name) + " is hidden";
    if (!engine::ExecuteEvents::HasHandler<engine::IPointerClickHandler>(target)) return Quoted(name) + " is not a button";
    if (GButton* button = target->GetComponent<GButton>(); button && !(button->IsActiveAndEnabled() && button->IsInteractable()))
        return Quoted(name) + " is not interactable";
    if (!ScreenCentre(target, point)) return Quoted(name) + " is not on a shown canvas";
    if (std::string off = OffScreen(point); !off.empty()) return Quoted(name) + " at " + off;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return "input is blocked";
    engine::GameObject* hit = events->RaycastTop(point);
    if (!hit) return Quoted(name) + " takes no touches where it is drawn";
    if (!hit->transform()->IsChildOf(target->transform())) return Quoted(name) + " is covered by " + Quoted(hit->Name());
    return "";
}

std::string ScriptPlayer::UntilRefusal(const ScriptStep& step) {
    engine::GameObject* target = FindObject(step.name);
    engine::Vector2 point;
    switch (step.until) {
        case ScriptStep::Until::Exists:
            return target ? "" : NoObject(step.name);
        case ScriptStep::Until::Active:
            return !target ? NoObject(step.name) : target->ActiveInHierarchy() ? "" : Quoted(step.name) + " is hidden";
        case ScriptStep::Until::Interactable:
            return TapRefusal(target, step.name, point);
    }
    return "";
}

void ScriptPlayer::Fail(const std::string& reason) {
    state_ = State::Failed;
    Report("tilewright: script step " + std::to_string(step_->number) + " (" + step_->Describe() + "): " + reason);
    engine::Engine::RequestQuit();
}

void ScriptPlayer::Report(const std::string& line) const {
    if (hooks_.report) return hooks_.report(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace app
