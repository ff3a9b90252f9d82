#include "app/DevPlay.h"

#include <cstdio>
#include <string>

#include "app/ScreenTargets.h"
#include "framework/GameDefine.h"
#include "framework/GUpdateManager.h"
#include "platform/Engine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "puzzle/Game.h"
#include "puzzle/GameData.h"
#include "puzzle/LevelDefinition.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleBot.h"
#include "puzzle/PuzzleCtrl.h"
#include "ui/GButton.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GSceneChanger.h"

namespace app {

namespace {

constexpr float kShowTimeOut = 20;  // real seconds for the level to come on screen
int g_exitCode = 0;

}  // namespace

bool FindLevel(const std::string& label, puzzle::GameData& out) {
    auto slash = label.find('/');
    std::string packName = label.substr(0, slash), levelName = slash == std::string::npos ? "" : label.substr(slash + 1);
    puzzle::PackageCatalogue& catalogue = puzzle::PackageCatalogue::Shared();
    for (int p = 0; p < catalogue.Count(); ++p) {
        const auto& pack = catalogue.At(p)->m_PackageDefinition;
        if (!pack || pack->name() != packName) continue;
        for (int l = 0; l < pack->GetTotalLevelCount(); ++l)
            if (pack->levelNames[static_cast<size_t>(l)] == levelName) {
                out = {p, l};
                return true;
            }
    }
    return false;
}

namespace {

// The game screen while a level is played on it, else null.
puzzle::Game* PlayingGame() {
    GFlow* flow = GFlow::Instance();
    auto* game = flow ? dynamic_cast<puzzle::Game*>(flow->GetScene(GameDefine::SCENE_NAME_GAME)) : nullptr;
    if (!game || !game->IsActive() || game->IsComplete || !game->puzzleCtrl || !game->Level || flow->IsTransitioning())
        return nullptr;
    return game;
}

// The bot plays the level that comes on screen, then the run ends.
engine::Sequence IEAutoplay() {
    double deadline = engine::Time::UnscaledTime() + kShowTimeOut;
    engine::WaitUntil shown([deadline] { return PlayingGame() || engine::Time::UnscaledTime() > deadline; });
    co_await shown;
    if (!SolveShownLevel([](bool cleared) {
            if (!cleared) g_exitCode = 1;
            engine::Engine::RequestQuit();
        })) {
        std::fprintf(stderr, "tilewright: the level did not come on screen\n");
        g_exitCode = 1;
        engine::Engine::RequestQuit();
    }
}

}  // namespace

bool StartDevPlay(const Options& options) {
    std::string label = options.playLevel.empty() ? kFirstLevel : options.playLevel;
    puzzle::GameData data;
    if (!FindLevel(label, data)) {
        engine::Log::Error("DevPlay - no level " + label + " in the catalogue");
        return false;
    }
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0, 0, data);
    if (options.autoplay) GUpdateManager::Instance()->StartCoroutine(IEAutoplay());
    return true;
}

int DevPlayExitCode() { return g_exitCode; }

namespace {

bool TutorialShown(const puzzle::Game& game) { return game.Shield && game.Shield->BlocksRaycasts(); }

void StartBot(puzzle::Game& game, std::function<void(bool)> done) {
    std::string label = game.Package->name() + "/" + game.Level->name();
    auto* bot = engine::GameObject::Create("Bot", game.transform())->AddComponent<puzzle::PuzzleBot>();
    bot->ctrl = game.puzzleCtrl;
    bot->onDone = [label, done](puzzle::PuzzleBot::State state, int moves) {
        bool cleared = state == puzzle::PuzzleBot::State::Cleared;
        if (cleared) std::printf("cleared %s in %d moves\n", label.c_str(), moves);
        else std::printf("failed %s after %d moves\n", label.c_str(), moves);
        std::fflush(stdout);
        if (done) done(cleared);
    };
}

// A level whose tutorial wants the hint first gets its hint tapped, as a player would.
engine::Sequence IESolve(engine::Ref<puzzle::Game> game, std::function<void(bool)> done) {
    auto input = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput* finger = input.get();
    engine::WaitUntil hinted([finger] { return finger->Idle() && !GInputBlocker::IsBlocking(); });
    engine::Vector2 hint;
    if (game && TutorialShown(*game) && game->ButtonHint && ScreenCentre(game->ButtonHint->gameObject(), hint)) {
        finger->Tap(hint);
        co_await engine::NextFrame();
        co_await hinted;
    }
    if (game) StartBot(*game, std::move(done));
}

}  // namespace

bool SolveShownLevel(std::function<void(bool cleared)> done) {
    puzzle::Game* game = PlayingGame();
    if (!game) return false;
    GUpdateManager::Instance()->StartCoroutine(IESolve(game, std::move(done)));
    return true;
}

}  // namespace app
