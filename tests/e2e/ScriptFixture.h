#pragma once
// Scripted-player tests: the real game booted headless, with a small menu of buttons laid
// over it, and scripts run against it frame by frame. Taps are counted per button path
// ("Menu/Play"); the player's failure lines and screenshot requests are kept.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

class GButton;

namespace e2e_tests {

class ScriptFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the script until it ends (at most maxFrames); its state at the end.
    app::ScriptPlayer::State RunScript(std::string_view text, int maxFrames = 600);

    // A 160 × 80 button whose centre sits at pos from the middle of parent.
    GButton* AddButton(const char* name, engine::Transform* parent, engine::Vector2 pos);
    engine::Transform* AddCanvas(const char* name, int order);

    engine::Transform* menu = nullptr;  // a full-screen canvas, "Menu"
    engine::Transform* shop = nullptr;  // another, "Shop"
    std::map<std::string, int> clicks;
    std::vector<std::string> lines;  // what the player reported
    std::vector<std::string> screenshots;

private:
    std::optional<testing_support::ScratchDataFolder> data_;
};

}  // namespace e2e_tests
