/*
 * Boots the game, swaps the home and shop scenes for recorders, and drives the game screen by
 * running frames until a condition holds or the frame limit is reached. SetUp calls Boot once the
 * data folder exists; a test then goes Open, Solve and ClaimAndWaitForEnd in the player's order,
 * with Tap for single buttons. The waits look the game screen up afresh through Shown, because a
 * screen change can replace it. What the recording screens receive goes into one static map,
 * emptied by each SetUp.
 */
#include "e2e/GameScreenFixture.h"

#include <map>

#include "app/DevPlay.h"
#include "app/Main.h"
#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GSaveGameManager.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/RenderBackend.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/Time.h"
#include "puzzle/Game.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PuzzleCtrl.h"
#include "support/FrameCapture.h"
#include "ui/GButton.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GSceneChanger.h"
#include "ui/GState.h"

namespace e2e_tests {

namespace {

// The defaults are also the answer for a screen never entered: empty data and a count of 0.
struct Entered {
    std::any data;
    int count = 0;
};
// Kept outside the screens, so a record outlasts the scene that wrote it.
std::map<std::string, Entered>& EnteredScreens() {
    static std::map<std::string, Entered> screens;
    return screens;
}

// A screen that only notes the data it was last shown with.
class RecordingScreen : public GState {
public:
    // Held until Enter; data set on a screen that is never entered leaves no record.
    void SetData(const std::any& data) override { data_ = data; }
    void Enter() override {
        GState::Enter();
        Entered& entry = EnteredScreens()[GetSceneName()];
        entry.data = data_;
        ++entry.count;
    }

private:
    std::any data_;
};

void RegisterRecordingScreen(const std::string& name) {
    // The builder runs long after this function has returned, so it captures the name by value.
    engine::SceneManager::RegisterBuilder(name, [name](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        root->AddComponent<engine::Canvas>();
        root->AddComponent<RecordingScreen>();
    });
}

}  // namespace

GameScreenFixture::GameScreenFixture() = default;
GameScreenFixture::~GameScreenFixture() = default;

void GameScreenFixture::SetUp() {
    GameFixture::SetUp();
    EnteredScreens().clear();
    engine::Screen::SetSize(540, 960);
    Boot();
}

void GameScreenFixture::TearDown() {
    // A static count survives the engine's reset and would carry over into the next test.
    puzzle::Game::GameCountForInterstitial = 0;
    GameFixture::TearDown();
}

void GameScreenFixture::Boot() {
    // The shared catalogue outlives a single boot, so it is dropped before Main starts on the new
    // data folder.
    puzzle::PackageCatalogue::ResetShared();
    Main::Start();
    engine::Log::SetEnabled(true);
    events_.clear();
    recorder_ = std::make_unique<testing_support::RecordingAnalytic>(
        [this](const std::string& name, const std::string& parameters) { events_.push_back({name, parameters}); });
    // The manager gets a raw pointer while the fixture owns the recorder. TearDown stops Main with
    // the recorder still alive, and a later Boot replaces it only after that.
    GTrackingManager::Instance()->Analytics.push_back(recorder_.get());
    RegisterRecordingScreen(GameDefine::SCENE_NAME_HOME);
    RegisterRecordingScreen(GameDefine::SCENE_NAME_SHOP);
    RunFrames(1);
}

puzzle::Game* GameScreenFixture::Shown() {
    GFlow* flow = GFlow::Instance();
    return flow ? dynamic_cast<puzzle::Game*>(flow->GetScene(GameDefine::SCENE_NAME_GAME)) : nullptr;
}

puzzle::Game* GameScreenFixture::Open(int packageIndex, int levelIndex) {
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0, 0, puzzle::GameData{packageIndex, levelIndex});
    bool shown = RunUntil([] {
        puzzle::Game* game = Shown();
        return game && game->IsActive() && !GFlow::Instance()->IsTransitioning() && !GInputBlocker::IsBlocking();
    });
    return shown ? Shown() : nullptr;
}

bool GameScreenFixture::Solve() {
    if (!app::SolveShownLevel()) return false;
    // Allows 5400 frames, which is 90 seconds at 60 frames a second, as the bot has to play the
    // whole level first.
    return RunUntil([] { return Shown() && Shown()->RewardCoinStatus == -1 && !GInputBlocker::IsBlocking(); }, 60 * 90);
}

// The button must not be null, since it is dereferenced ahead of the ASSERT.
void GameScreenFixture::Tap(GButton* button) {
    auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
    engine::Canvas* canvas = button->GetComponentInParent<engine::Canvas>();
    ASSERT_TRUE(rect && canvas);
    // The layout is brought up to date from the root canvas down, so the corners read next match
    // what is on screen.
    canvas->RootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their mean is the middle: (0, 0) and (100, 40)
    // give (50, 20).
    input.Tap(canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    RunUntil([this] { return input.Idle(); });
    RunFrames(1);
}

bool GameScreenFixture::Settle(int maxFrames) {
    return RunUntil([] { return !GInputBlocker::IsBlocking(); }, maxFrames);
}

bool GameScreenFixture::ClaimAndWaitForEnd() {
    GButton* claim = Button("Claim");
    if (!claim) return false;
    Tap(claim);
    return RunUntil([] { return Shown() && Shown()->CompleteGroup->BlocksRaycasts() && !GInputBlocker::IsBlocking(); }, 60 * 10);
}

GButton* GameScreenFixture::Button(const std::string& name) {
    puzzle::Game* game = Shown();
    if (!game) return nullptr;
    std::vector<GButton*> buttons;
    game->GetComponentsInChildren(buttons, true);
    for (GButton* b : buttons)
        if (b->gameObject()->Name() == name) return b;
    return nullptr;
}

void GameScreenFixture::SaveFrame(const char* file) {
    auto backend = engine::RenderBackend::CreateHeadless(540, 960);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(engine::Screenshot::SavePng(testing_support::CaptureFrame(*backend, 540, 960), file));
}

GCurrency* GameScreenFixture::Currency(const char* name) { return GCurrencyManager::Instance()->Get(name); }

int GameScreenFixture::Saved(const std::string& key, int defaultValue) {
    return GSaveGameManager::Instance()->SyncSave()->Load(key, int32_t{defaultValue});
}

std::vector<TrackedEvent> GameScreenFixture::Events(const std::string& name) const {
    std::vector<TrackedEvent> out;
    for (const TrackedEvent& e : events_)
        if (e.name == name) out.push_back(e);
    return out;
}

// Asking for an unknown name inserts an empty entry. Map entries stay put when others are added,
// so the reference holds until the next SetUp clears the map.
const std::any& GameScreenFixture::EnteredWith(const std::string& sceneName) { return EnteredScreens()[sceneName].data; }
int GameScreenFixture::Entries(const std::string& sceneName) { return EnteredScreens()[sceneName].count; }

}  // namespace e2e_tests
