#pragma once
// The real game in a data folder of the test's own. The test boots it (Main::Start) when
// its files are in place; teardown ends the engine's objects, then the services, as the
// game's own end does.
#include <filesystem>
#include <optional>

#include "app/Main.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace e2e_tests {

class GameFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = data_.emplace("tw-game").Data();
    }
    void TearDown() override {
        engine::Engine::Reset();
        Main::Stop();
        engine::Log::SetEnabled(true);
        data_.reset();
        EngineFixture::TearDown();
    }

    std::optional<testing_support::ScratchDataFolder> data_;
    std::filesystem::path dir_;
};

}  // namespace e2e_tests
