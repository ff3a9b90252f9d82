// The bare puzzle scene of the game binary: after a clear, --play-level stays on its level,
// --next (and a run without --play-level) goes on to the next one.
#include "app/DevPlay.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Main.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "puzzle/LevelDefinition.h"
#include "puzzle/PuzzleBot.h"
#include "puzzle/PuzzleCtrl.h"
#include "support/EngineFixture.h"

namespace {

class DevPlayTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        engine::Engine::Reset();
        Main::Stop();
        EngineFixture::TearDown();
    }
    static puzzle::PuzzleCtrl* Shown() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene) return nullptr;
        for (engine::GameObject* root : scene->RootObjects())
            if (auto* ctrl = root->GetComponentInChildren<puzzle::PuzzleCtrl>()) return ctrl;
        return nullptr;
    }
    // Lets the bot clear the level shown, then waits past the pause before a next level.
    std::string LevelAfterAClear() {
        puzzle::PuzzleCtrl* ctrl = Shown();
        if (!ctrl) return "no level shown";
        bool cleared = false;
        auto* bot = engine::GameObject::Create("Bot")->AddComponent<puzzle::PuzzleBot>();
        bot->ctrl = ctrl;
        bot->onDone = [&](puzzle::PuzzleBot::State state, int) { cleared = state == puzzle::PuzzleBot::State::Cleared; };
        for (int i = 0; i < 60 * 60 && !cleared; ++i) RunFrames(1);
        if (!cleared) return "not cleared";
        RunSeconds(3);
        ctrl = Shown();
        return ctrl && ctrl->currentlevel ? ctrl->currentlevel->name() : "nothing";
    }
};

TEST_F(DevPlayTest, AfterAClearTheGivenLevelStaysUnlessTheRunGoesOn) {
    struct Case { std::string playLevel; bool next; std::string after; };
    const Case cases[] = {
        {"Pack01/Level01", false, "Level01"},
        {"Pack01/Level01", true, "Level02"},
        {"", false, "Level02"},  // the first level, then the next after each clear
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        Main::Stop();
        SetUp();
        Main::Start();
        app::Options options;
        options.playLevel = c.playLevel;
        options.next = c.next;
        ASSERT_TRUE(app::StartDevPlay(options));
        EXPECT_EQ(LevelAfterAClear(), c.after) << "--play-level " << c.playLevel << (c.next ? " --next" : "");
    }
}

}  // namespace
