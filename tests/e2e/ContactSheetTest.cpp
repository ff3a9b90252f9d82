// The shipped binary's --contact-sheet: from a fresh data folder a screenshot of every
// scene of the scene list (the home through its pages) and of a cleared level's reward
// panel, in the list's order, and the README's three pictures at half size; a data
// folder that holds a save is refused, so a player's own game is never shown or touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/SceneList.h"
#include "e2e/ChildGame.h"
#include "framework/GameDefine.h"
#include "platform/PixelBuffer.h"
#include "platform/Screenshot.h"
#include "support/ScratchFolder.h"

namespace e2e_tests {
namespace {

namespace fs = std::filesystem;

class ContactSheetTest : public ::testing::Test {
protected:
    std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Tile names in file order, without their numbers.
    std::vector<std::string> Tiles() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir_ / "sheet"))
            if (e.path().extension() == ".png") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<std::string> names;
        for (const fs::path& f : files) names.push_back(f.stem().string().substr(3));
        return names;
    }
    std::vector<std::string> Args() const {
        return {"--headless", "--fixed-step", "--window", "270x480", "--data-dir", (dir_ / "data").string(),
                "--contact-sheet", (dir_ / "sheet").string()};
    }

    testing_support::ScratchFolder scratch_{"tw-contact-sheet"};
    const fs::path& dir_ = scratch_.Path();
};

TEST_F(ContactSheetTest, EveryScreenOfTheSceneListIsTakenInItsOrderWithTheReadmePictures) {
    ChildGame game(Args(), dir_ / "sheet.err");
    ASSERT_TRUE(game.WaitForLine("contact sheet: ", 300)) << Read(dir_ / "sheet.err");
    ASSERT_EQ(game.Wait(), 0) << Read(dir_ / "sheet.err");

    std::vector<std::string> tiles = Tiles();
    EXPECT_EQ(tiles.front(), GameDefine::SCENE_NAME_SPLASH);
    EXPECT_EQ(tiles[1], GameDefine::SCENE_NAME_GAME);
    EXPECT_EQ(tiles[2], "Game, reward panel");
    // Every scene but the home itself, which shows in each of its pages.
    std::vector<std::string> scenes = app::SceneOrder();
    scenes.erase(std::find(scenes.begin(), scenes.end(), GameDefine::SCENE_NAME_HOME));
    EXPECT_EQ(tiles.size(), scenes.size() + 1);
    for (const std::string& scene : scenes) EXPECT_NE(std::find(tiles.begin(), tiles.end(), scene), tiles.end()) << scene;
    // The popups follow in the list's order.
    auto at = [&tiles](const char* name) { return std::find(tiles.begin(), tiles.end(), name) - tiles.begin(); };
    EXPECT_LT(at(GameDefine::SCENE_NAME_BUY_PACKAGE), at(GameDefine::SCENE_NAME_PACKAGE_REWARD));
    EXPECT_LT(at(GameDefine::SCENE_NAME_PIGGY_BANK), at(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE));

    for (const char* picture : {"home.png", "level.png", "packs.png"}) {
        engine::PixelBuffer pixels;
        ASSERT_TRUE(engine::Screenshot::LoadImage((dir_ / "sheet" / "readme" / picture).string(), pixels)) << picture;
        EXPECT_EQ(pixels.width, 135) << picture;
        EXPECT_EQ(pixels.height, 240) << picture;
    }
}

TEST_F(ContactSheetTest, ADataFolderWithASaveIsRefused) {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "SyncData.kvd") << "a player's game";
    ChildGame game(Args(), dir_ / "sheet.err");
    EXPECT_EQ(game.Wait(), 1);
    EXPECT_NE(Read(dir_ / "sheet.err").find("--contact-sheet needs a fresh --data-dir"), std::string::npos)
        << Read(dir_ / "sheet.err");
    EXPECT_EQ(Read(dir_ / "data" / "SyncData.kvd"), "a player's game");
    EXPECT_FALSE(fs::exists(dir_ / "sheet"));
}

}  // namespace
}  // namespace e2e_tests
