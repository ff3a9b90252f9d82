#pragma once
// Home-screen tests: a headless engine with the services the home stands on booted in the
// game's order, the game's currencies, the real "Home" scene, and five recording pages
// (plain screens that write their calls to CallLog: "Team:Enter", "Package:SetData=3").
// The app starts on a bare "Boot" screen, so every test enters the home through a fade.
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/GMain.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"
#include "ui/GState.h"

class Home;
class FooterElement;

namespace screens_tests {

std::vector<std::string>& CallLog();

// A page or popup that records what the flow and the home do to it; its data is an int.
class RecordingScreen : public GStateData<int> {
public:
    void SetData(const std::any& data) override;
    void Enter() override;
    void Active() override;
    void Deactive() override;

private:
    void Record(const std::string& what);
};

// Registers the scene `name` holding one recording screen on a full-screen canvas.
void RegisterRecordingScreen(const std::string& name);

class HomeFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots the services and opens the bare first screen.
    void Boot();
    // Fades to "Home" (with data when given) and waits until the change is over.
    void EnterHome(std::any data = {});
    // Runs frames until no screen change holds input.
    void Settle();
    void SaveInt(const std::string& key, int value);

    Home* home() const;
    GState* Screen(const std::string& name) const;
    FooterElement* Tab(int index) const;
    // Taps the middle of a shown interface object.
    void Tap(const engine::GameObject* go);

    engine::ScriptedInput input;
    std::vector<std::string> errors_;

private:
    std::unique_ptr<GMain> boot_;
    std::filesystem::path dataDir_;
};

}  // namespace screens_tests
