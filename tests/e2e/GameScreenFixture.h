#pragma once
// The game screen as the booted game shows it: Main started headless on a data folder of
// the test's own (dir_), the shipped packs, levels opened through the flow as the pack page and
// the next button open them, and the bot playing through touches. "Home" and "Shop" are
// small recording screens here, so a test sees where the game sends the player and with
// what; the events the game tracks are kept.
#include <any>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e/GameFixture.h"
#include "framework/GTrackingManager.h"
#include "platform/Input.h"
#include "support/RecordingAnalytic.h"

namespace puzzle {
class Game;
}
class GCurrency;
class GButton;

namespace e2e_tests {

// Every event with its parameters as "key=value" pairs joined by ", ".
struct TrackedEvent {
    std::string name;
    std::string parameters;
};

class GameScreenFixture : public GameFixture {
protected:
    GameScreenFixture();
    ~GameScreenFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Fades to the level and waits until it can be played; null when it never could.
    puzzle::Game* Open(int packageIndex, int levelIndex);
    // The game screen loaded now, if any.
    static puzzle::Game* Shown();
    // The bot clears the shown level; true once the reward panel waits for a claim.
    bool Solve();
    // The button of that object name on the game screen, or null.
    static GButton* Button(const std::string& name);
    // Taps the middle of a shown button through the input path and lets the tap land.
    void Tap(GButton* button);
    // Runs frames until no screen change, hint or flight holds input.
    bool Settle(int maxFrames = 600);
    // Taps claim and waits for the end panel to take touches.
    bool ClaimAndWaitForEnd();
    // Writes the frame as the game would show it at 540 x 960 to file in the build folder,
    // for a look.
    static void SaveFrame(const char* file);

    static GCurrency* Currency(const char* name);
    static int Saved(const std::string& key, int defaultValue = 0);
    // The events tracked with this name, in order.
    std::vector<TrackedEvent> Events(const std::string& name) const;

    // The data the recording screen of that name was last entered with; empty before.
    static const std::any& EnteredWith(const std::string& sceneName);
    static int Entries(const std::string& sceneName);

    engine::ScriptedInput input;

private:
    void Boot();
    std::vector<TrackedEvent> events_;
    std::unique_ptr<testing_support::RecordingAnalytic> recorder_;
};

}  // namespace e2e_tests
