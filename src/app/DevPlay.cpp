/*
 * Opens a chosen level directly, can let a bot play it, and turns the outcome into the run's exit
 * status. StartDevPlay looks the level up and fades to the game screen; with autoplay a coroutine
 * waits for the level there, hands it to SolveShownLevel and quits once the bot is done.
 * FinishDevPlay comes after the run and settles a verdict still owed. They share
 * g_awaitingVerdict, g_exitCode and g_bot, which StartDevPlay resets. SolveShownLevel also works
 * alone, for a level already on screen.
 */
#include "app/DevPlay.h"

#include <cstdio>
#include <string>

#include "framework/GameDefine.h"
#include "framework/GUpdateManager.h"
#include "platform/Engine.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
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
// The level the bot was asked to play while it owes its verdict, else "".
std::string g_awaitingVerdict;
// The bot's object is a child of the game screen and can go away with it, so FinishDevPlay checks
// for null before reading the move count.
engine::Ref<puzzle::PuzzleBot> g_bot;

}  // namespace

// Splits the label at its first slash, so "A/B/2" means level "B/2" of pack "A"; without a slash
// the level name is empty. Both names must match exactly. A pack that lacks the level does not end
// the search, and out is written only on success.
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
    // A screen still in transition does not count, so whoever waits on this starts only after the
    // fade.
    if (!game || !game->IsActive() || game->IsComplete || !game->puzzleCtrl || !game->Level || flow->IsTransitioning())
        return nullptr;
    return game;
}

// The reason is appended directly to the label and must bring its own separator, such as ": " or a
// space.
void ReportFailed(const std::string& label, const std::string& why) {
    std::printf("failed %s%s\n", label.c_str(), why.c_str());
    std::fflush(stdout);
    g_exitCode = 1;
    // Must come after the printing: callers pass g_awaitingVerdict itself as the label. Once it is
    // empty, FinishDevPlay does not report the same level again.
    g_awaitingVerdict.clear();
}

// The bot plays the level that comes on screen, then the run ends.
engine::Sequence IEAutoplay() {
    // Unscaled time keeps the limit in real seconds even when the game's clock is slowed or
    // paused.
    double deadline = engine::Time::UnscaledTime() + kShowTimeOut;
    engine::WaitUntil shown([deadline] { return PlayingGame() || engine::Time::UnscaledTime() > deadline; });
    co_await shown;
    // The wait ends both when the level appears and when time runs out; the false returned here
    // tells the second case apart.
    if (!SolveShownLevel([](bool cleared) {
            if (!cleared) g_exitCode = 1;
            engine::Engine::RequestQuit();
        })) {
        std::fprintf(stderr, "tilewright: the level did not come on screen\n");
        ReportFailed(g_awaitingVerdict, ": the level did not come on screen");
        engine::Engine::RequestQuit();
    }
}

// Whether the level found at data loaded; when not, its loader has said what is wrong.
bool LevelLoaded(const puzzle::GameData& data) {
    // A level can be listed in levelNames and still be null in Levels, at the same index, so
    // finding its name is not enough.
    const auto& pack = puzzle::PackageCatalogue::Shared().At(data.PackageIndex)->m_PackageDefinition;
    return pack->Levels[static_cast<size_t>(data.LevelIndex)] != nullptr;
}

}  // namespace

bool StartDevPlay(const Options& options) {
    std::string label = options.playLevel.empty() ? kFirstLevel : options.playLevel;
    g_exitCode = 0;
    g_awaitingVerdict = options.autoplay ? label : "";
    g_bot = {};
    puzzle::GameData data;
    bool found = FindLevel(label, data);
    if (!found) engine::Log::Error("DevPlay - no level " + label + " in the catalogue");
    if (!found || !LevelLoaded(data)) {
        if (options.autoplay) ReportFailed(label, ": the level does not load");
        return false;
    }
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0, 0, data);
    if (options.autoplay) GUpdateManager::Instance()->StartCoroutine(IEAutoplay());
    return true;
}

// A label still waiting means the run ended before the bot finished; the count is 0 if no bot was
// started. A nonzero runStatus wins: 3 stays 3, while 0 after a failed autoplay becomes 1.
int FinishDevPlay(int runStatus) {
    if (!g_awaitingVerdict.empty()) {
        puzzle::PuzzleBot* bot = g_bot.Get();
        int moves = bot && bot->ctrl ? bot->ctrl->moveCount : 0;
        ReportFailed(g_awaitingVerdict, " after " + std::to_string(moves) + " moves: ran out of frames");
    }
    return runStatus != 0 ? runStatus : g_exitCode;
}

namespace {

bool TutorialShown(const puzzle::Game& game) { return game.Shield && game.Shield->BlocksRaycasts(); }

// Layout is updated first, so that the corners are current even if the canvas changed this frame.
// Corners 0 and 2 are diagonal, so their midpoint is the centre. Without a rectangle or canvas the
// result is (0, 0).
engine::Vector2 ScreenCentre(const engine::Component* c) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(c->transform());
    engine::Canvas* canvas = c->GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return {};
    canvas->RootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
}

void StartBot(puzzle::Game& game, std::function<void(bool)> done) {
    // Taken now and captured by value, because the callback runs later and should not depend on
    // the screen still being there.
    std::string label = game.Package->name() + "/" + game.Level->name();
    auto* bot = engine::GameObject::Create("Bot", game.transform())->AddComponent<puzzle::PuzzleBot>();
    bot->ctrl = game.puzzleCtrl;
    g_bot = bot;
    bot->onDone = [label, done](puzzle::PuzzleBot::State state, int moves) {
        g_awaitingVerdict.clear();
        bool cleared = state == puzzle::PuzzleBot::State::Cleared;
        if (cleared) std::printf("cleared %s in %d moves\n", label.c_str(), moves);
        else std::printf("failed %s after %d moves\n", label.c_str(), moves);
        std::fflush(stdout);
        if (done) done(cleared);
    };
}

// A level whose tutorial wants the hint first gets its hint tapped, as a player would.
engine::Sequence IESolve(engine::Ref<puzzle::Game> game, std::function<void(bool)> done) {
    // Owned by the coroutine, so the raw pointer held by the wait condition stays valid until the
    // coroutine ends.
    auto input = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput* finger = input.get();
    engine::WaitUntil hinted([finger] { return finger->Idle() && !GInputBlocker::IsBlocking(); });
    if (game && TutorialShown(*game) && game->ButtonHint) {
        finger->Tap(ScreenCentre(game->ButtonHint));
        // Gives the game a frame to react to the tap before the wait tests for an idle finger and
        // open input.
        co_await engine::NextFrame();
        co_await hinted;
    }
    // Checked again because the screen may have closed during the waits; then no bot starts and
    // done is not called.
    if (game) StartBot(*game, std::move(done));
}

}  // namespace

// True means only that the solving has started; the outcome arrives later through done, which may
// be empty.
bool SolveShownLevel(std::function<void(bool cleared)> done) {
    puzzle::Game* game = PlayingGame();
    if (!game) return false;
    GUpdateManager::Instance()->StartCoroutine(IESolve(game, std::move(done)));
    return true;
}

}  // namespace app
