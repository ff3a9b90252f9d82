#include "app/DevPlay.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "puzzle/PuzzleBot.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleDevScene.h"

namespace app {

namespace {
int g_exitCode = 0;
}

bool StartDevPlay(const Options& options) {
    puzzle::PuzzleCtrl* ctrl = puzzle::BuildPuzzleDevScene(options.playLevel);
    if (!ctrl) return false;
    if (!options.autoplay) return true;
    auto* bot = engine::GameObject::Create("Bot")->AddComponent<puzzle::PuzzleBot>();
    bot->ctrl = ctrl;
    bot->label = options.playLevel;
    bot->onDone = [label = options.playLevel](puzzle::PuzzleBot::State state, int moves) {
        if (state == puzzle::PuzzleBot::State::Cleared) {
            std::printf("cleared %s in %d moves\n", label.c_str(), moves);
        } else {
            std::printf("failed %s after %d moves\n", label.c_str(), moves);
            g_exitCode = 1;
        }
        std::fflush(stdout);
        engine::Engine::RequestQuit();
    };
    return true;
}

int DevPlayExitCode() { return g_exitCode; }

}  // namespace app
