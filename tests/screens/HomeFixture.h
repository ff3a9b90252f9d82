#pragma once
// Home-screen tests: a headless engine with the services the home stands on booted in the
// game's order, the game's currencies, the real "Home" scene, and five pages that are the
// screen kit's recording test screens (they write their calls to ui_tests::CallLog:
// "Team:Enter", "Package:SetData=3"). The app starts on a bare "Boot" screen, so every
// test enters the home through a fade.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GMain.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "ui/FlowFixture.h"
#include "ui/GState.h"

class Home;
class FooterElement;

namespace screens_tests {

using ui_tests::CallLog;
using ui_tests::RegisterTestScreen;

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
    std::optional<testing_support::ScratchDataFolder> data_;
};

}  // namespace screens_tests
