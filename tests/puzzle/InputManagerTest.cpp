/*
 * Feeds scripted touches to an InputManager and compares the events it raises, in order, with
 * lists of short texts such as "down 100,100". The events are static, so the fixture subscribes
 * one recorder to each of the four in SetUp and removes them by id in TearDown. Events are raised
 * as frames run, so a touch has no effect until RunFrames is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "puzzle/InputManager.h"
#include "support/EngineFixture.h"

using namespace puzzle;
using engine::Vector2;
using engine::Vector3;

namespace {

class InputManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject::Create("Input")->AddComponent<InputManager>();
        auto record = [this](const char* what) {
            // Coordinates are cut to whole pixels, which keeps the expected texts short.
            return [this, what](Vector3 p, int) { events.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); };
        };
        ids[0] = InputManager::onMouseDown().Add(record("down"));
        ids[1] = InputManager::onMouseUp().Add(record("up"));
        ids[2] = InputManager::onMousePress().Add(record("press"));
        ids[3] = InputManager::onMouseDrag().Add(record("drag"));
    }
    void TearDown() override {
        // The recorders hold a pointer to this fixture, and the static events outlive it. One left
        // behind would write into a destroyed object in the next test.
        InputManager::onMouseDown().Remove(ids[0]);
        InputManager::onMouseUp().Remove(ids[1]);
        InputManager::onMousePress().Remove(ids[2]);
        InputManager::onMouseDrag().Remove(ids[3]);
        // Time scale is shared too: left at 0, it would silence the tests that follow.
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    // Moves the finger, runs one frame and returns only what that frame raised.
    std::vector<std::string> Step(Vector2 to) {
        events.clear();
        finger.Move(to);
        RunFrames(1);
        return events;
    }
    engine::ScriptedInput finger;
    std::vector<std::string> events;
    int ids[4] = {};
};

using Events = std::vector<std::string>;

// A drag begins once the finger is more than 20 px² from where it went down.
TEST_F(InputManagerTest, DragEventsWaitForTheThreshold) {
    finger.Press({100, 100});
    RunFrames(1);
    EXPECT_EQ(events, Events{"down 100,100"});
    // Press carries the position of the frame before, while drag carries the current one, so the
    // first move still reports 100,100.
    EXPECT_EQ(Step({103, 103}), Events{"press 100,100"});  // 18 px²
    EXPECT_EQ(Step({104, 102}), Events{"press 103,103"});  // exactly 20 px²
    EXPECT_EQ(Step({104, 103}), (Events{"press 104,102", "drag 104,103"}));
    // The finger is back within 2 px² of the start. The threshold only decides when a drag begins,
    // not whether it continues.
    EXPECT_EQ(Step({101, 101}), (Events{"press 104,103", "drag 101,101"}));  // once begun, it goes on
    events.clear();
    finger.Release({101, 101});
    RunFrames(1);
    EXPECT_EQ(events, Events{"up 101,101"});
}

TEST_F(InputManagerTest, ATapIsADownAndAnUp) {
    finger.Tap({40, 60});
    RunFrames(3);
    // The finger goes up without being held for a further frame, so no press event comes between
    // the two.
    EXPECT_EQ(events, (Events{"down 40,60", "up 40,60"}));
}

// The system takes a touch away (the window loses focus): it ends like a lifted finger,
// so the held piece is let go and the next touch is heard.
TEST_F(InputManagerTest, ACancelledTouchEndsAsAReleaseAndTheNextTouchIsHeard) {
    finger.Press({100, 100});
    RunFrames(1);
    finger.Cancel();
    RunFrames(1);
    // The release is reported at the last known position, as a cancelled touch brings none of its
    // own.
    EXPECT_EQ(events, (Events{"down 100,100", "up 100,100"}));
    events.clear();
    finger.Tap({40, 60});
    RunFrames(3);
    EXPECT_EQ(events, (Events{"down 40,60", "up 40,60"}));
}

TEST_F(InputManagerTest, NothingIsReadWhileTimeStands) {
    engine::Time::SetTimeScale(0);
    finger.Tap({40, 60});
    RunFrames(3);
    EXPECT_TRUE(events.empty());
}

}  // namespace
