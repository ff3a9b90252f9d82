#include "app/DevPlay.h"

#include <cstdio>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleBot.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleDevScene.h"

namespace app {

namespace {

constexpr float kNextLevelDelay = 1.5f;
int g_exitCode = 0;
engine::Ref<puzzle::PuzzleBot> g_bot;
std::string g_botLevel;

// The level after "PACK/LEVEL" in catalogue order, or "" after the last one.
std::string NextLevel(const std::string& label) {
    auto slash = label.find('/');
    std::string packName = label.substr(0, slash), levelName = label.substr(slash + 1);
    auto catalogue = engine::Resources::LoadJson("Game/Catalogue");
    if (!catalogue) return "";
    engine::Json packs = catalogue->Root().Find("Packages");
    bool passed = false;
    for (engine::Json entry : packs.Items()) {
        std::string asset(entry.Find("m_PackageDefinition").AsString());
        auto pack = puzzle::PackageDefinition::Load(asset);
        if (!pack) continue;
        for (const std::string& name : pack->levelNames) {
            if (passed) return asset + "/" + name;
            passed = asset == packName && name == levelName;
        }
    }
    return "";
}

bool Play(const std::string& label, bool moveOn);

void ReportCleared(const std::string& label, int moves) {
    std::printf("cleared %s in %d moves\n", label.c_str(), moves);
    std::fflush(stdout);
}

void ReportFailed(const std::string& label, const std::string& why) {
    std::printf("failed %s%s\n", label.c_str(), why.c_str());
    std::fflush(stdout);
    g_exitCode = 1;
}

// A player who clears a level gets the next one after a short pause, when moving on.
void ContinueAfterClear(puzzle::PuzzleCtrl* ctrl, const std::string& label, bool moveOn) {
    engine::Ref<engine::GameObject> root(ctrl->transform()->Root()->gameObject());
    ctrl->onPuzzleClear.Add([root, label, moveOn](int moves) {
        ReportCleared(label, moves);
        if (!moveOn) return;
        engine::Tweens::DelayedCall(kNextLevelDelay, [root, label] {
            std::string next = NextLevel(label);
            if (next.empty()) return;
            engine::Destroy(root.Get());
            Play(next, true);
        });
    });
}

bool Play(const std::string& label, bool moveOn) {
    puzzle::PuzzleCtrl* ctrl = puzzle::BuildPuzzleDevScene(label);
    if (ctrl) ContinueAfterClear(ctrl, label, moveOn);
    return ctrl != nullptr;
}

void AddBot(puzzle::PuzzleCtrl* ctrl, const std::string& label) {
    auto* bot = engine::GameObject::Create("Bot")->AddComponent<puzzle::PuzzleBot>();
    bot->ctrl = ctrl;
    bot->onDone = [label](puzzle::PuzzleBot::State state, int moves) {
        if (state == puzzle::PuzzleBot::State::Cleared) ReportCleared(label, moves);
        else ReportFailed(label, " after " + std::to_string(moves) + " moves");
        engine::Engine::RequestQuit();
    };
    g_bot = bot;
    g_botLevel = label;
}

}  // namespace

bool StartDevPlay(const Options& options) {
    std::string label = options.playLevel.empty() ? kFirstLevel : options.playLevel;
    if (!options.autoplay) return Play(label, options.playLevel.empty() || options.next);
    puzzle::PuzzleCtrl* ctrl = puzzle::BuildPuzzleDevScene(label);
    if (!ctrl) {
        ReportFailed(label, ": the level does not load");
        return false;
    }
    AddBot(ctrl, label);
    return true;
}

int FinishDevPlay(int runStatus) {
    puzzle::PuzzleBot* bot = g_bot.Get();
    if (bot && bot->Result() == puzzle::PuzzleBot::State::Playing) {
        int moves = bot->ctrl ? bot->ctrl->moveCount : 0;
        ReportFailed(g_botLevel, " after " + std::to_string(moves) + " moves: ran out of frames");
    }
    return runStatus != 0 ? runStatus : g_exitCode;
}

}  // namespace app
