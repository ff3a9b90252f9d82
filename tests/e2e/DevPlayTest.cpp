// The game binary's developer play: --play-level opens its level on the game screen (the
// first level without it), an unknown level is refused, and --autoplay lets the bot
// clear the level and ends the run.
#include "app/DevPlay.h"

#include <gtest/gtest.h>

#include <string>

#include "e2e/GameScreenFixture.h"
#include "platform/Engine.h"
#include "puzzle/Game.h"
#include "puzzle/LevelDefinition.h"
#include "puzzle/PackageDefinition.h"
#include "ui/GFlow.h"

namespace e2e_tests {
namespace {

class DevPlayTest : public GameScreenFixture {
protected:
    // The level on the game screen once the change to it is over.
    std::string LevelShown() {
        RunUntil([] { return Shown() && Shown()->Level && !GFlow::Instance()->IsTransitioning(); });
        puzzle::Game* game = Shown();
        return game && game->Level ? game->Package->name() + "/" + game->Level->name() : "nothing";
    }
};

TEST_F(DevPlayTest, OpensTheGivenLevelOrTheFirstOnTheGameScreen) {
    for (const char* level : {"", "Pack03/Level07"}) {
        TearDown();
        SetUp();
        app::Options options;
        options.playLevel = level;
        ASSERT_TRUE(app::StartDevPlay(options));
        EXPECT_EQ(LevelShown(), *level ? level : app::kFirstLevel);
    }
}

TEST_F(DevPlayTest, AnUnknownLevelIsRefused) {
    app::Options options;
    options.playLevel = "Pack01/Nothing";
    EXPECT_FALSE(app::StartDevPlay(options));
}

TEST_F(DevPlayTest, AutoplayClearsTheLevelAndEndsTheRun) {
    app::Options options;
    options.playLevel = "Pack02/Level04";
    options.autoplay = true;
    ASSERT_TRUE(app::StartDevPlay(options));
    ASSERT_TRUE(RunUntil([] { return engine::Engine::QuitRequested(); }, 60 * 90));
    EXPECT_EQ(app::FinishDevPlay(0), 0);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Shown()->IsComplete);
}

}  // namespace
}  // namespace e2e_tests
