// The game's start-up as a launch runs it: the splash on the first scene, its minimum
// wait, the preload of every screen, the wait for the remote configuration, the one-time
// repair of pack progress, and where the player goes next. The game screen is a probe
// here that keeps the argument it was entered with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SceneList.h"
#include "framework/GSaveGameManager.h"
#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "monetisation/GAdvertisement.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "puzzle/GameData.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/ScreenLayout.h"
#include "screens/Splash.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "ui/GFlow.h"
#include "ui/GSceneChanger.h"
#include "ui/GState.h"

namespace {

// The fetch of the remote configuration never answers, so the splash can only leave through its
// own time limit.
constexpr const char* kHangingFetch = R"({"remote_config": {"Fetch": {"outcome": "hang"}}})";

// The results are static because a scene builder creates the probe and the tests hold no pointer
// to it. SetUp has to clear them, or one test would see the entry of the one before.
class GameProbe : public GStateData<puzzle::GameData> {
public:
    static inline std::optional<puzzle::GameData> entered;
    static inline double enteredAt = -1;
    bool IsCache() const override { return false; }
    void Enter() override {
        // The base class goes first, and the argument is copied, so it can still be read after the
        // probe is gone.
        GStateData<puzzle::GameData>::Enter();
        entered = Data();
        enteredAt = engine::Time::UnscaledTime();
    }
};

// A screen whose preparation never ends.
class StuckScreen : public GState {
public:
    bool HasOwnPrepare() const override { return true; }
    // The condition is never true, so whoever waits for this screen needs a time-out of its own.
    engine::Sequence IEOwnPrepare() override { co_await engine::WaitUntil([] { return false; }); }
};

class StartUpTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = data_.emplace("tw-startup").Path();
        engine::Screen::SetSize(540, 960);
        // The catalogue is shared by the whole process, so it is dropped before and after each
        // test; otherwise the empty one made below would leak into the next.
        puzzle::PackageCatalogue::ResetShared();
        GameProbe::entered.reset();
        GameProbe::enteredAt = -1;
        engine::Log::SetEnabled(true);
        // The sink writes into this fixture's lists, so TearDown has to remove it before they go.
        // Errors are kept in both lists.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines_.push_back(std::string(text));
            if (level == engine::LogLevel::Error) errors_.emplace_back(text);
        });
    }
    void TearDown() override {
        // The engine and the game stop while the sink and the data folder are still there, so late
        // log lines and writes have somewhere to go.
        engine::Engine::Reset();
        Main::Stop();
        engine::Log::SetSink({});
        puzzle::PackageCatalogue::ResetShared();
        data_.reset();
        EngineFixture::TearDown();
    }
    // Boots the game as a launch does; the scenario scripts the outside services.
    void Boot(const char* scenario = "{}") {
        std::string error;
        // The scenario is set before the game starts, so the services answer by it from the first
        // request.
        ASSERT_TRUE(engine::Services::UseScenario(scenario, &error)) << error;
        Main::Start();
        engine::Log::SetEnabled(true);  // the developer switch turned the chatter off
        // Entering the game scene builds only the probe, so no level is laid out and just the
        // argument is recorded.
        engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_GAME, [](engine::Scene&) {
            screens::BuildScreenRoot(GameDefine::SCENE_NAME_GAME)->AddComponent<GameProbe>();
        });
        app::SetSceneList();
    }
    void Launch() {
        // Progress has to be set between Boot and Launch, because the splash starts here. The
        // durations in the tests count from this moment.
        ASSERT_TRUE(app::LoadFirstScene());
        start_ = Now();
    }
    // Runs until the player is on the game screen or home (at most 40 s); the seconds it took.
    double RunPastTheSplash() {
        RunUntil([] {
            GFlow* flow = GFlow::Instance();
            GState* home = flow->GetScene(GameDefine::SCENE_NAME_HOME);
            return GameProbe::entered || (home && home->IsActive());
        }, 40 * 60);
        // The probe notes its own time on entering, while for the home the current time is taken.
        // A run that times out also returns its seconds, so callers have to check where the player
        // ended up.
        return GameProbe::entered ? GameProbe::enteredAt - start_ : Now() - start_;
    }
    bool SplashShown() const {
        GState* splash = GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_SPLASH);
        return splash && splash->IsActive();
    }
    // The place of the first log line that matches exactly, or -1 if there is none; tests compare
    // two places to prove an order.
    int Position(const std::string& line) const {
        auto it = std::find(lines_.begin(), lines_.end(), line);
        return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
    }
    static puzzle::PackageDefinition& FirstPack() { return *puzzle::PackageDefinition::Load("Pack01"); }
    static ISaveHandler& Save() { return *GSaveGameManager::Instance()->SyncSave(); }
    // Opens the file afresh, so it sees only what has been written, not what the game holds in
    // memory; -1 means the key is missing.
    int StoredOnDisk(const std::string& key) const {
        engine::SaveFile file(GTemplateDefine::SAVE_GAME_SYNC_SAVE_PATH);
        file.Load();
        return file.GetInt(key, -1);
    }

    std::optional<testing_support::ScratchDataFolder> data_;
    std::filesystem::path dir_;
    std::vector<std::string> lines_, errors_;
    double start_ = 0;
};

// Two frames and 1.45 s stay just short of the 1.5 s minimum, so the splash must still be up.
// After that only the limit of four seconds lets it go.
TEST_F(StartUpTest, ANewPlayerWithTheConfigurationNeverAnsweringIsInTheFirstLevelAfterFourSeconds) {
    Boot(kHangingFetch);
    Launch();
    RunFrames(2);
    EXPECT_TRUE(SplashShown());
    RunSeconds(1.45f);
    EXPECT_TRUE(SplashShown());
    double left = RunPastTheSplash();
    ASSERT_TRUE(GameProbe::entered);
    EXPECT_EQ(GameProbe::entered->PackageIndex, 0);
    EXPECT_EQ(GameProbe::entered->LevelIndex, 0);
    // Four seconds of waiting, the fade out and the frame before the game is entered.
    EXPECT_GE(left, 4.0);
    EXPECT_LT(left, 4.6);
    EXPECT_EQ(engine::Preferences::GetInt(GameDefine::PREFERENCE_KEY_PATCH1), 1);
    int waited = Position("Done Wait Task");
    EXPECT_GE(waited, 0);
    // The first line must exist and the second must come later, so a missing second line, at -1,
    // fails as well.
    EXPECT_GT(Position("Done Waiting"), waited);
    EXPECT_EQ(GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_SPLASH), nullptr);  // not cached: gone with its scene
    for (const char* parked : {"Loading", "Home", "Shop", "MainMenu", "Team", "LeaderBoard"})
        EXPECT_NE(GFlow::Instance()->GetScene(parked), nullptr) << parked;
}

TEST_F(StartUpTest, WithAQuickConfigurationTheSplashLeavesAfterItsMinimumWait) {
    Boot();
    Launch();
    double left = RunPastTheSplash();
    ASSERT_TRUE(GameProbe::entered);
    EXPECT_GE(left, 1.5 + 0.25);  // the minimum, then the fade out
    EXPECT_LT(left, 2.3);
    // The text after the check is evaluated only when it fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The splash asks for the banner; the home holds it back while it shows.
TEST_F(StartUpTest, WhereThePlayerGoesFollowsTheFirstPackAndTheBannerShowsOutsideTheHome) {
    struct Case {
        const char* what;
        int cleared;  // -1: every level
        const char* scene;
        int level;
    };
    const Case cases[] = {
        {"a new player", 0, GameDefine::SCENE_NAME_GAME, 0},
        {"three levels done", 3, GameDefine::SCENE_NAME_GAME, 3},
        {"the first pack done", -1, GameDefine::SCENE_NAME_HOME, 0},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once, so each round first tears down what is there
        // and starts anew; the last round is torn down by the framework.
        TearDown();
        SetUp();
        Boot();
        // Levels are indexed from 0, so three cleared levels lead to index 3, the fourth. With
        // every level cleared there is none left in the pack and the player goes home.
        FirstPack().SetClearCount(c.cleared < 0 ? FirstPack().GetTotalLevelCount() : c.cleared);
        Launch();
        RunPastTheSplash();
        // Turning one side into a string compares the text rather than the two pointers.
        if (c.scene == std::string(GameDefine::SCENE_NAME_HOME)) {
            EXPECT_FALSE(GameProbe::entered) << c.what;
            EXPECT_TRUE(GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_HOME)->IsActive()) << c.what;
            EXPECT_FALSE(GAdvertisement::Instance()->IsBannerShow()) << c.what;
            // Leaving the home for a level shows that the banner was only held back, not lost.
            GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME);
            RunUntil([] { return GameProbe::entered.has_value(); });
            EXPECT_TRUE(GAdvertisement::Instance()->IsBannerShow()) << c.what << ", then a level";
            continue;
        }
        EXPECT_TRUE(GAdvertisement::Instance()->IsBannerShow()) << c.what;
        ASSERT_TRUE(GameProbe::entered) << c.what;
        EXPECT_EQ(GameProbe::entered->PackageIndex, 0) << c.what;
        EXPECT_EQ(GameProbe::entered->LevelIndex, c.level) << c.what;
    }
}

TEST_F(StartUpTest, AnEmptyCatalogueGoesHome) {
    std::filesystem::path content = dir_ / "content";
    std::filesystem::create_directories(content / "Game");
    std::ofstream(content / "Game" / "Catalogue.json") << R"({"Packages": []})";
    std::string shipped = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(content.string());
    // More than a check: this first use loads the catalogue from the temporary folder and keeps
    // it. The shipped content can then be put back for everything else while the catalogue stays
    // empty.
    EXPECT_EQ(puzzle::PackageCatalogue::Shared().Count(), 0);
    engine::Resources::SetContentRoot(shipped);
    Boot();
    Launch();
    RunPastTheSplash();
    EXPECT_FALSE(GameProbe::entered);
    EXPECT_TRUE(GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_HOME)->IsActive());
}

TEST_F(StartUpTest, AScreenThatNeverLoadsIsLoggedAndLeftBehind) {
    Boot();
    engine::SceneManager::RegisterBuilder("Stuck", [](engine::Scene&) { screens::BuildScreenRoot("Stuck")->AddComponent<StuckScreen>(); });
    std::vector<std::string> scenes = engine::SceneManager::BuildList();
    // Index 1 keeps the splash as the first scene and puts the stuck one ahead of the other
    // screens, so finding "Home" afterwards proves that the preload carried on.
    scenes.insert(scenes.begin() + 1, "Stuck");
    engine::SceneManager::SetBuildList(scenes);
    Launch();
    double left = RunPastTheSplash();
    ASSERT_TRUE(GameProbe::entered);
    EXPECT_GE(left, GameDefine::SPLASH_PRELOAD_SCENE_TIME_OUT);
    // Exactly one error, and the test stops otherwise, since the next line reads the first entry.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("sceneName:Stuck"), std::string::npos) << errors_[0];
    EXPECT_NE(GFlow::Instance()->GetScene("Home"), nullptr);  // the preload went on past it
}

// The legacy per-level keys of the first pack's first n levels.
void ClearLegacy(ISaveHandler& save, int n) {
    puzzle::PackageDefinition& pack = *puzzle::PackageDefinition::Load("Pack01");
    // n must not be larger than the number of levels in the pack.
    for (int i = 0; i < n; ++i) save.Save(pack.Levels[static_cast<size_t>(i)]->ClearCountKey(), int32_t{1});
}

// Four old clears over a stored 0 give 4, but two old ones leave a stored 6 alone, so the larger
// count wins. With the mark already set, four old clears change nothing and the stored 1 stays.
TEST_F(StartUpTest, TheRepairCountsTheOldClearsOnceAndNeverLowersACount) {
    struct Case {
        const char* what;
        int legacy, stored;
        bool patched;
        int after;
    };
    const Case cases[] = {
        {"old clears only", 4, 0, false, 4},
        {"a count ahead of the old keys stays", 2, 6, false, 6},
        {"already repaired", 4, 1, true, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Boot();
        ClearLegacy(Save(), c.legacy);
        FirstPack().SetClearCount(c.stored);
        if (c.patched) engine::Preferences::SetInt(GameDefine::PREFERENCE_KEY_PATCH1, 1);
        // Called directly, without a launch, so only the repair itself can have changed the count.
        Splash::RepairPackageProgress();
        EXPECT_EQ(FirstPack().ClearCount(), c.after) << c.what;
        EXPECT_EQ(engine::Preferences::GetInt(GameDefine::PREFERENCE_KEY_PATCH1), 1) << c.what;
        // An earlier repair leaves nothing to write, so there is nothing to look for on disk.
        if (c.patched) continue;
        // On disk by the time "Patch1" is: a stop right after cannot lose the repair.
        EXPECT_EQ(StoredOnDisk(puzzle::FormatKey(GameDefine::USER_DATA_KEY_PACKAGE_CLEAR_COUNT, FirstPack().Id)), c.after) << c.what;
        // Reading the preferences back from their file shows that the mark was stored and not just
        // held in memory.
        engine::Preferences::Reload();
        EXPECT_EQ(engine::Preferences::GetInt(GameDefine::PREFERENCE_KEY_PATCH1), 1) << c.what;
    }
}

}  // namespace
