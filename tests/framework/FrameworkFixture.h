#pragma once
// A headless engine with a fresh data folder per test, the log captured, and every
// framework switch back at its default afterwards. Boot() runs a bootstrap's start-up;
// teardown destroys the engine's objects before the services, as the game does.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GMain.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace framework_tests {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class FrameworkFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs main's start-up; the fixture keeps it until teardown.
    template <class M = GMain>
    M* Boot() {
        auto boot = std::make_unique<M>();
        M* raw = boot.get();
        boot_ = std::move(boot);
        raw->StartService();
        return raw;
    }
    // The build settings' developer device list.
    void SetDeveloperDevices(std::vector<std::string> ids);
    // Destroys the engine objects and the bootstrap: the process ends.
    void Shutdown();

    std::filesystem::path DataFile(const std::string& name) const { return dataDir_ / name; }
    bool HasLine(const std::string& text) const;
    int CountLines(const std::string& text) const;

    std::filesystem::path dataDir_;  // the data folder, not made yet
    std::vector<LogLine> log_;

private:
    std::unique_ptr<GMain> boot_;
    std::optional<testing_support::ScratchDataFolder> data_;
};

}  // namespace framework_tests
