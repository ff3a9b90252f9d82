/*
 * Runs the script's steps in order in one coroutine, awaiting a nested sequence for each. A step
 * that cannot be done calls Fail, which moves state_ out of Running, and the loop checks that
 * after each step and goes no further. Touches go into input_, and their step waits until it is
 * idle, so one step's touch ends before the next step begins. A failed and a finished script both
 * ask the engine to quit; EndOfRun then turns state_ into the exit code.
 */
#include "app/ScriptPlayer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "app/ScreenTargets.h"
#include "app/ScriptCommands.h"
#include "framework/GTemplateDefine.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/SaveFile.h"
#include "platform/Time.h"
#include "ui/GButton.h"

namespace app {
namespace {

using Action = ScriptStep::Action;

std::string NoObject(std::string_view name) { return "no object " + Quoted(name); }

}  // namespace

// script_ and hooks_ are filled in after AddComponent and must be in place before Start, because
// IERun uses script_ without a null check.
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
    // Still Running means neither Fail nor the end of the loop was reached. The move to Failed
    // also makes a second call return 1 without reporting again.
    if (state_ == State::Running) {
        state_ = State::Failed;
        std::string at = step_ ? "at step " + std::to_string(step_->number) + " (" + step_->Describe() + ")" : "before its first step";
        Report("tilewright: script stopped " + at + ": the run ended first");
    }
    return state_ == State::Done ? 0 : 1;
}

engine::Sequence ScriptPlayer::IERun() {
    for (const ScriptStep& step : script_->Steps()) {
        // Points into the script that script_ keeps alive; Fail and EndOfRun read it to name the
        // step.
        step_ = &step;
        co_await IEStep(&step);
        // Fail has already reported and asked to quit, so leaving here keeps Done from overwriting
        // Failed.
        if (state_ != State::Running) co_return;
        // Steps after a quit are ignored and the script still counts as Done, as does one with no
        // steps.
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
    // TapRefusal also fills in point, which is used only once the refusal is known to be empty.
    if (std::string refusal = TapRefusal(target, step->name, point); !refusal.empty()) {
        Fail(refusal);
        co_return;
    }
    // A button must also hear the click: one that moves or turns off under the finger
    // swallows the tap, and the script would go on as if it had landed.
    engine::Ref<GButton> button(target->GetComponent<GButton>());
    // Starts true when the target has no GButton, as there is no click to listen for. It is shared
    // so that the listener's copy stays valid even if this sequence ends before the listener is
    // removed.
    auto clicked = std::make_shared<bool>(!button);
    int listener = button ? button->onClick().Add([clicked] { *clicked = true; }) : 0;
    input_.Tap(point);
    co_await engine::WaitUntil([this] { return input_.Idle(); });
    // The click may have destroyed the button, so the reference is tested again.
    if (button) button->onClick().Remove(listener);
    if (!*clicked) Fail("the tap at " + std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y)) + " did not click " + Quoted(step->name));
}

engine::Sequence ScriptPlayer::IETouch(const ScriptStep* step) {
    bool drag = step->action == Action::Drag;
    std::string refusal = OffScreen(step->from);
    // Both ends of a drag are checked before any touch is sent, so a bad end point leaves no
    // half-made drag.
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
    // Unscaled time lets the wait run out even while the game's time scale is zero.
    double deadline = engine::Time::UnscaledTime() + step->seconds;
    // The condition is tested before the deadline, so one that already holds costs no frame, and a
    // limit of 0 seconds still gets one test.
    for (std::string why = UntilRefusal(*step); !why.empty(); why = UntilRefusal(*step)) {
        if (engine::Time::UnscaledTime() >= deadline) {
            // Large enough for any number: the fixed text is 23 characters and %g writes at most
            // 13, so 37 bytes with the terminator.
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
            // Goes through a duration of double so that fractions survive until the cast: 0.5
            // moves the clock half a second.
            engine::Clock::Advance(std::chrono::duration_cast<engine::DateTimeTicks>(std::chrono::duration<double>(step.seconds)));
            return "";
        case Action::Screenshot:
            if (!hooks_.screenshot) return "this run cannot take screenshots";
            return hooks_.screenshot(step.name) ? "" : "cannot write the screenshot " + Quoted(step.name);
        case Action::DumpSave:
            return DumpSave(step.name);
        case Action::Call:
            // A command's answer follows the same rule as this method, empty for done, so it
            // passes straight through.
            return ScriptCommands::Run(step.name, step.json);
        // Quit lands here and does nothing; IERun ends the loop after it.
        default:
            return "";
    }
}

// The save files as they are stored, not as the game holds them: a pause writes them.
std::string ScriptPlayer::DumpSave(const std::string& path) const {
    engine::SaveFile sync(GTemplateDefine::SAVE_GAME_SYNC_SAVE_PATH), preferences(engine::Preferences::kFileName);
    sync.Load();
    preferences.Load();
    // One JSON object on one line, with each file's contents under its file name.
    std::string text = "{" + Quoted(sync.FileName()) + ":" + sync.ToPlainJson() + "," + Quoted(preferences.FileName()) +
                       ":" + preferences.ToPlainJson() + "}\n";
    if (path.empty()) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return "";
    }
    // Binary mode keeps the newline as written on every platform, and trunc replaces an earlier
    // dump.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end, as well as a failed open.
    out.close();
    return out ? "" : "cannot write " + Quoted(path);
}

std::string ScriptPlayer::UntilRefusal(const ScriptStep& step) {
    engine::GameObject* target = FindObject(step.name);
    engine::Vector2 point;
    switch (step.until) {
        case ScriptStep::Until::Exists:
            return target ? "" : NoObject(step.name);
        case ScriptStep::Until::Active:
            // An object switched off through a parent counts as hidden too.
            return !target ? NoObject(step.name) : target->ActiveInHierarchy() ? "" : Quoted(step.name) + " is hidden";
        case ScriptStep::Until::Interactable:
            return TapRefusal(target, step.name, point);
    }
    return "";
}

void ScriptPlayer::Fail(const std::string& reason) {
    // Needs step_ to be set, so it may be called only while a step is running.
    state_ = State::Failed;
    Report("tilewright: script step " + std::to_string(step_->number) + " (" + step_->Describe() + "): " + reason);
    engine::Engine::RequestQuit();
}

void ScriptPlayer::Report(const std::string& line) const {
    if (hooks_.report) return hooks_.report(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace app
