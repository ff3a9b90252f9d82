/*
 * Walks the running game through its screens in a coroutine, saves each as a numbered PNG and
 * makes half size copies of a few. StartContactSheet attaches the behaviour, and IERun then takes
 * the splash, the first level's successor in IEGame, the home's pages in IEHome and the rest of
 * the build list. Waits on the game use Within and then Came. A failure is kept in g_state and
 * asks the engine to quit; a coroutine returns no result, so IERun reads g_state after awaiting
 * another one. ContactSheetEndOfRun turns that state into the exit code.
 */
#include "app/ContactSheet.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "app/DevPlay.h"
#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "monetisation/PiggyBankService.h"
#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Screenshot.h"
#include "platform/Time.h"
#include "puzzle/Game.h"
#include "puzzle/GameData.h"
#include "puzzle/PackagePopupData.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/Home.h"
#include "ui/GButton.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GLoadingManager.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"
#include "ui/HomeData.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr double kWaitLimit = 30;     // unscaled seconds for any one screen to come
constexpr float kSettleSeconds = 0.6f;  // a shown screen's own entry animations end
// The level shown being played: one with enough pieces to look like a puzzle.
const puzzle::GameData kSampleLevel{1, 4};
constexpr int kSampleMoves = 4;

// Half size copies for the README: the tile's name and the file's.
struct ReadmeImage {
    const char* tile;
    const char* file;
};
// Each tile must equal a name passed to Shot during the run; WriteReadmeImages fails the run for
// one that was not taken.
constexpr ReadmeImage kReadmeImages[] = {
    {GameDefine::SCENE_NAME_MAIN_MENU, "home.png"},
    {GameDefine::SCENE_NAME_GAME, "level.png"},
    {GameDefine::SCENE_NAME_PACKAGE, "packs.png"},
};
// The panel belongs to the game's own scene, so it needs a tile name apart from the scene's.
constexpr const char* kRewardPanelTile = "Game, reward panel";

enum class RunState { Off, Running, Done, Failed };
RunState g_state = RunState::Off;

// Acts only while Running, so the first failure is the one reported and a finished run cannot turn
// into a failed one.
void Fail(const std::string& why) {
    if (g_state != RunState::Running) return;
    std::fprintf(stderr, "tilewright: contact sheet: %s\n", why.c_str());
    g_state = RunState::Failed;
    engine::Engine::RequestQuit();
}

// Needs GFlow's instance to exist; TheHome, Top, Still and ShownGame all go through here.
GFlow& Flow() { return *GFlow::Instance(); }
Home* TheHome() { return dynamic_cast<Home*>(Flow().GetScene(GameDefine::SCENE_NAME_HOME)); }
// Returns the topmost state itself, even a page of the home; IEHome therefore looks at ParentState
// before it closes one.
GState* Top() {
    for (auto it = Flow().ElementList.rbegin(); it != Flow().ElementList.rend(); ++it)
        if (auto* state = dynamic_cast<GState*>(*it)) return state;
    return nullptr;
}
bool Still() { return !Flow().IsTransitioning() && !GInputBlocker::IsBlocking(); }

// Awaited, it ends once the condition holds or kWaitLimit has passed; then Came says which,
// failing the run when it did not. (Awaitables are named locals: a temporary in a
// co_await expression is not safe with every compiler.)
engine::WaitUntil Within(const std::function<bool()>& condition) {
    // The clock starts when the wait is built, not when it is awaited, so build each one just
    // before its co_await.
    double deadline = engine::Time::UnscaledTime() + kWaitLimit;
    return engine::WaitUntil([condition, deadline] { return condition() || engine::Time::UnscaledTime() > deadline; });
}
// Tests the condition afresh instead of the clock, so a screen that arrives just past the deadline
// still counts.
bool Came(const std::function<bool()>& condition, const std::string& what) {
    if (condition()) return true;
    Fail(what + " did not come within " + std::to_string(static_cast<int>(kWaitLimit)) + " s");
    return false;
}

puzzle::Game* ShownGame() {
    auto* game = dynamic_cast<puzzle::Game*>(Flow().GetScene(GameDefine::SCENE_NAME_GAME));
    // Null also during a transition or while input is blocked, so a game seen once may be null at
    // the next call; the conditions below test it each time.
    return game && game->IsActive() && game->puzzleCtrl && Still() ? game : nullptr;
}

// A popup's argument where it needs one to show something: a pack, the piggy bank's sum.
std::any SampleData(const std::string& scene) {
    if (scene == GameDefine::SCENE_NAME_BUY_PACKAGE) return puzzle::BuyPackageData{2, {}};
    if (scene == GameDefine::SCENE_NAME_PACKAGE_REWARD) return puzzle::PackageRewardData{0, [](int32_t) {}};
    if (scene == GameDefine::SCENE_NAME_PACKAGE_UNLOCK) return puzzle::PackageUnlockData{1, [](bool) {}};
    return {};
}
void PrepareSample(const std::string& scene) {
    PiggyBankService* bank = PiggyBankService::Instance();
    if (!bank) return;
    // The two popups get opposite sides of the buyable amount: 50 above it for one, 50 below for
    // the other.
    if (scene == GameDefine::SCENE_NAME_PIGGY_BANK) bank->SetCoin(GameDefine::PIGGY_BANK_BUYABLE + 50);
    if (scene == GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE) bank->SetCoin(GameDefine::PIGGY_BANK_BUYABLE - 50);
}

class ContactSheetTaker : public engine::Behaviour {
public:
    // Both are filled in after AddComponent returns; IERun first uses them after its opening wait
    // of ten frames.
    std::string dir;
    ScreenshotHook screenshot;

    void Start() override { StartCoroutine(IERun()); }

private:
    engine::Sequence IERun();
    engine::Sequence IEGame();
    engine::Sequence IEHome();
    engine::Sequence IEPopup(std::string scene);
    engine::Sequence IELoading();
    void Shot(const std::string& tile);
    void WriteReadmeImages();

    int count_ = 0;
    std::vector<std::pair<std::string, std::string>> written_;  // tile, file
};

void ContactSheetTaker::Shot(const std::string& tile) {
    // The counter rises before it is printed, so the first file starts with "01-" and names sort
    // in the order taken up to 99. The buffer has room for six digits, the dash and the
    // terminator.
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", ++count_);
    std::string file = (fs::path(dir) / (prefix + tile + ".png")).string();
    if (!screenshot(file)) return Fail("cannot write " + file);
    // Only files that were really written are listed, since WriteReadmeImages loads them again
    // from disk.
    written_.emplace_back(tile, file);
}

engine::Sequence ContactSheetTaker::IERun() {
    co_await engine::WaitForFrames(10);
    Shot(GameDefine::SCENE_NAME_SPLASH);
    // A fresh player goes from the splash into the first level.
    std::function<bool()> firstLevel = [] { return ShownGame() != nullptr; };
    engine::WaitUntil untilFirstLevel = Within(firstLevel);
    co_await untilFirstLevel;
    if (!Came(firstLevel, "the first level")) co_return;
    // Scenes that have their own step are marked in advance, or the loop over the build list would
    // open them as popups. The home's pages join them below for the same reason.
    std::set<std::string> done = {GameDefine::SCENE_NAME_SPLASH, GameDefine::SCENE_NAME_GAME, GameDefine::SCENE_NAME_HOME};
    co_await IEGame();
    if (g_state == RunState::Running) co_await IEHome();
    if (Home* home = TheHome())
        for (const std::string& page : home->GetDependencyStateList()) done.insert(page);
    for (const std::string& scene : engine::SceneManager::BuildList()) {
        if (g_state != RunState::Running) co_return;
        if (done.count(scene)) continue;
        if (scene == GTemplateDefine::LOADING_SCENE_NAME) co_await IELoading();
        else co_await IEPopup(scene);
    }
    // The loop tests the state only at its top, so a failure on the last screen is caught here.
    if (g_state != RunState::Running) co_return;
    WriteReadmeImages();
    if (g_state != RunState::Running) co_return;
    std::printf("contact sheet: %d screens in %s\n", count_, dir.c_str());
    std::fflush(stdout);
    g_state = RunState::Done;
    engine::Engine::RequestQuit();
}

// A level with a few pieces placed by the bot, then its reward panel once cleared.
engine::Sequence ContactSheetTaker::IEGame() {
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0, 0, kSampleLevel);
    // The game scene is already on show with the first level. Two frames let the change begin, and
    // the LevelIndex test below then tells the sample level from the old one.
    co_await engine::WaitForFrames(2);
    std::function<bool()> shown = [] {
        return ShownGame() && ShownGame()->Data() && ShownGame()->Data()->LevelIndex == kSampleLevel.LevelIndex;
    };
    engine::WaitUntil untilShown = Within(shown);
    co_await untilShown;
    if (!Came(shown, "the sample level")) co_return;
    if (!SolveShownLevel()) co_return Fail("the bot could not play the sample level");
    // At least, not exactly: ShownGame is null while input is blocked, so the count may have
    // passed 4 by the time it can be read.
    std::function<bool()> moved = [] { return ShownGame() && ShownGame()->puzzleCtrl->moveCount >= kSampleMoves; };
    engine::WaitUntil untilMoved = Within(moved);
    co_await untilMoved;
    if (!Came(moved, "the bot's moves")) co_return;
    // The bot is not stopped for this shot. It plays on until the level is cleared, which brings
    // up the panel awaited next.
    Shot(GameDefine::SCENE_NAME_GAME);
    std::function<bool()> panel = [] { return ShownGame() && ShownGame()->RewardCoinStatus == -1; };
    engine::WaitUntil untilPanel = Within(panel);
    co_await untilPanel;
    if (!Came(panel, "the reward panel")) co_return;
    co_await engine::WaitForSecondsRealtime(kSettleSeconds);
    Shot(kRewardPanelTile);
}

// The home on each of its pages, with what it opened by itself on entry closed.
engine::Sequence ContactSheetTaker::IEHome() {
    GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME, 0, 0, HomeData{GameDefine::SCENE_NAME_MAIN_MENU, {}});
    // Stricter than homeShown below: the home must have nothing left to offer on entry and be on
    // top itself, while homeShown also holds with a popup over it.
    std::function<bool()> atRest = [] {
        Home* home = TheHome();
        return home && home->IsActive() && !home->ShowEnter() && Still() && Top() == home;
    };
    std::function<bool()> homeShown = [] { return TheHome() && TheHome()->IsActive() && Still() && Top(); };
    // Each round waits for the home, closes a popup if one is on top and gives the next a second
    // to appear. The limit of four keeps a home that goes on opening popups from holding the run
    // for ever; the wait after the loop then fails it.
    for (int popups = 0; popups < 4 && !atRest(); ++popups) {
        engine::WaitUntil untilHome = Within(homeShown);
        co_await untilHome;
        if (!Came(homeShown, "the home")) co_return;
        if (GState* top = Top(); top != TheHome() && !top->ParentState()) GScenePopup::Close(top);
        co_await engine::WaitForSecondsRealtime(1);
    }
    engine::WaitUntil untilRest = Within(atRest);
    co_await untilRest;
    Home* home = TheHome();
    if (!Came(atRest, "the home at rest") || !home) co_return;
    std::function<bool()> still = Still;
    for (const std::string& page : home->GetDependencyStateList()) {
        home->SetScreen(page, false, true);
        co_await engine::WaitForSecondsRealtime(kSettleSeconds);
        // Built inside the loop, so each page has its own 30 seconds.
        engine::WaitUntil untilStill = Within(still);
        co_await untilStill;
        if (!Came(still, page)) co_return;
        // A page entered for the first time may scroll or announce; let it finish.
        co_await engine::WaitForSecondsRealtime(1.2f);
        Shot(page);
    }
    // IERun opens the popups next, over whichever page is left on show here.
    home->SetScreen(GameDefine::SCENE_NAME_MAIN_MENU, false, true);
    co_await engine::WaitForSecondsRealtime(kSettleSeconds);
}

// The name is taken by value because the coroutine's frame must keep it across the waits.
engine::Sequence ContactSheetTaker::IEPopup(std::string scene) {
    // Comes before Show, so the bank already holds the sample sum when the popup opens.
    PrepareSample(scene);
    GScenePopup::Show(scene, SampleData(scene));
    std::function<bool()> open = [scene] {
        GState* state = Flow().GetScene(scene);
        return state && state->IsActive() && Still();
    };
    engine::WaitUntil untilOpen = Within(open);
    co_await untilOpen;
    if (!Came(open, scene)) co_return;
    co_await engine::WaitForSecondsRealtime(kSettleSeconds);
    Shot(scene);
    // A popup that closes by itself may be gone already.
    if (GState* state = Flow().GetScene(scene); state && state->IsActive()) GScenePopup::Close(state);
    // The next popup must not open over this one, so its closing is awaited too. The result of
    // Came can be dropped: a failure is already in g_state, which IERun reads.
    std::function<bool()> closed = [scene] {
        GState* state = Flow().GetScene(scene);
        return (!state || !state->IsActive()) && Still();
    };
    engine::WaitUntil untilClosed = Within(closed);
    co_await untilClosed;
    Came(closed, scene + " closing");
}

engine::Sequence ContactSheetTaker::IELoading() {
    GLoadingManager* loading = GLoadingManager::Instance();
    // Without a loading manager this screen is left out and the run does not fail.
    if (!loading) co_return;
    loading->Show(GTemplateDefine::LOADING_SCENE_NAME);
    co_await engine::WaitForSecondsRealtime(kSettleSeconds);
    Shot(GTemplateDefine::LOADING_SCENE_NAME);
    loading->InstantHide();
    co_await engine::WaitForFrames(2);
}

// Half size: each pixel the mean of the four it replaces.
engine::PixelBuffer HalfSize(const engine::PixelBuffer& full) {
    // An odd last row or column is dropped: a width of 541 gives 270, and the last pair read is
    // columns 538 and 539.
    engine::PixelBuffer half(full.width / 2, full.height / 2);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                // Pixels lie row by row, four bytes each. With a full width of 540, the half size
                // pixel (1, 1) adds up (2, 2), (3, 2), (2, 3) and (3, 3), the first of them at
                // byte (2 * 540 + 2) * 4 = 4328.
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += full.rgba[(static_cast<size_t>(2 * y + dy) * static_cast<size_t>(full.width) + static_cast<size_t>(2 * x + dx)) * 4 + static_cast<size_t>(c)];
                // Adding 2 rounds to the nearest value: 0, 0, 1, 1 sums to 2 and gives 1, where
                // plain division gives 0. Four times 255 still gives 255, so the result fits a
                // byte.
                half.rgba[(static_cast<size_t>(y) * static_cast<size_t>(half.width) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
    return half;
}

void ContactSheetTaker::WriteReadmeImages() {
    fs::path readme = fs::path(dir) / "readme";
    std::error_code error;
    fs::create_directories(readme, error);
    for (const ReadmeImage& image : kReadmeImages) {
        auto it = std::find_if(written_.begin(), written_.end(), [&image](const auto& w) { return w.first == image.tile; });
        engine::PixelBuffer full;
        if (it == written_.end() || !engine::Screenshot::LoadImage(it->second, full)) return Fail(std::string("no tile ") + image.tile);
        if (!engine::Screenshot::SavePng(HalfSize(full), (readme / image.file).string()))
            return Fail("cannot write " + (readme / image.file).string());
    }
}

}  // namespace

bool StartContactSheet(const std::string& dir, ScreenshotHook screenshot) {
    std::error_code error;
    // IERun counts on a new player's way into the first level, so a save is refused before
    // anything is created. The data folder must be set before this call.
    if (fs::exists(engine::Device::DataFilePath(GTemplateDefine::SAVE_GAME_SYNC_SAVE_PATH), error)) {
        std::fprintf(stderr, "tilewright: --contact-sheet needs a fresh --data-dir, not one with a save\n");
        return false;
    }
    fs::create_directories(dir, error);
    // The error is tested rather than the return value, which is also false when the folder
    // already exists.
    if (error) {
        std::fprintf(stderr, "tilewright: --contact-sheet cannot make %s: %s\n", dir.c_str(), error.message().c_str());
        return false;
    }
    engine::GameObject* go = engine::GameObject::Create("ContactSheet");
    engine::DontDestroyOnLoad(go);
    auto* taker = go->AddComponent<ContactSheetTaker>();
    taker->dir = dir;
    taker->screenshot = std::move(screenshot);
    g_state = RunState::Running;
    return true;
}

// Call it once the frame loop is over. A run still Running was cut short and gives 1; Done gives
// 0, and so does Off, when no contact sheet was started.
int ContactSheetEndOfRun() {
    Fail("the run ended before every screen was taken");
    RunState state = g_state;
    g_state = RunState::Off;
    return state == RunState::Failed ? 1 : 0;
}

}  // namespace app
