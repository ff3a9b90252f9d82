#pragma once
// A script for the scripted player (--script FILE): a JSON list of steps, each an object
// whose "do" names the action, for example {"do": "tap", "button": "Game/Hint"}. Loading
// checks every step before the game starts, so a typo costs one clear line instead of a
// run that breaks half-way. The actions and their fields are listed in the README
// ("Scripted player").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"
#include "platform/Math.h"

namespace app {

struct ScriptStep {
    enum class Action { TapButton, TapPoint, Drag, WaitFrames, WaitSeconds, WaitUntil, Pause, Resume, MoveClock, Screenshot, DumpSave, Quit, Call };
    enum class Until { Exists, Active, Interactable };

    Action action = Action::Quit;
    int number = 0;            // from 1, as failure lines name it
    std::string name;          // button, object or command; the file of a screenshot or dump ("" = stdout)
    engine::Vector2 from, to;  // screen pixels, origin bottom-left: the tap point, the drag's ends
    int frames = 0;            // a frame wait; the moves of a drag
    double seconds = 0;        // a wait; the time-out of wait_until; the clock's move
    bool realtime = false;     // wait in unscaled time
    Until until = Until::Exists;
    engine::Json json;         // the step as written: a call hands it to its command

    // How a failure line names the step: tap "Game/Hint", wait 2 s, call "grant".
    std::string Describe() const;
};

class Script {
public:
    // Null, with one line in error, when the file cannot be read or a step is wrong.
    static std::unique_ptr<Script> Load(const std::string& path, std::string& error);
    static std::unique_ptr<Script> Parse(std::string_view text, std::string& error);

    const std::vector<ScriptStep>& Steps() const { return steps_; }

private:
    static std::unique_ptr<Script> Read(std::unique_ptr<engine::JsonDocument> document, std::string& error);
    std::unique_ptr<engine::JsonDocument> document_;  // the steps' json views point into it
    std::vector<ScriptStep> steps_;
};

}  // namespace app
