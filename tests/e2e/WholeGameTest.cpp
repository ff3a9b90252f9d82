// The whole game played by the bot from a fresh data folder, through the shipped binary:
// the splash, the first pack on the game screen, the home with its chest, reward and
// unlock popups, the main menu's play button, five levels of the second pack. It says
// what it cleared and what it holds at the end, and the save holds the same.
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

// Analytics answers at once; an interstitial lasts half a second.
constexpr const char* kScenario = R"({"analytics": {"CheckDependencies": {"outcome": "success", "delay": 0}},
    "ads": {"ShowInterstitial": {"outcome": "success", "delay": 0.5}}})";

class WholeGameTest : public ::testing::Test {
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
    int Stored(const std::string& key) {
        engine::Device::SetDataFolder((dir_ / "data").string());
        save_.Load();
        return save_.GetInt(key, -1);
    }

    testing_support::ScratchFolder scratch_{"tw-whole-game"};
    const std::filesystem::path& dir_ = scratch_.Path();
    engine::SaveFile save_{"SyncData.kvd"};
};

TEST_F(WholeGameTest, TheBotPlaysTheFirstPackAndFiveLevelsOfTheSecondFromAFreshStart) {
    // A small window: the software raster costs most of a headless frame.
    ChildGame game({"--headless", "--fixed-step", "--window", "270x480", "--data-dir", (dir_ / "data").string(), "--autoplay-levels", "15",
                    "--scenario", Write("scenario.json", kScenario)},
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
