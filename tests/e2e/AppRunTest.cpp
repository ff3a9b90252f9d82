// Whole runs of the game as the command line starts them, on content a player or a
// modder could have changed: every run ends with a verdict and tears down cleanly.
#include "app/App.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/PixelBuffer.h"
#include "platform/Resources.h"
#include "platform/Screenshot.h"
#include "puzzle/PackageCatalogue.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The shipped content seen through links, so a test can swap one file for its own.
class ContentCopy {
public:
    explicit ContentCopy(const fs::path& root) : root_(root) { Mirror(engine::Resources::ContentRoot(), root_); }
    // Makes path a real folder, its entries links, down to the folder that holds a file.
    fs::path Own(const std::string& path) {
        fs::path at = root_;
        for (const auto& part : fs::path(path).parent_path()) {
            at /= part;
            if (!fs::is_symlink(at)) continue;
            fs::path target = fs::read_symlink(at);
            fs::remove(at);
            Mirror(target, at);
        }
        fs::path file = root_ / path;
        fs::create_directories(file.parent_path());
        fs::remove(file);
        return file;
    }
    const fs::path& Root() const { return root_; }

private:
    static void Mirror(const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) fs::create_symlink(fs::absolute(entry.path()), to / entry.path().filename());
    }
    fs::path root_;
};

class AppRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        shippedContent_ = engine::Resources::ContentRoot();
        puzzle::PackageCatalogue::ResetShared();
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) problems_.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        engine::Log::SetEnabled(true);
        engine::Resources::SetContentRoot(shippedContent_);
        puzzle::PackageCatalogue::ResetShared();
    }
    app::Options Headless(const std::string& level) const {
        app::Options o;
        o.headless = true;
        o.fixedStep = true;
        o.dataDir = (dir_ / "data").string();
        o.playLevel = level;
        return o;
    }
    // The run's status; what it printed goes to out.
    static int RunCapturing(const app::Options& options, std::string& out) {
        testing::internal::CaptureStdout();
        int status = app::Run(options);
        out = testing::internal::GetCapturedStdout();
        return status;
    }
    bool Problem(const std::string& part) const {
        for (const auto& p : problems_)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }

    testing_support::ScratchFolder scratch_{"tw-app"};
    const fs::path dir_ = scratch_.Path();
    std::string shippedContent_;
    std::vector<std::string> problems_;
};

// Before, the early return left the engine's objects to static destruction, where the
// event system outlived what it pointed at.
TEST_F(AppRunTest, AStartWhoseLevelCannotBeBuiltSaysSoAndTearsDown) {
    app::Options o = Headless("x/y");
    o.frames = 1;
    EXPECT_EQ(app::Run(o), 1);
    EXPECT_TRUE(Problem("x/y"));
}

TEST_F(AppRunTest, TheBotThatRunsOutOfFramesFailsTheRun) {
    app::Options o = Headless("Pack01/Level01");
    o.autoplay = true;
    o.frames = 3;
    std::string out;
    EXPECT_EQ(RunCapturing(o, out), 1);
    EXPECT_EQ(out, "failed Pack01/Level01 after 0 moves: ran out of frames\n");
}

TEST_F(AppRunTest, AnUnplayableLevelIsRefusedByNameAndTheBotFails) {
    ContentCopy content(dir_ / "content");
    std::ofstream(content.Own("Game/Catalogue.json")) << R"({"Packages":[{"m_Coin":0,"m_IsNew":false,"m_Name":"Broken",)"
                                                         R"("m_PackageDefinition":"Broken","m_Star":0,"m_Type":"Star"}]})";
    std::ofstream(content.Own("Game/Packages/Broken.json")) << R"({"Id":"broken","Levels":["Level01"]})";
    std::ofstream(content.Own("Game/Levels/Broken/Level01.json"))
        << R"({"Key":"b1","RandomSeed":1,"Width":3,"Height":2,"Blockcount":2,"Levels":[{"Array":[0,1]},{"Array":[1,2]}],"Index":[0,1]})";
    app::Options o = Headless("Broken/Level01");
    o.contentDir = content.Root().string();
    o.autoplay = true;
    o.frames = 600;
    std::string out;
    EXPECT_EQ(RunCapturing(o, out), 1);
    EXPECT_EQ(out, "failed Broken/Level01: the level does not load\n");
    EXPECT_TRUE(Problem("Game/Levels/Broken/Level01: field Levels[1].Array: cell 1 also belongs to piece 0"));
}

// A picture far larger than any screen: it loads smaller, and the board drawn from it,
// dragged and dropped by the bot, stays inside what the renderer can draw.
TEST_F(AppRunTest, ALevelWithAHugePictureIsPlayedToTheEnd) {
    ContentCopy content(dir_ / "content");
    engine::PixelBuffer huge(2897, 2897);
    for (int y = 0; y < huge.height; ++y)
        for (int x = 0; x < huge.width; ++x) huge.SetPixel(x, y, {90, 140, static_cast<uint8_t>(y), 255});
    ASSERT_TRUE(engine::Screenshot::SavePng(huge, content.Own("Game/Images/Pack01/Level01.png").string()));
    app::Options o = Headless("Pack01/Level01");
    o.contentDir = content.Root().string();
    o.autoplay = true;
    std::string out;
    EXPECT_EQ(RunCapturing(o, out), 0);
    EXPECT_EQ(out.rfind("cleared Pack01/Level01 in ", 0), 0u) << out;
    EXPECT_TRUE(Problem("scaled down to 2048 x 2048"));
}

}  // namespace
