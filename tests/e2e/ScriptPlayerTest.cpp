// The scripted player against the booted game: taps through the real input path, the
// refusals that stop a script, waits with time-outs, the clock, calls, pause and dump.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ScriptCommands.h"
#include "e2e/ScriptFixture.h"
#include "framework/GTimeFromEventHelper.h"
#include "platform/Clock.h"
#include "platform/EventHandlers.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"
#include "support/ScratchFolder.h"
#include "ui/GButton.h"
#include "ui/GInputBlocker.h"

namespace e2e_tests {
namespace {

using State = app::ScriptPlayer::State;

// Where a drag began and ended, as the event system reported them.
class DragProbe : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    // Keeps where the finger landed, not where the pointer is by the time the movement counts as a
    // drag.
    void OnBeginDrag(engine::PointerEventData& e) override { begin = e.pressPosition; }
    void OnDrag(engine::PointerEventData&) override { ++moves; }
    void OnEndDrag(engine::PointerEventData& e) override { end = e.position; }
    // A point off the screen, so a drag that was never delivered cannot match an expected
    // position.
    engine::Vector2 begin{-1, -1}, end{-1, -1};
    int moves = 0;
};

// A button that stops being interactable as soon as a finger lands on it.
class TurnOffOnDown : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // The press comes before the click, so by the release the button refuses it: the tap is
    // delivered but nothing is clicked.
    void OnPointerDown(engine::PointerEventData&) override { GetComponent<GButton>()->SetInteractable(false); }
};

class ScriptPlayerTest : public ScriptFixture {
protected:
    // Positions count from the middle of a 540 x 960 screen, that is from 270,480 with y upwards.
    // "Slippery" at 150,-350 therefore sits at 420,130, the point its refusal message names.
    // "Play" is made under both canvases, so a script has to give a path to say which one it
    // means.
    void SetUp() override {
        ScriptFixture::SetUp();
        AddButton("Play", menu, {-150, 300});
        AddButton("Hint", menu, {150, 300});  // at 420,780 on the screen
        AddButton("Locked", menu, {-150, 150})->SetInteractable(false);
        AddButton("Hidden", menu, {150, 150})->gameObject()->SetActive(false);
        engine::GameObject::CreateUI("Label", menu)->AddComponent<engine::Image>();
        AddButton("Covered", menu, {150, 0});
        AddButton("Later", menu, {-150, -150})->gameObject()->SetActive(false);
        AddButton("Play", shop, {0, -350});
        AddButton("Slippery", shop, {150, -350})->gameObject()->AddComponent<TurnOffOnDown>();

        // The popup's order of 200 puts it above the menu's 100, and the shield shares its centre
        // with "Covered", so a touch there meets the shield's image first.
        engine::GameObject* shield = engine::GameObject::CreateUI("Shield", AddCanvas("Popup", 200));
        static_cast<engine::RectTransform*>(shield->transform())->SetAnchoredPosition({150, 0});
        shield->AddComponent<engine::Image>();
    }
    // Sums over every path, so a click that landed on a wrong button is noticed too.
    int Clicks() const {
        int n = 0;
        for (const auto& [path, count] : clicks) n += count;
        return n;
    }
};

TEST_F(ScriptPlayerTest, TapsByNameAndByPathClickOnlyTheirButton) {
    EXPECT_EQ(RunScript(R"([{"do": "tap", "button": "Hint"}, {"do": "tap", "button": "Shop/Play"}])"), State::Done);
    // Comparing the whole map also proves that no other button was clicked: a stray click on
    // "Menu/Play" would add an entry.
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Menu/Hint", 1}, {"Shop/Play", 1}}));
    EXPECT_TRUE(lines.empty());
}

struct RefusalCase {
    const char* button;
    bool blockInput;
    const char* reason;
};

class RefusedTapTest : public ScriptPlayerTest, public ::testing::WithParamInterface<RefusalCase> {};

// The leading wait makes the tap step 2, which shows that the message counts steps from 1 and
// names the one that failed. The call after it must not run, so its command only raises a flag.
TEST_P(RefusedTapTest, NamesTheStepAndTheObjectAndStopsTheScript) {
    bool laterStepRan = false;
    // The command refers to a local variable, so it is good only during this test; the fixture's
    // TearDown clears the registered commands. An empty return means the command succeeded.
    app::ScriptCommands::Register("mark", [&](const engine::Json&) {
        laterStepRan = true;
        return std::string();
    });
    if (GetParam().blockInput) GInputBlocker::Block();
    std::string script = R"([{"do": "wait", "frames": 1}, {"do": "tap", "button": ")" + std::string(GetParam().button) +
                         R"("}, {"do": "call", "command": "mark"}])";
    EXPECT_EQ(RunScript(script), State::Failed);
    EXPECT_EQ(lines, std::vector<std::string>{"tilewright: script step 2 (tap \"" + std::string(GetParam().button) + "\"): " + GetParam().reason});
    EXPECT_FALSE(laterStepRan);
    EXPECT_EQ(Clicks(), 0);
}

// One row per reason for refusing a tap. "Menu/Play/Deeper" fails although "Menu/Play" exists, so
// a path has to match to its last part. "Hint" can be tapped in the other tests, so here only the
// input block stops it.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RefusedTapTest,
    ::testing::Values(RefusalCase{"Nothing", false, "no object \"Nothing\""},
                      RefusalCase{"Menu/Play/Deeper", false, "no object \"Menu/Play/Deeper\""},
                      RefusalCase{"Locked", false, "\"Locked\" is not interactable"},
                      RefusalCase{"Hidden", false, "\"Hidden\" is hidden"},
                      RefusalCase{"Label", false, "\"Label\" is not a button"},
                      RefusalCase{"Covered", false, "\"Covered\" is covered by \"Shield\""},
                      RefusalCase{"Hint", true, "input is blocked"},
                      RefusalCase{"Slippery", false, "the tap at 420,130 did not click \"Slippery\""}));

// The button turns active at 0.5 s. The first wait starts near 0 and gives up at 0.4 s, just too
// early; the second starts there with a time-out of 1 s, so the change falls inside it.
TEST_F(ScriptPlayerTest, WaitUntilGivesUpAtItsTimeOutAndPassesOnceTheButtonCanBeTapped) {
    engine::GameObject* later = menu->Find("Later")->gameObject();
    engine::Tweens::DelayedCall(0.5f, [later] { later->SetActive(true); });

    EXPECT_EQ(RunScript(R"([{"do": "wait_until", "object": "Later", "state": "active", "timeout": 0.4}])"), State::Failed);
    EXPECT_EQ(lines, std::vector<std::string>{"tilewright: script step 1 (wait_until \"Later\" active): still not so after 0.4 s: \"Later\" is hidden"});
    // The wait is checked once a frame, so it may end a frame or two away from the exact time.
    EXPECT_NEAR(engine::Time::UnscaledTime(), 0.4, 2 * kStep);

    // Reports pile up over the runs of one test, so the first failure is dropped before the second
    // run is judged.
    lines.clear();
    EXPECT_EQ(RunScript(R"([{"do": "wait_until", "object": "Menu/Later", "state": "interactable", "timeout": 1},
                            {"do": "tap", "button": "Later"}])"),
              State::Done);
    EXPECT_EQ(clicks["Menu/Later"], 1);
    EXPECT_TRUE(lines.empty());
}

// The event needs 24 hours. The first step moves the clock 23.9 h, which is not enough; 360 s more
// is 0.1 h and makes exactly 24, so the samples read false, then true. The clock is pinned, so the
// frames in between add nothing and the elapsed time can be compared for equality.
TEST_F(ScriptPlayerTest, TheClockStepMovesTheEventClockButNotTheFrameClock) {
    const engine::DateTime noon{std::chrono::seconds(1'772'366'400)};
    engine::Clock::Pin(noon);
    GTimeFromEventHelper::OnEventExecute("Event.Gift");
    std::vector<bool> ready;
    app::ScriptCommands::Register("sample", [&](const engine::Json&) {
        ready.push_back(GTimeFromEventHelper::MeetConditionToExecuteNextEvent("Event.Gift", 24));
        return std::string();
    });
    EXPECT_EQ(RunScript(R"([{"do": "wait", "frames": 1},
                            {"do": "clock", "hours": 23.9}, {"do": "call", "command": "sample"},
                            {"do": "clock", "seconds": 360}, {"do": "call", "command": "sample"}])"),
              State::Done);
    EXPECT_EQ(ready, (std::vector<bool>{false, true}));
    EXPECT_EQ(GTimeFromEventHelper::TimeFromEvent("Event.Gift"), std::chrono::hours(24));
    // A whole day went by on the event clock while the frames ran for less than a tenth of a
    // second.
    EXPECT_LT(engine::Time::UnscaledTime(), 0.1);
}

TEST_F(ScriptPlayerTest, ACallHandsTheCommandItsStepAndAnUnknownOrRefusingCommandStopsTheScript) {
    int granted = 0;
    // The command gets the step's own JSON, so it can read extra fields such as "amount" without
    // the player knowing them.
    app::ScriptCommands::Register("grant", [&](const engine::Json& step) {
        granted += step.Find("amount").AsInt();
        return std::string();
    });
    // A returned text that is not empty is the reason for refusing; it ends up after the step's
    // description in the report.
    app::ScriptCommands::Register("refuse", [](const engine::Json&) { return std::string("not today"); });
    EXPECT_EQ(RunScript(R"([{"do": "call", "command": "grant", "amount": 101}])"), State::Done);
    EXPECT_EQ(granted, 101);

    EXPECT_EQ(RunScript(R"([{"do": "call", "command": "refuse"}])"), State::Failed);
    EXPECT_EQ(RunScript(R"([{"do": "call", "command": "grow"}])"), State::Failed);
    EXPECT_EQ(lines, (std::vector<std::string>{"tilewright: script step 1 (call \"refuse\"): not today",
                                               "tilewright: script step 1 (call \"grow\"): no command \"grow\" is registered"}));
}

// The dump comes after the pause, so it shows what the pause wrote to disk. The preference set at
// the start has to appear in it unchanged.
TEST_F(ScriptPlayerTest, APauseSavesAndTheDumpShowsTheStoredFiles) {
    engine::Preferences::SetString("Event.Gift", "5250765650427387904");
    testing_support::ScratchFolder scratch;
    std::filesystem::path dump = scratch / "dump.json";
    std::string script = R"([{"do": "pause"}, {"do": "dump_save", "path": ")" + dump.string() +
                         R"("}, {"do": "resume"}, {"do": "screenshot", "path": "shot.png"}])";
    EXPECT_EQ(RunScript(script), State::Done);
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(dump);
    // The stored files as they are: the services' keys in order, the preferences after them,
    // where the special offer's first period starts with the game, at the clock's own time.
    std::string dumped = text.str();
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the dump without comparing the rest.
    EXPECT_EQ(dumped.rfind("{\"SyncData.kvd\":{\"Orvellis.Session.Total\":1,", 0), 0u) << dumped;
    EXPECT_NE(dumped.find("\"UserData.DailyQuest.States\":[0,0,0,0,0,0]"), std::string::npos) << dumped;
    // The leading brace closes the first file's object, which pins the order of the two files. The
    // text stops at the opening quote of the time, since that value depends on when the game
    // started.
    EXPECT_NE(dumped.find("},\"Preferences.kvd\":{\"Event.Gift\":\"5250765650427387904\","
                          "\"UserData.SpecialOffer.Index\":0,\"UserData.SpecialOffer.Time\":\""),
              std::string::npos)
        << dumped;
    // The fixture's hook only notes the path and reports success, so no image is written.
    EXPECT_EQ(screenshots, std::vector<std::string>{"shot.png"});
}

TEST_F(ScriptPlayerTest, TapsAndDragsAtPointsAreTouchesTheEventSystemDelivers) {
    engine::GameObject* pad = engine::GameObject::CreateUI("Pad", shop);
    static_cast<engine::RectTransform*>(pad->transform())->SetSizeDelta({400, 100});
    pad->AddComponent<engine::Image>();
    auto* probe = pad->AddComponent<DragProbe>();  // the pad spans 70..470 × 430..530 on the screen

    // The tap is at the middle of "Hint". The drag covers 340 pixels in 6 frames, about 57 a
    // frame, and stays on the pad throughout.
    EXPECT_EQ(RunScript(R"([{"do": "tap", "at": [420, 780]},
                            {"do": "drag", "from": [100, 480], "to": [440, 480], "frames": 6}])"),
              State::Done);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Menu/Hint", 1}}));
    EXPECT_EQ(probe->begin, (engine::Vector2{100, 480}));
    EXPECT_EQ(probe->end, (engine::Vector2{440, 480}));
    // Five rather than six leaves room for a movement that goes into starting the drag.
    EXPECT_GE(probe->moves, 5);

    // The width itself is already outside: on a 540-wide screen x has to stay below 540.
    EXPECT_EQ(RunScript(R"([{"do": "tap", "at": [540, 100]}])"), State::Failed);
    EXPECT_EQ(lines, std::vector<std::string>{"tilewright: script step 1 (tap at 540,100): 540,100 is off the 540 x 960 screen"});
}

}  // namespace
}  // namespace e2e_tests
