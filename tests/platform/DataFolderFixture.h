/*
 * Gives each test a scratch root of its own, helpers for raw file contents and a list of the
 * errors logged while it runs; other log levels are dropped. The sink points at the fixture, so
 * TearDown must take it off before the fixture is destroyed, and a derived TearDown has to call
 * this one.
 */
#pragma once
// A fresh, not yet created data folder per test, and the log lines the test caused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/ScratchFolder.h"

namespace testing_support {

class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors_.emplace_back(text);
        });
    }
    void TearDown() override { engine::Log::SetSink({}); }

    std::string DataFile(const std::string& name) const { return scratch_.DataFile(name).string(); }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    bool ErrorMentions(const std::string& part) const {
        for (const auto& e : errors_) {
            if (e.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Must stay declared above root_, which is initialised from it, since members are built in
    // declaration order.
    ScratchDataFolder scratch_{"tw-store"};
    const std::string root_ = scratch_.Path().string();  // holds the data folder, root_/data
    std::vector<std::string> errors_;
};

}  // namespace testing_support
