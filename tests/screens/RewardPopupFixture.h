#pragma once
// Reward popup tests: a headless 540 × 960 engine with the screen kit, the currencies,
// their flying effect, tracking (recorded), the save store, advertising over the test ad
// network (its rewarded videos 1 s long) and the reward services booted in the game's
// order; a plain first screen "Home" with a coin counter for the coins to fly to, a test
// "Shop" page, and the reward popups' real scenes. Buttons are tapped through the input
// path, as a player would.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/GCurrency.h"
#include "framework/GMain.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

class GState;
namespace engine {
class Component;
class GameObject;
}

namespace screens_tests {

class RewardPopupFixture : public testing_support::EngineFixture {
public:
    // Every event tracked, by name, in order.
    static std::vector<std::string>& Tracked();

protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the popup over Home and waits until its enter animation is over.
    GState* Open(const std::string& sceneName);
    // Runs frames until no screen change or flight holds input and the coin counter
    // shows the stored value.
    void Settle();
    GState* Screen(const std::string& name) const;
    bool IsOpen(const std::string& name) const;
    // The first object of that name under root (shown or not).
    static engine::GameObject* Find(const engine::Component* root, const std::string& name);
    // Taps the middle of the named object under root (times taps in a row, each pressed
    // the frame after the last release); false when it is hidden.
    bool Tap(const engine::Component* root, const std::string& name, int times = 1);
    static GCurrency* Currency(const std::string& name);
    int CountTracked(const std::string& name) const;
    bool HasErrorLine(const std::string& part) const;
    // The app goes to the background (which saves) and the save file is read back.
    int SavedInt(const std::string& key);
    // Runs until the test network has a rewarded video ready; false when it never had.
    bool WaitForVideo();

    engine::ScriptedInput input;
    const engine::DateTime start_ = engine::Clock::UtcNow();
    std::vector<std::string> errors_;

private:
    std::unique_ptr<GMain> boot_;
    std::optional<testing_support::ScratchDataFolder> data_;
};

}  // namespace screens_tests
