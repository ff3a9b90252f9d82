#pragma once
// Screen-kit tests: a headless engine with the screen services booted as the game boots
// them, small test screens registered as scenes, and a shared log that the test screens
// write their calls to ("Popup:Enter", "Popup:SetData=2").
#include <optional>
#include <string>
#include <vector>

#include "framework/GMain.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "ui/GPopupData.h"
#include "ui/GState.h"

namespace ui_tests {

std::vector<std::string>& CallLog();

// How a test screen is built.
struct ScreenSetup {
    bool cache = true;
    std::vector<std::string> dependencies{};
    bool separate = false;
    bool selfOrder = false;
    bool popup = false;  // offers "IEEnter" / "IEHide" and has a content panel with a group
    bool hasPopupData = false;
    GPopupData::ShieldSettings useShield{};
    GPopupData::AnimationSettings enterAnimation{};
};

// Writes its calls to CallLog; takes an int as data.
class TestScreen : public GStateData<int> {
public:
    explicit TestScreen(ScreenSetup setup) : setup_(std::move(setup)) {}
    bool IsCache() const override { return setup_.cache; }
    std::vector<std::string> GetDependencyStateList() const override { return setup_.dependencies; }
    void SetData(const std::any& data) override;
    void Enter() override;
    void Back() override;
    void Deactive() override;
    int field = 0;  // survives parking

protected:
    void InitializeView() override;

private:
    void Record(const std::string& what);
    ScreenSetup setup_;
};

// Registers the scene `name` holding one test screen; counts how often it was built.
void RegisterTestScreen(const std::string& name, ScreenSetup setup = {});
int BuildCount(const std::string& name);

class FlowFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "Home" as the app's first screen and waits until it is entered.
    void StartWithHome();
    // Runs frames until no screen change holds input.
    void Settle();
    GState* Screen(const std::string& name) const;
    int Order(const std::string& name) const;
    bool HasErrorLine(const std::string& part) const;

    engine::ScriptedInput input;
    std::vector<std::string> errors_;

private:
    std::unique_ptr<GMain> boot_;
    std::optional<testing_support::ScratchDataFolder> data_;
};

}  // namespace ui_tests
