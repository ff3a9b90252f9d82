// The game from the outside: the shipped binary plays the first level through a script
// (the bot clears it, the script taps claim and pauses) and what it saved and tracked is
// read from its data folder; killed with SIGKILL between the clear and the star's
// landing, its next launch finds as many stars as cleared levels. The bot plays the whole
// game from a fresh start through the first pack and five levels of the second (the
// home with its chest, reward and unlock popups, the main menu's play button between),
// says what it cleared and what it holds, and the save holds the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/ChildGame.h"
#include "platform/Device.h"
#include "platform/SaveFile.h"
#include "support/ScratchFolder.h"

namespace e2e_tests {
namespace {

constexpr const char* kClears = "UserData.Package.pack_first_steps.ClearCount";
// Analytics answers at once, so the events of a fast headless run are all written.
constexpr const char* kScenario = R"({"analytics": {"CheckDependencies": {"outcome": "success", "delay": 0}}})";
// The same, and an interstitial lasts half a second.
constexpr const char* kWholeGameScenario = R"({"analytics": {"CheckDependencies": {"outcome": "success", "delay": 0}},
    "ads": {"ShowInterstitial": {"outcome": "success", "delay": 0.5}}})";

class GameProcessTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Device::SetDataFolder(""); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Args(const std::string& script) {
        return {"--headless", "--fixed-step", "--data-dir", (dir_ / "data").string(), "--play-level", "Pack01/Level01",
                "--script", script, "--scenario", Write("scenario.json", kScenario)};
    }
    int Stored(const std::string& key) {
        engine::Device::SetDataFolder((dir_ / "data").string());
        save_.Load();
        return save_.GetInt(key, -1);
    }

    testing_support::ScratchFolder scratch_{"tw-game-process"};
    const std::filesystem::path& dir_ = scratch_.Path();
    engine::SaveFile save_{"SyncData.kvd"};
};

TEST_F(GameProcessTest, AScriptedClearAndClaimIsSavedAndTracked) {
    std::string play = Write("play.json", R"([{"do": "wait", "seconds": 0.5},
        {"do": "call", "command": "solve"},
        {"do": "wait_until", "object": "Claim", "state": "interactable", "timeout": 60},
        {"do": "tap", "button": "Claim"},
        {"do": "wait_until", "object": "Next", "state": "interactable", "timeout": 10},
        {"do": "pause"}, {"do": "dump_save"}])");
    ChildGame game(Args(play), dir_ / "play.err");
    ASSERT_TRUE(game.WaitForLine("cleared Pack01/Level01 in", 120)) << Read(dir_ / "play.err");
    ASSERT_EQ(game.Wait(), 0) << Read(dir_ / "play.err");
    EXPECT_EQ(Stored(kClears), 1);
    EXPECT_EQ(Stored("Orvellis.Currency.Star"), 1);
    EXPECT_EQ(Stored("Orvellis.Currency.Coin"), 4);
    EXPECT_EQ(Stored("UserData.Game.RewardCount"), 1);
    std::string events = Read(dir_ / "data" / "analytics.jsonl");
    EXPECT_NE(events.find(R"("event":"completeLevel","user_id")"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("parameters":{"name":"First Steps","levelIndex":0})"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("event":"lessThan1Minute")"), std::string::npos) << events;
}

TEST_F(GameProcessTest, AKillBeforeTheStarLandsLeavesAsManyStarsAsClearedLevels) {
    // The star counter comes up with the clear, before the star flies: a save then and a
    // kill right after are all that reach the next launch.
    std::string play = Write("play.json", R"([{"do": "wait", "seconds": 0.5},
        {"do": "call", "command": "solve"},
        {"do": "wait_until", "object": "StarCounter", "state": "active", "timeout": 60},
        {"do": "pause"}, {"do": "dump_save"}, {"do": "wait", "seconds": 60}])");
    {
        ChildGame game(Args(play), dir_ / "play.err");
        ASSERT_TRUE(game.WaitForLine("\"SyncData.kvd\"", 120)) << Read(dir_ / "play.err");
        ASSERT_TRUE(game.Kill());
    }
    EXPECT_EQ(Stored(kClears), 1);
    EXPECT_EQ(Stored("Orvellis.Currency.Star"), 1);

    std::string relaunch = Write("relaunch.json", R"([{"do": "wait", "frames": 10}, {"do": "pause"}])");
    ChildGame again(Args(relaunch), dir_ / "relaunch.err");
    ASSERT_EQ(again.Wait(), 0) << Read(dir_ / "relaunch.err");
    EXPECT_EQ(Stored("Orvellis.Currency.Star"), Stored(kClears));
}

TEST_F(GameProcessTest, TheBotPlaysTheFirstPackAndFiveLevelsOfTheSecondFromAFreshStart) {
    // A small window: the software raster costs most of a headless frame.
    ChildGame game({"--headless", "--fixed-step", "--window", "270x480", "--data-dir", (dir_ / "data").string(),
                    "--autoplay-levels", "15", "--scenario", Write("whole.json", kWholeGameScenario)},
                   dir_ / "play.err");
    std::vector<std::string> lines = game.ReadLines(540);
    ASSERT_EQ(game.Wait(), 0) << Read(dir_ / "play.err");

    std::vector<std::string> cleared, expected;
    for (int level = 1; level <= 15; ++level) {
        char label[32];
        std::snprintf(label, sizeof label, "Pack%02d/Level%02d", level <= 10 ? 1 : 2, level <= 10 ? level : level - 10);
        expected.emplace_back(label);
    }
    int coins = -1, stars = -1, played = -1;
    for (const std::string& line : lines) {
        char label[32];
        if (std::sscanf(line.c_str(), "cleared %31s in", label) == 1) cleared.emplace_back(label);
        std::sscanf(line.c_str(), "played %d levels, %d coins, %d stars", &played, &coins, &stars);
    }
    EXPECT_EQ(cleared, expected);
    ASSERT_EQ(played, 15) << "no summary line";
    EXPECT_EQ(stars, 15);
    EXPECT_GT(coins, 15 * 4);  // every level's claim, the first pack's chest and reward on top

    EXPECT_EQ(Stored("Orvellis.Currency.Star"), stars);
    EXPECT_EQ(Stored("Orvellis.Currency.Coin"), coins);
    EXPECT_EQ(Stored("UserData.Package.pack_first_steps.ClearCount"), 10);
    EXPECT_EQ(Stored("UserData.Package.pack_mountain_dusk.ClearCount"), 5);
}

}  // namespace
}  // namespace e2e_tests
