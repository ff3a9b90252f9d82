// The log's switch and its file: a player's device hears no chatter but every warning
// and error, on the terminal and in the file a player can send us.
#include "platform/Log.h"

#include <gtest/gtest.h>

#include "platform/DataFolderFixture.h"

namespace {

class LogTest : public testing_support::DataFolderFixture {
protected:
    void TearDown() override {
        engine::Log::OpenFile("");
        // The switch is static and outlasts the test; left off, it would silence the Info lines of
        // the tests that follow.
        engine::Log::SetEnabled(true);
        DataFolderFixture::TearDown();
    }
    std::string Path() const { return root_ + "/run.log"; }
};

TEST_F(LogTest, WithTheChatterOffWarningsAndErrorsStillReachTheSinkAndTheFile) {
    std::vector<std::string> heard;
    // The sink gets only a view of the text, so each line is copied into a string of its own.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { heard.emplace_back(text); });
    ASSERT_TRUE(engine::Log::OpenFile(Path()));
    engine::Log::Info("chatter before");
    engine::Log::SetEnabled(false);
    engine::Log::Info("chatter after");
    engine::Log::Warning("a warning");
    engine::Log::Error("an error");
    EXPECT_EQ(heard, (std::vector<std::string>{"chatter before", "a warning", "an error"}));
    // The sink heard the bare text because it is given the level separately. The file has no such
    // channel, so warnings and errors carry their level as a prefix there.
    EXPECT_EQ(ReadBytes(Path()), "chatter before\nwarning: a warning\nerror: an error\n");
}

TEST_F(LogTest, ANewFileKeepsTheLastRunsLinesAsItsPreviousCopy) {
    // Takes the place of the sink set before, so that the deliberate errors below go to the file
    // alone.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    ASSERT_TRUE(engine::Log::OpenFile(Path()));
    engine::Log::Error("first run");
    // Opening the same path again moves the lines already there to the ".1" copy and starts an
    // empty file.
    ASSERT_TRUE(engine::Log::OpenFile(Path()));
    engine::Log::Error("second run");
    EXPECT_EQ(ReadBytes(Path()), "error: second run\n");
    EXPECT_EQ(ReadBytes(Path() + ".1"), "error: first run\n");
    // Folders on the way to the file are not created; the call reports failure instead.
    EXPECT_FALSE(engine::Log::OpenFile(root_ + "/no/such/folder/run.log"));
}

}  // namespace
