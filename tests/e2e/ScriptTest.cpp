// Loading a script: every action with its fields, and the one line that refuses a bad one.
#include "app/Script.h"

#include <gtest/gtest.h>

namespace e2e_tests {
namespace {

// One script holds every action, some in several forms. The descriptions show that each step was
// read as intended, and the checks after them cover the fields and defaults that a description
// leaves out.
TEST(ScriptTest, EveryActionReadsItsFields) {
    std::string error;
    auto script = app::Script::Parse(R"([
        {"do": "tap", "button": "Game/Hint"},
        {"do": "tap", "at": [270, 480.5]},
        {"do": "drag", "from": [10, 20], "to": [30, 40]},
        {"do": "wait", "frames": 3},
        {"do": "wait", "seconds": 1.5, "realtime": true},
        {"do": "wait_until", "object": "Hint", "state": "interactable", "timeout": 2},
        {"do": "wait_until", "object": "Home"},
        {"do": "pause"}, {"do": "resume"},
        {"do": "clock", "hours": 24, "seconds": -30},
        {"do": "clock", "hours": -48},
        {"do": "screenshot", "path": "out.png"},
        {"do": "dump_save"},
        {"do": "call", "command": "grant", "amount": 101},
        {"do": "quit"}
    ])", error);
    // Has to stop the test here, since the steps are read through this pointer below.
    ASSERT_TRUE(script) << error;
    std::vector<std::string> described;
    for (const app::ScriptStep& step : script->Steps()) described.push_back(step.Describe());
    // Hours and seconds given together are added up in seconds: 24 x 3600 - 30 = 86370. Hours
    // alone stay hours, and a wait_until without a state waits for "exists".
    EXPECT_EQ(described, (std::vector<std::string>{
                             "tap \"Game/Hint\"", "tap at 270,480.5", "drag 10,20 to 30,40", "wait 3 frames",
                             "wait 1.5 s of real time", "wait_until \"Hint\" interactable", "wait_until \"Home\" exists",
                             "pause", "resume", "clock +86370 s", "clock -48 h", "screenshot \"out.png\"", "dump_save",
                             "call \"grant\"", "quit"}));
    const auto& steps = script->Steps();
    EXPECT_EQ(steps[2].frames, 10);    // a drag's default moves
    EXPECT_EQ(steps[5].seconds, 2);
    EXPECT_EQ(steps[6].seconds, 10);   // the default time-out
    // The list is indexed from 0 but steps are numbered from 1, so index 13 holds step 14.
    EXPECT_EQ(steps[13].number, 14);
    // A call keeps its whole JSON, which is how a command gets fields of its own; a tap or a pause
    // with a field it does not know is refused, as the cases below show.
    EXPECT_EQ(steps[13].json.Find("amount").AsInt(), 101);
}

struct BadScript {
    const char* text;
    const char* error;
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// The message is compared in full, so any change to the wording, or a second line, fails here.
TEST_P(BadScriptTest, IsRefusedWithOneLineNamingTheStep) {
    std::string error;
    EXPECT_EQ(app::Script::Parse(GetParam().text, error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

// Each text breaks one rule. The first is valid JSON but an object, not a list. A tap takes a
// button or a point, never both, and a quoted "24" is text, not a number. A time-out of 0 is
// refused because it has to be above 0. The last text is 32 characters long and its list is never
// closed, so the parser reports column 33, just past the end.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScriptTest,
    ::testing::Values(
        BadScript{R"({"do": "quit"})", "a script is a JSON list of steps"},
        BadScript{R"([{"do": "quit"}, 3])", "step 2 must be an object such as {\"do\": \"tap\", \"button\": \"Play\"}"},
        BadScript{R"([{"do": "jump"}])", "step 1: unknown action \"jump\" (one of tap, drag, wait, wait_until, pause, resume, clock, screenshot, dump_save, quit, call)"},
        BadScript{R"([{"button": "Play"}])", "step 1: needs \"do\" naming the action (one of tap, drag, wait, wait_until, pause, resume, clock, screenshot, dump_save, quit, call)"},
        BadScript{R"([{"do": "tap", "buton": "Play"}])", "step 1 (tap): unknown field \"buton\""},
        BadScript{R"([{"do": "tap", "button": "Play", "at": [1, 2]}])", "step 1 (tap): needs either \"button\" (a name or path) or \"at\" ([x, y])"},
        BadScript{R"([{"do": "tap", "button": ""}])", "step 1 (tap): \"button\" must be a non-empty text"},
        BadScript{R"([{"do": "tap", "at": [1]}])", "step 1 (tap): \"at\" must be [x, y] in screen pixels"},
        BadScript{R"([{"do": "drag", "from": [1, 2]}])", "step 1 (drag): needs \"to\""},
        BadScript{R"([{"do": "wait", "frames": 0.5}])", "step 1 (wait): \"frames\" must be a whole number of frames, 1 or more"},
        BadScript{R"([{"do": "wait", "seconds": -1}])", "step 1 (wait): \"seconds\" must be a number of seconds"},
        BadScript{R"([{"do": "wait", "frames": 2, "realtime": true}])", "step 1 (wait): \"realtime\" goes with \"seconds\""},
        BadScript{R"([{"do": "wait_until", "object": "A", "state": "visible"}])", "step 1 (wait_until): \"state\" must be \"exists\", \"active\" or \"interactable\""},
        BadScript{R"([{"do": "wait_until", "object": "A", "timeout": 0}])", "step 1 (wait_until): \"timeout\" must be a number of seconds above 0"},
        BadScript{R"([{"do": "clock"}])", "step 1 (clock): needs \"hours\" or \"seconds\" (or both)"},
        BadScript{R"([{"do": "clock", "hours": "24"}])", "step 1 (clock): \"hours\" must be a number"},
        BadScript{R"([{"do": "screenshot"}])", "step 1 (screenshot): needs \"path\""},
        BadScript{R"([{"do": "pause", "now": true}])", "step 1 (pause): unknown field \"now\""},
        BadScript{R"([{"do": "tap", "button": "Play"})", "line 1, column 33: syntax error while parsing array - unexpected end of input; expected ']'"}));

}  // namespace
}  // namespace e2e_tests
