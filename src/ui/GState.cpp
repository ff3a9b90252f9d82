/*
 * Carries a screen through its life: Awake finds its parts, lets the subclass set up its view and
 * waits for the screen's own scene to load, at which point the screen reports to the flow. Active
 * and Deactive switch the object and its flag together, while Enter only resets the view.
 * Animations are factories stored by name and started on request.
 */
#include "ui/GState.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/GFlow.h"
#include "ui/GSceneCamera.h"

engine::Transform* IElement::ElementTransform() const {
    engine::GameObject* go = ElementObject();
    return go ? go->transform() : nullptr;
}

// The scene handler captures this, so it must be gone before the object is. After OnDestroy the
// second call does nothing, as the token is already zero.
GState::~GState() { StopWatching(); }

engine::Canvas* GState::Canvas() const { return canvas_.Get(); }
engine::CanvasGroup* GState::CanvasCanvasGroup() const { return canvasGroup_.Get(); }
GSceneCamera* GState::SceneCamera() const { return sceneCamera_.Get(); }
GState* GState::ParentState() const { return parentState_.Get(); }

void GState::Awake() {
    canvas_ = GetComponentInChildren<engine::Canvas>(true);
    // The group is taken from the canvas's own object, so a screen without a canvas has neither.
    if (canvas_) canvasGroup_ = canvas_->GetComponent<engine::CanvasGroup>();
    sceneCamera_ = GetComponent<GSceneCamera>();
    // Comes before ResetView, so a reset action set during setup runs straight away.
    InitializeView();
    ResetView();
    WatchOwnScene();
}

void GState::OnDestroy() {
    StopWatching();
    DeInitializeView();
}

// Only this screen's own scene counts: other scenes may finish loading meanwhile.
void GState::WatchOwnScene() {
    ownScene_ = gameObject()->scene();
    sceneWatch_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene* scene) {
        if (scene != ownScene_) return;
        // Unsubscribed before the flow is told, so a screen reports its loading once.
        StopWatching();
        if (GFlow* flow = GFlow::Instance()) flow->OnSceneLoaded(this);
    });
}

void GState::StopWatching() {
    if (sceneWatch_) engine::SceneManager::sceneLoaded().Remove(sceneWatch_);
    sceneWatch_ = 0;
}

void GState::Enter() { ResetView(); }

void GState::Active() {
    isActive_ = true;
    gameObject()->SetActive(true);
}

void GState::Deactive() {
    isActive_ = false;
    gameObject()->SetActive(false);
}

void GState::ResetView() {
    // Taken out first, so work that sets a new reset action keeps it for next time.
    Action action = std::move(ResetAction);
    // A move need not leave its source empty; clearing it makes sure the action runs only once.
    ResetAction = nullptr;
    GActionExtension::Execute(action);
}

engine::Sequence GState::IEOwnPrepare() { co_return; }

void GState::SetParentState(GState* state) { parentState_ = state; }

const std::string& GState::GetSceneName() const { return gameObject()->Name(); }

void GState::SetAnimation(const std::string& name, AnimationFactory factory) { animations_[name] = std::move(factory); }

bool GState::HasAnimation(const std::string& name) const { return animations_.count(name) > 0; }

namespace {
engine::Sequence Nothing() { co_return; }
}  // namespace

// Not a coroutine itself: the lookup happens at the call, and name is not needed afterwards. An
// unknown name or an empty factory gives a sequence that ends at once, so callers can await the
// result without checking HasAnimation.
engine::Sequence GState::PlayAnimation(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end() || !it->second) return Nothing();
    return it->second(*this);
}
