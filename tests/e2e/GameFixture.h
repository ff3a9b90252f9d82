#pragma once
// The real game in a data folder of the test's own. The test boots it (Main::Start) when
// its files are in place; teardown ends the engine's objects, then the services, as the
// game's own end does.
#include <filesystem>

#include "app/Main.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/EngineFixture.h"
#include "support/TempPath.h"

namespace e2e_tests {

class GameFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = testing_support::TempPath("tw-game");
        std::filesystem::remove_all(dir_);
        engine::Device::SetDataFolder(dir_.string());
        engine::Preferences::Reload();
    }
    void TearDown() override {
        engine::Engine::Reset();
        Main::Stop();
        engine::Log::SetEnabled(true);
        engine::Device::SetDataFolder("");
        std::filesystem::remove_all(dir_);
        EngineFixture::TearDown();
    }

    std::filesystem::path dir_;
};

}  // namespace e2e_tests
