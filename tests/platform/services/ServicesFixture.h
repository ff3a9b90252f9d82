#pragma once
// The outside services' stand-ins on a headless engine at the fixed step, with a data
// folder of the test's own and the error lines the test caused (answers log on the worker).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace services_tests {

class ServicesFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = data_.emplace("tw-services").Data();
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            if (level == engine::LogLevel::Error) errors_.emplace_back(text);
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();  // ends the stand-ins before the folder goes
        engine::Log::SetSink({});
        data_.reset();
    }

    void Script(const std::string& scenario) {
        std::string error;
        ASSERT_TRUE(engine::Services::UseScenario(scenario, &error)) << error;
    }
    std::filesystem::path DataFile(const std::string& name) const { return dir_ / name; }
    void WriteDataFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir_);
        std::ofstream(DataFile(name), std::ios::binary) << text;
    }
    std::vector<std::string> ReadLines(const std::string& name) const {
        std::ifstream in(DataFile(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::vector<std::string> Errors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }

    std::optional<testing_support::ScratchDataFolder> data_;
    std::filesystem::path dir_;

private:
    std::mutex mutex_;
    std::vector<std::string> errors_;
};

}  // namespace services_tests
