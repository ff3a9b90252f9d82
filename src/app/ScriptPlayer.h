#pragma once
// ScriptPlayer: plays a script against the running game as a person at the screen would.
// Taps and drags are touches fed through the real input path, so the event system, the
// buttons and the puzzle's drag see what a finger does; waits count frames or seconds;
// pause and resume are the application's own events; the clock step moves the game's
// one UTC clock. The first step that cannot be done ends the run with one line naming
// the step and what stood in its way; after the last step (or quit) the run ends as a
// player's quit does. Made once the game has booted; the first step runs next frame.
//
// Objects are named by name ("Hint") or by the tail of their path ("Game/Hint": a Hint
// whose parent is Game); when several match, the first shown one wins.
#include <functional>
#include <memory>
#include <string>

#include "app/Script.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Sequence.h"

namespace engine {
class GameObject;
}

namespace app {

class ScriptPlayer : public engine::Behaviour {
public:
    struct Hooks {
        // Writes the current frame as PNG; false when it could not.
        std::function<bool(const std::string& path)> screenshot;
        // Takes the failure line; standard error when empty (never the game's log, which
        // a player's device switches off).
        std::function<void(const std::string& line)> report;
    };
    enum class State { Running, Done, Failed };

    // A player on an object of its own that survives scene changes.
    static ScriptPlayer* Create(std::shared_ptr<const Script> script, Hooks hooks);

    State GetState() const { return state_; }
    // Called once the run has ended: 0 when the script got through, else 1. A script the
    // run cut short (frame budget, closed window) is reported as such here.
    int EndOfRun();

    void Start() override;

private:
    engine::Sequence IERun();
    engine::Sequence IEStep(const ScriptStep* step);
    engine::Sequence IETapButton(const ScriptStep* step);
    engine::Sequence IETouch(const ScriptStep* step);
    engine::Sequence IEWaitUntil(const ScriptStep* step);
    // The steps that finish in the frame they start; "" when done, else why not.
    std::string RunAtOnce(const ScriptStep& step);
    std::string DumpSave(const std::string& path) const;
    std::string UntilRefusal(const ScriptStep& step);
    void Fail(const std::string& reason);
    void Report(const std::string& line) const;

    std::shared_ptr<const Script> script_;
    Hooks hooks_;
    engine::ScriptedInput input_;
    const ScriptStep* step_ = nullptr;
    State state_ = State::Running;
};

}  // namespace app
