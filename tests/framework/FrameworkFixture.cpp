#include "framework/FrameworkFixture.h"

#include <algorithm>
#include <atomic>

#include "framework/ArrayExtension.h"
#include "framework/GBuildSettings.h"
#include "framework/GUtility.h"
#include "platform/Device.h"
#include "platform/Preferences.h"

namespace framework_tests {

void FrameworkFixture::SetUp() {
    EngineFixture::SetUp();
    static std::atomic<int> counter{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("tw-fw-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    engine::Device::SetDataFolder(dataDir_.string());
    engine::Preferences::Reload();
    GUtility::ResetUDID();
    GBuildSettings::SetCurrent({});
    ArrayExtension::Seed(7);
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { log_.push_back({level, std::string(text)}); });
}

void FrameworkFixture::TearDown() {
    Shutdown();
    engine::Log::SetSink({});
    engine::Log::SetEnabled(true);
    GBuildSettings::Unload();
    GUtility::ResetUDID();
    engine::Device::SetDataFolder("");
    engine::Preferences::Reload();
    std::filesystem::remove_all(dataDir_);
    EngineFixture::TearDown();
}

void FrameworkFixture::Shutdown() {
    engine::Engine::Reset();
    boot_.reset();
}

void FrameworkFixture::SetDeveloperDevices(std::vector<std::string> ids) {
    GBuildSettings settings;
    settings.CheatUserList = std::move(ids);
    GBuildSettings::SetCurrent(std::move(settings));
}

bool FrameworkFixture::HasLine(const std::string& text) const { return CountLines(text) > 0; }

int FrameworkFixture::CountLines(const std::string& text) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace framework_tests
