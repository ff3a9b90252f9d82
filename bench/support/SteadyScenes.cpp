/*
 * Scenes are built by resetting the engine, fixing its step at kStep, creating objects and then
 * running a set number of frames, so delays are counted in frames and not on the wall clock.
 * RunStartUp differs: it only advances an engine that the caller has already booted. For the
 * puzzle, the controller from BuildLargestLevel goes to PieceDrag::Start, which registers the drag
 * as an input source; from then on Feed supplies its touches. Failure comes back as a null
 * controller or a non-empty text, so the caller decides how to report it.
 */
#include "support/SteadyScenes.h"

#include <algorithm>
#include <cstdint>

#include "app/Main.h"
#include "framework/GTemplateDefine.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleDevScene.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"
#include "ui/GFlow.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"
#include "ui/GState.h"
#include "ui/GTextColorButtonInteractive.h"

namespace bench {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(kStep);
}

// ---- the busy engine ----

constexpr int kObjects = 2000;
constexpr int kSequences = 100;
constexpr int kTweens = 300;

class Spinner : public engine::Behaviour {
public:
    // Turns 90 units a second, which is 1.5 a frame at kStep.
    void Update() override { angle_ += engine::Time::DeltaTime() * 90.f; }
    float angle_ = 0;
};

uint64_t g_ticks = 0;

engine::Sequence IEEveryFrame() {
    for (;;) {
        ++g_ticks;
        co_await engine::NextFrame();
    }
}

engine::Sequence IEEverySoOften() {
    for (;;) {
        ++g_ticks;
        // 0.05 s is about three frames at kStep, so most frames find this sequence still waiting
        // on its timer.
        co_await engine::WaitForSeconds(0.05f);
    }
}

engine::Sequence IEPolling() {
    for (;;) {
        ++g_ticks;
        co_await engine::WaitUntil([] { return engine::Time::FrameCount() % 10 == 0; });
        // The condition stays true for the whole of a frame whose count is a multiple of ten.
        // Moving on a frame before asking again keeps it to one tick per such frame.
        co_await engine::NextFrame();
    }
}

// A million seconds is over eleven days, so this one stays suspended for a whole run and costs
// only what a waiting sequence costs.
engine::Sequence IEParked() { co_await engine::WaitForSecondsRealtime(1e6f); }

// ---- the screen kit ----

constexpr int kButtons = 6;

class BenchScreen : public GState {
protected:
    void InitializeView() override { GAnimationUtility::Popup::AddDefaultAnimations(*this); }
};

void RegisterScreen(const std::string& name) {
    // The builder runs when the scene is loaded, after this function has returned, so it captures
    // the name by value.
    engine::SceneManager::RegisterBuilder(name, [name](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        root->AddComponent<engine::Canvas>();
        engine::GameObject* content = engine::GameObject::CreateUI("Content", root->transform());
        static_cast<engine::RectTransform*>(content->transform())->SetSizeDelta({400, 600});
        content->AddComponent<engine::Image>();
        for (int i = 0; i < kButtons; ++i) {
            engine::GameObject* go = engine::GameObject::CreateUI("Button", content->transform());
            static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({200, 60});
            go->AddComponent<engine::Image>();
            go->AddComponent<GButtonScale>();
            go->AddComponent<GButtonTint>();
            auto* button = go->AddComponent<GButton>();
            engine::GameObject* label = engine::GameObject::CreateUI("Label", go->transform());
            auto* text = label->AddComponent<engine::Text>();
            text->SetText("PLAY");
            label->AddComponent<GTextColorButtonInteractive>(button, text, engine::Color::White(), engine::Color::Black());
        }
        // Added last, so the buttons and labels already exist whenever the screen sets up its
        // view.
        root->AddComponent<BenchScreen>();
    });
}

// ---- the puzzle ----

Vector2 ToScreen(const puzzle::PuzzleCtrl& ctrl, Vector3 world) {
    Vector3 s = ctrl.viewCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Compares piece counts first and cells only on a tie: after a level of 7 pieces and 20 cells, one
// of 7 and 22 replaces it, another of 7 and 20 does not, and one of 8 and 10 does. Packs that fail
// to load and null levels are passed over.
LargestLevel SearchLargestLevel() {
    LargestLevel found;
    size_t pieces = 0, cells = 0;
    auto catalogue = engine::Resources::LoadJson("Game/Catalogue");
    if (!catalogue) return found;
    for (engine::Json entry : catalogue->Root().Find("Packages").Items()) {
        std::string name(entry.Find("m_PackageDefinition").AsString());
        auto pack = puzzle::PackageDefinition::Load(name);
        if (!pack) continue;
        for (auto& level : pack->Levels) {
            if (!level) continue;
            size_t c = 0;
            for (auto& piece : level->Levels) c += piece.Array.size();
            if (level->Levels.size() > pieces || (level->Levels.size() == pieces && c > cells)) {
                pieces = level->Levels.size(), cells = c;
                found = {name + "/" + level->name(), pack, level};
            }
        }
    }
    return found;
}

}  // namespace

// Waits for the longest of the three ad delays on the unscaled clock, and returns at once if that
// time has already passed.
void RunStartUp() {
    constexpr float kAdsStartUp = std::max({GTemplateDefine::ADVERTISEMENT_ADS_FIRST_DELAY_TIME_BANNER,
                                            GTemplateDefine::ADVERTISEMENT_ADS_FIRST_DELAY_TIME_INTERSTITIAL,
                                            GTemplateDefine::ADVERTISEMENT_ADS_FIRST_DELAY_TIME_VIDEO});
    // A second more: the network answers on its own thread, the answer lands a frame later.
    while (engine::Time::UnscaledTime() < kAdsStartUp + 1.f) engine::Engine::Frame(kStep);
}

void BuildBusyEngine() {
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    engine::Behaviour* host = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        host = engine::GameObject::Create("spinner")->AddComponent<Spinner>();
        // Only the first 300 objects move. Their durations run from 0.5 s to 0.799 s, so the
        // endless back and forth does not turn round in the same frame for all of them.
        if (i < kTweens) engine::DOLocalMoveX(host->transform(), 5.f, 0.5f + 0.001f * i).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < kSequences; ++i) {
        // Gives 25 sequences of each kind, all hosted by the last spinner created, which has no
        // tween.
        switch (i % 4) {
            case 0: host->StartCoroutine(IEEveryFrame()); break;
            case 1: host->StartCoroutine(IEEverySoOften()); break;
            case 2: host->StartCoroutine(IEPolling()); break;
            default: host->StartCoroutine(IEParked()); break;
        }
    }
    RunFrames(10);  // starts run, lists settle
}

std::string OpenPopupOverScreen() {
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    Main::Start();
    RegisterScreen("Start");
    RegisterScreen("Menu");
    RegisterScreen("Popup");
    engine::SceneManager::LoadSceneAsync("Start");
    RunFrames(10);
    GSceneChanger::Fade("Menu", 0.1f, 0.1f);
    // 60 frames are one second, well beyond the two 0.1 s fades, so the popup is asked for once
    // the change of screen is over.
    RunFrames(60);
    GScenePopup::Show("Popup");
    RunFrames(60);
    // Menu, the shield and the popup.
    if (GFlow::Instance()->ElementList.size() != 3) return "the popup did not open";
    return "";
}

void StopFlow() {
    engine::Engine::Reset();
    Main::Stop();
    engine::Log::SetEnabled(true);
}

// The search runs once per process and its result is kept, even an empty one, so the content must
// be reachable before the first call.
const LargestLevel& FindLargestLevel() {
    static const LargestLevel largest = SearchLargestLevel();
    return largest;
}

puzzle::PuzzleCtrl* BuildLargestLevel() {
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::Time::SetFixedStep(kStep);
    // Set before the scene is built, because the drag's touches are worked out in screen points.
    engine::Screen::SetSize(540, 960);
    const LargestLevel& largest = FindLargestLevel();
    puzzle::PuzzleCtrl* ctrl = largest.level ? puzzle::BuildPuzzleDevScene(largest.label) : nullptr;
    if (ctrl) RunFrames(1);
    return ctrl;
}

PieceDrag::PieceDrag() = default;
// The input system is given this object's own address in Start, so it must be taken off the list
// before the object goes.
PieceDrag::~PieceDrag() { engine::Input::RemoveSource(this); }

// Needs a controller with at least one piece. On equal sizes the first piece wins, and its index k
// also picks the level's piece, so both lists must share one order.
std::string PieceDrag::Start(puzzle::PuzzleCtrl& ctrl) {
    size_t k = 0;
    for (size_t i = 0; i < ctrl.boxRootWidgets.size(); ++i)
        if (ctrl.boxRootWidgets[i]->BoxWidgets.size() > ctrl.boxRootWidgets[k]->BoxWidgets.size()) k = i;
    puzzle::BoxRootWidgetHandler* piece = ctrl.boxRootWidgets[k];
    auto anchor = [piece] { return piece->BoxWidgets.front()->transform()->Position(); };

    // Both ends start on the piece's first box, so the second frame's move does not shift the
    // finger while the pick-up is checked.
    a_ = b_ = ToScreen(ctrl, anchor());
    engine::Input::AddSource(this);
    RunFrames(2);
    if (ctrl.currentRoot != piece) return "the press did not pick the piece up";
    // How far the held piece's first box sits from the finger, in world units. Subtracting it from
    // a target puts the box, not the finger, on the board point: if the box rides 2 units above
    // the finger, the finger goes 2 units below the target.
    Vector3 grip = anchor() - ctrl.viewCamera->ScreenToWorldPoint({a_.x, a_.y, 0});
    const puzzle::BlockCoordinate& board = *puzzle::BlocksCoordinate::coordinate()->coordinate();
    Vector2Int home = board.IndexToPuzzle(ctrl.currentlevel->Levels[k].Array.front());
    auto over = [&](Vector2Int p) { return ToScreen(ctrl, ctrl.transform()->TransformPoint(board.PuzzleToWorld(p)) - grip); };
    a_ = over(home);
    b_ = over({home.x + 2, home.y});
    // Feed's step is 1 after the pick-up, so these ten frames take it from 2 to 11: the finger
    // goes to the home point first and ends two columns over.
    RunFrames(10);
    if (!ctrl.lastFixedShadowPoint) return "the preview never showed";
    return "";
}

// The first call presses and later calls move the same touch, id 1: odd steps go to b_, even ones
// to a_. No release is ever sent, so the piece stays held, and one object makes just one press.
void PieceDrag::Feed() {
    if (!down_) {
        engine::Input::PushEvent(engine::InputEvent::TouchDown(1, a_));
        down_ = true;
        return;
    }
    engine::Input::PushEvent(engine::InputEvent::TouchMove(1, (++step_ % 2) ? b_ : a_));
}

}  // namespace bench
