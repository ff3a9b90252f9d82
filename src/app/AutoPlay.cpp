#include "app/AutoPlay.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/DevPlay.h"
#include "app/ScreenTargets.h"
#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GameDefine.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "puzzle/Game.h"
#include "puzzle/LevelDefinition.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/Home.h"
#include "ui/GButton.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"

namespace app {
namespace {

constexpr double kRestSeconds = 0.3;  // the screen holds still this long before a tap

// The buttons that answer a popup, best first: claim what it gives, take the next pack
// when one opens, else close it. A popup not named here gets the usual answer.
struct PopupAnswer {
    const char* scene;
    std::initializer_list<const char*> buttons;
};
const PopupAnswer kAnswers[] = {
    {GameDefine::SCENE_NAME_PACKAGE_UNLOCK, {"Play", "Close"}},
    {GameDefine::SCENE_NAME_PACKAGE_REWARD, {"NoThanks"}},
    {GameDefine::SCENE_NAME_BUY_PACKAGE, {"Close"}},
};
const std::initializer_list<const char*> kUsualAnswer = {"ButtonClaim", "Claim", "NoThanks", "Close"};

enum class RunState { Off, Playing, Done, Failed };
RunState g_state = RunState::Off;

// The run ends with 1 after the line saying why, if one is due.
void Fail(const std::string& line) {
    if (g_state != RunState::Playing) return;
    if (!line.empty()) std::printf("failed: %s\n", line.c_str());
    std::fflush(stdout);
    g_state = RunState::Failed;
    engine::Engine::RequestQuit();
}

int32_t Amount(const char* currency) {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    GCurrency* c = currencies ? currencies->Get(currency) : nullptr;
    return c ? c->Value() : 0;
}

// The screen on top of the flow's stack; a home page counts as the home.
GState* TopScreen() {
    GFlow* flow = GFlow::Instance();
    if (!flow) return nullptr;
    for (auto it = flow->ElementList.rbegin(); it != flow->ElementList.rend(); ++it)
        if (auto* state = dynamic_cast<GState*>(*it)) return state->ParentState() ? state->ParentState() : state;
    return nullptr;
}

std::string PageName(const Home& home) {
    std::vector<std::string> pages = home.GetDependencyStateList();
    int shown = home.CurrentScreenIndex();
    return shown >= 0 && shown < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(shown)] : "no page";
}

const char* GamePhase(const puzzle::Game& game) {
    if (!game.IsComplete) return "playing";
    if (game.RewardCoinStatus == -2) return "clearing";
    return game.RewardCoinStatus == -1 ? "reward panel" : "end panel";
}

class AutoPlayer : public engine::Behaviour {
public:
    int levels = 0;

    void Start() override { StartCoroutine(IEPlay()); }
    // What the screen shows, in words: the same words for as long as nothing moves on.
    std::string Situation() const;

private:
    engine::Sequence IEPlay();
    // The next thing to do on the screen shown; false when there is nothing to do yet.
    bool Act();
    bool ActOnGame(puzzle::Game& game);
    bool ActOnHome(Home& home);
    bool ActOnPopup(GState& popup);
    bool TapFirst(engine::Transform* under, std::initializer_list<const char*> names);
    bool AtRest() const;
    void Finish(bool contentEnded);

    engine::ScriptedInput finger_;
    engine::Ref<puzzle::Game> solving_;
    bool solved_ = false;  // the level of solving_ is no longer the bot's to play
    int cleared_ = 0;
    std::string situation_;
    double since_ = 0;  // when the situation last changed
};

engine::Sequence AutoPlayer::IEPlay() {
    since_ = engine::Time::UnscaledTime();
    while (g_state == RunState::Playing) {
        co_await engine::NextFrame();
        double now = engine::Time::UnscaledTime();
        if (std::string s = Situation(); s != situation_) {
            situation_ = std::move(s);
            since_ = now;
        }
        if (now - since_ > kStuckSeconds) {
            char line[64];
            std::snprintf(line, sizeof line, " for %g s", kStuckSeconds);
            Fail("stuck on " + situation_ + line);
            co_return;
        }
        if (now - since_ < kRestSeconds || !AtRest()) continue;
        Act();
    }
}

bool AutoPlayer::AtRest() const {
    GFlow* flow = GFlow::Instance();
    bool solving = solving_ && !solved_;
    return flow && !flow->IsTransitioning() && !GInputBlocker::IsBlocking() && finger_.Idle() && !solving;
}

std::string AutoPlayer::Situation() const {
    GState* top = TopScreen();
    std::string s = top ? top->GetSceneName() : "nothing";
    if (auto* home = dynamic_cast<Home*>(top)) s += "/" + PageName(*home);
    if (auto* game = dynamic_cast<puzzle::Game*>(top); game && game->Package && game->Level) {
        s += " (" + game->Package->name() + "/" + game->Level->name() + ", " + GamePhase(*game);
        if (game->puzzleCtrl) s += ", move " + std::to_string(game->puzzleCtrl->moveCount);
        s += ")";
    }
    return s + " after " + std::to_string(cleared_) + " levels";
}

bool AutoPlayer::Act() {
    GState* top = TopScreen();
    if (!top) return false;
    if (auto* game = dynamic_cast<puzzle::Game*>(top)) return ActOnGame(*game);
    if (auto* home = dynamic_cast<Home*>(top)) return ActOnHome(*home);
    if (top->GetSceneName() == GameDefine::SCENE_NAME_SPLASH) return false;
    return ActOnPopup(*top);
}

bool AutoPlayer::ActOnGame(puzzle::Game& game) {
    if (solving_.Get() != &game) {
        if (!SolveShownLevel([this](bool cleared) {
                if (!cleared) return Fail("");  // the puzzle bot has said which level
                solved_ = true;
                ++cleared_;
            }))
            return false;
        solving_ = &game;
        solved_ = false;
        return true;
    }
    if (TapFirst(game.transform(), {"Claim"})) return true;
    if (cleared_ >= levels && levels > 0) {
        // The last level's coins have landed once the end panel takes touches.
        engine::Vector2 point;
        if (TapRefusal(FindObject("Next", game.transform()), "Next", point).empty()) Finish(false);
        return true;
    }
    return TapFirst(game.transform(), {"Next"});
}

bool AutoPlayer::ActOnHome(Home& home) {
    // The home offers its one popup first, and a page may hold itself still meanwhile.
    GFlow* flow = GFlow::Instance();
    GState* page = flow ? flow->GetScene(PageName(home)) : nullptr;
    if (home.ShowEnter() || home.IsTransitioning() || (page && page->IsBlock())) return false;
    if (home.CurrentScreenIndex() != home.GetScreenIndex(GameDefine::SCENE_NAME_MAIN_MENU))
        return TapFirst(home.transform(), {"TabMainMenu"});
    int playable = -1;
    if (!puzzle::PackageCatalogue::Shared().FindFirstPlayableItem(playable)) {
        Finish(true);
        return true;
    }
    return page && TapFirst(page->transform(), {"Play"});
}

bool AutoPlayer::ActOnPopup(GState& popup) {
    for (const PopupAnswer& answer : kAnswers)
        if (popup.GetSceneName() == answer.scene) return TapFirst(popup.transform(), answer.buttons);
    return TapFirst(popup.transform(), kUsualAnswer);
}

bool AutoPlayer::TapFirst(engine::Transform* under, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        engine::GameObject* button = FindObject(name, under);
        engine::Vector2 point;
        if (!TapRefusal(button, name, point).empty()) continue;
        engine::Log::Info("AutoPlayer - tap " + std::string(name) + " on " + Situation());
        finger_.Tap(point);
        return true;
    }
    return false;
}

void AutoPlayer::Finish(bool contentEnded) {
    if (contentEnded) std::printf("no pack is left to play\n");
    std::printf("played %d levels, %d coins, %d stars\n", cleared_, Amount(GameDefine::CURRENCY_NAME_COIN),
                Amount(GameDefine::CURRENCY_NAME_STAR));
    std::fflush(stdout);
    g_state = RunState::Done;
    engine::Engine::RequestQuit();
}

engine::Ref<AutoPlayer> g_player;

}  // namespace

void StartAutoPlay(int levels) {
    engine::GameObject* go = engine::GameObject::Create("AutoPlayer");
    engine::DontDestroyOnLoad(go);
    g_player = go->AddComponent<AutoPlayer>();
    g_player->levels = levels;
    g_state = RunState::Playing;
}

int AutoPlayEndOfRun() {
    Fail(g_player ? "the run ended on " + g_player->Situation() : "the run ended");
    RunState state = g_state;
    g_state = RunState::Off;
    return state == RunState::Failed ? 1 : 0;
}

}  // namespace app
