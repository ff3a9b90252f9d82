/*
 * Gives each framework test a known start and undoes it in reverse. Services run between Boot and
 * Shutdown, and their log lines collect in log_ for the tests to query.
 */
#include "framework/FrameworkFixture.h"

#include <algorithm>

#include "framework/ArrayExtension.h"
#include "framework/GBuildSettings.h"
#include "framework/GUtility.h"

namespace framework_tests {

void FrameworkFixture::SetUp() {
    EngineFixture::SetUp();
    dataDir_ = data_.emplace("tw-fw").Data();
    GUtility::ResetUDID();
    GBuildSettings::SetCurrent({});
    ArrayExtension::Seed(7);
    engine::Log::SetEnabled(true);
    // Installed last, so log_ starts with the test's own lines. The sink captures this, so it must
    // be removed before the fixture dies.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { log_.push_back({level, std::string(text)}); });
}

void FrameworkFixture::TearDown() {
    // Comes before the sink, settings and data folder go, so destructors still find them and their
    // log lines are still captured.
    Shutdown();
    engine::Log::SetSink({});
    engine::Log::SetEnabled(true);
    GBuildSettings::Unload();
    GUtility::ResetUDID();
    data_.reset();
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
