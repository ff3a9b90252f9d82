/*
 * Checks who gets to see information lines in the log, and where the list of developer devices
 * comes from. The device list has to be set before the launch, because the switch is decided
 * during start-up. LaunchAndSave then produces both kinds of line, a save's information lines and
 * one error, and the tests look at what arrived in log_. The remaining tests load settings files
 * directly, without booting.
 */
#include "framework/GCheat.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/FrameworkFixture.h"
#include "framework/GBuildSettings.h"
#include "framework/GSaveGameManager.h"
#include "framework/GUtility.h"
#include "platform/Engine.h"

namespace framework_tests {
namespace {

// Something that writes log lines after the switch decided: the save store's first save.
class GCheatTest : public FrameworkFixture {
protected:
    void LaunchAndSave() {
        Boot();
        RunFrames(1);
        // A direct write marks the store as changed. Without it the pause below would have nothing
        // to save.
        GSaveGameManager::Instance()->SyncSave()->Save("UserData.Test.X", int32_t{1});
        engine::Engine::SendApplicationPause(true);
        engine::Log::Error("a failure after start-up");
    }
};

// The chatter stops after the identifier; a failure still reaches the player.
TEST_F(GCheatTest, OnAPlayersDeviceTheIdentifierIsTheLastInformationLineButErrorsStillShow) {
    SetDeveloperDevices({"0123456789abcdef0123456789abcdef"});
    LaunchAndSave();
    EXPECT_FALSE(GCheat::Instance()->Enabled());
    std::vector<std::string> chatter;
    for (const LogLine& line : log_)
        if (line.level == engine::LogLevel::Info) chatter.push_back(line.text);
    ASSERT_FALSE(chatter.empty());
    // The save came after this line, so finding the identifier last shows that the save's own
    // lines were held back.
    EXPECT_EQ(chatter.back(), "GCheat - id:" + GUtility::GetUDID());
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.back().level, engine::LogLevel::Error);
    EXPECT_EQ(log_.back().text, "a failure after start-up");
}

TEST_F(GCheatTest, OnADeveloperDeviceTheSwitchIsOnBeforeTheStoreLoadsSoItsFirstSaveIsLogged) {
    SetDeveloperDevices({"other", GUtility::GetUDID()});
    LaunchAndSave();
    EXPECT_TRUE(GCheat::Instance()->Enabled());
    EXPECT_TRUE(HasLine("GCheat - id:" + GUtility::GetUDID() + ", alwaysEnabled: False"));
    EXPECT_TRUE(HasLine("GSaveGameManager - SaveGame Start\n\tisIntervalSave:False"));
    EXPECT_TRUE(HasLine("GSaveGameManager - SaveGame End\n\tdataChanged: True"));
    EXPECT_TRUE(HasLine("a failure after start-up"));
}

TEST_F(GCheatTest, TheDeveloperListComesFromTheBuildSettingsFile) {
    auto path = DataFile("build.json");
    std::filesystem::create_directories(dataDir_);
    // The number 7 is not text and is dropped, while its neighbours keep their order. The
    // temporary stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(path) << R"({"CheatUserList": ["aa", 7, "bb"], "SupportMail": "help@example.test"})";
    std::string error;
    auto settings = GBuildSettings::LoadFile(path.string(), &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->CheatUserList, (std::vector<std::string>{"aa", "bb"}));
    EXPECT_EQ(settings->SupportMail, "help@example.test");
}

TEST_F(GCheatTest, ABrokenSettingsFileIsReportedAndGivesNoDeveloperDevices) {
    auto path = DataFile("build.json");
    std::filesystem::create_directories(dataDir_);
    // The first text is cut off and does not parse. The second is valid JSON, but an array where
    // an object is needed.
    for (const char* text : {"{\"CheatUserList\": [", "[1, 2]"}) {
        std::ofstream(path) << text;
        std::string error;
        EXPECT_FALSE(GBuildSettings::LoadFile(path.string(), &error)) << text;
        EXPECT_NE(error.find("build.json"), std::string::npos) << error;
    }
}

TEST_F(GCheatTest, TheShippedSettingsListThreeDeveloperDevices) {
    // SetUp made empty settings current. Dropping them makes Current() fetch the shipped ones.
    GBuildSettings::Unload();
    const auto& list = GBuildSettings::Current().CheatUserList;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].size(), 32u);
    EXPECT_EQ(list[1].size(), 32u);
    EXPECT_EQ(list[2].size(), 36u);
}

}  // namespace
}  // namespace framework_tests
