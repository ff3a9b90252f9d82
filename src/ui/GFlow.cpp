/*
 * Carries a screen from a scene name to a place on the display. A request enters through
 * PrepareScene, waits in OnLoadedDict while the scene loads, and ends when OnSceneLoaded hands the
 * screen to the waiting callbacks, which record it in ElementDict. AddLast and Remove then move
 * screens and shields between the parking place and the flow's own scene, keeping canvas orders
 * equal to stack positions. Sequences run on the update manager, so loading and fading need it to
 * exist. Screens are prepared before they are stacked, and a load that fails still wakes its
 * waiters.
 */
#include "ui/GFlow.h"

#include <algorithm>
#include <memory>

#include "framework/ComponentExtension.h"
#include "framework/GTemplateDefine.h"
#include "framework/GUpdateManager.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "ui/GFlowVisual.h"
#include "ui/GInputBlocker.h"
#include "ui/GSceneCamera.h"
#include "ui/GShield.h"
#include "ui/GState.h"

namespace {
GState* AsState(IElement* e) { return dynamic_cast<GState*>(e); }
GShield* AsShield(IElement* e) { return dynamic_cast<GShield*>(e); }
}  // namespace

// A missing template is logged and not fatal: Visual stays null, which the methods below check
// before using it, and CurrentCamera stays unset until a screen brings its own.
void GFlow::OnAwake() {
    Visual = ComponentExtension::CreateInstance<GFlowVisual>(engine::Resources::LoadTemplate(GTemplateDefine::FLOW_PREFAB_PATH));
    if (!Visual) engine::Log::Error(std::string("GFlow - Awake\n\tmissing:") + GTemplateDefine::FLOW_PREFAB_PATH);
    Scene = engine::SceneManager::CreateScene(GTemplateDefine::FLOW_UI_SCENE_NAME);
    if (Visual) CurrentCamera = Visual->UICamera;
}

void GFlow::OnUpdate() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) OnBack();
}

GState* GFlow::GetScene(const std::string& sceneName) const {
    auto it = ElementDict.find(sceneName);
    return it == ElementDict.end() ? nullptr : it->second.Get();
}

// True from the start of a fade-out until the next fade-in has finished, so also while the display
// rests fully covered between the two.
bool GFlow::IsTransitioning() const { return Visual && Visual->Transition && Visual->Transition->ActiveSelf(); }

// Duplicates are not filtered: a listener added twice is called twice, and each Remove drops one
// entry.
void GFlow::Add(IFlowListener* listener) { ListenerList.push_back(listener); }

void GFlow::Remove(IFlowListener* listener) {
    auto it = std::find(ListenerList.begin(), ListenerList.end(), listener);
    if (it != ListenerList.end()) ListenerList.erase(it);
}

// The sequence belongs to the update manager, not to the caller. Without a manager it never starts
// and the caller gets an empty handle.
engine::SequenceHandle GFlow::Host(engine::Sequence sequence) {
    GUpdateManager* host = GUpdateManager::Instance();
    if (!host) {
        engine::Log::Error("GFlow - no update manager to run on");
        return {};
    }
    return host->StartCoroutine(std::move(sequence));
}

// ---- Loading ------------------------------------------------------------------------

void GFlow::OnBack() {
    if (!FirstSceneLoaded || GInputBlocker::IsBlocking()) return;
    // Parallel elements take the back key before the main stack. Only the last element is asked:
    // if it is not a GState, such as a shield on top, the key does nothing and no lower screen
    // hears it.
    const auto& list = ParallelElementList.empty() ? ElementList : ParallelElementList;
    if (list.empty()) return;
    if (GState* state = AsState(list.back())) state->Back();
}

// Tells requested loads from the first scene by OnLoadedDict: an entry means somebody is waiting.
// Without one, the first such screen starts the app and later ones are ignored.
void GFlow::OnSceneLoaded(GState* state) {
    if (!state) return;
    auto it = OnLoadedDict.find(state->GetSceneName());
    // A screen somebody asked for is never the app's first one, even when its load ends
    // before the first scene's (the loading overlay asks for its screen at start).
    if (it == OnLoadedDict.end()) {
        if (!FirstSceneLoaded) {
            FirstSceneLoaded = true;
            Host(IEFirstScene(state));
        }
        return;
    }
    // The entry goes before the callbacks run, so a callback that asks for this scene name again
    // starts a new entry instead of joining the list being walked.
    std::vector<LoadedCallback> callbacks = std::move(it->second);
    OnLoadedDict.erase(it);
    for (auto& callback : callbacks) GActionExtension::Execute(callback, state);
}

// Shows the app's first screen on top of its dependencies, with input blocked until all are ready.
// Dependencies load one after another. With dependencies A and B the stack becomes A, B, first
// screen, at positions 0, 1 and 2, and only the first screen gets Active and Enter here.
engine::Sequence GFlow::IEFirstScene(engine::Ref<GState> state) {
    GInputBlocker::Block();
    CacheElement(state.Get());
    // Nobody requested this screen, so it gets empty data.
    state->SetData(std::any{});
    if (state->HasOwnPrepare()) co_await state->IEOwnPrepare();
    // The screen may have been destroyed during its own prepare, so the reference is tested again
    // here and once more after the dependencies.
    std::vector<std::string> dependencies = state ? state->GetDependencyStateList() : std::vector<std::string>{};
    engine::SequenceHandle prepared;
    for (const std::string& name : dependencies) {
        prepared = PrepareScene(name);
        co_await prepared;
    }
    if (state) {
        // A dependency that failed to load comes back null and AddLast skips it, leaving no gap in
        // the orders.
        for (const std::string& name : dependencies) AddLast(GetScene(name));
        AddLast(state.Get());
        ChangeCamera(state.Get());
        state->Active();
        state->Enter();
    }
    GInputBlocker::UnBlock();
}

engine::SequenceHandle GFlow::PrepareScene(const std::string& sceneName, std::any data) {
    return Host(IEPrepareScene(sceneName, std::move(data)));
}

engine::Sequence GFlow::IEPrepareScene(std::string sceneName, std::any data) {
    // Every local lives at the top and the waits are named, their predicates capturing
    // plain pointers only: temporaries and block-scoped locals that own heap state across
    // a suspension are destroyed twice by the compiler we build with.
    const std::string* name = &sceneName;
    // The flag is shared with the callback, which sits in OnLoadedDict and can outlive this
    // sequence if that is cut short.
    auto done = std::make_shared<bool>(false);
    bool* finished = done.get();
    LoadedCallback onLoaded = [this, done](GState* state) {
        *done = true;
        // A failed load passes null. The flag is set before this test, so the wait ends in either
        // case.
        if (!state) return;
        CacheElement(state);
        state->Deactive();
    };
    engine::WaitWhile loadingElsewhere([this, name] { return OnLoadedDict.count(*name) > 0; });
    engine::WaitUntil loaded([finished] { return *finished; });
    // Three cases: a screen in the table needs no wait; one that another caller is loading is
    // waited for until its OnLoadedDict entry goes; otherwise the load starts here. Two requests
    // for one name in a row therefore give one load, and the second sequence resumes after the
    // first one's callback has filled the table.
    if (!GetScene(sceneName) && OnLoadedDict.count(sceneName)) {
        co_await loadingElsewhere;
    } else if (!GetScene(sceneName)) {
        LoadScene(sceneName, onLoaded);
        co_await loaded;
    }
    GState* state = GetScene(sceneName);
    if (!state) co_return;  // the load failed and said why
    // Reached for already loaded screens too, so a reused screen gets the new data and prepares
    // again.
    state->SetData(data);
    if (state->HasOwnPrepare()) co_await state->IEOwnPrepare();
}

// The entry in OnLoadedDict doubles as the mark that a load is running: a second call only adds
// its callback, and the scene is loaded once.
void GFlow::LoadScene(const std::string& sceneName, LoadedCallback callback) {
    auto it = OnLoadedDict.find(sceneName);
    if (it != OnLoadedDict.end()) {
        it->second.push_back(std::move(callback));
        return;
    }
    OnLoadedDict[sceneName].push_back(std::move(callback));
    // A scene that never yields its screen would leave every waiter (and the input
    // block of a screen change) hanging: such a load ends its waiters with nothing.
    engine::SceneManager::LoadSceneAsync(sceneName)->OnCompleted([this, sceneName](engine::AsyncOperation&) {
        DropFailedLoad(sceneName);
    });
}

// Runs at the end of each load started above. No entry means OnSceneLoaded came first and served
// the waiters, so only a load without a screen gets past the test.
void GFlow::DropFailedLoad(const std::string& sceneName) {
    auto it = OnLoadedDict.find(sceneName);
    if (it == OnLoadedDict.end()) return;
    engine::Log::Error("GFlow - LoadScene\n\tsceneName:" + sceneName + "\n\terror:no screen of that name in the scene");
    std::vector<LoadedCallback> callbacks = std::move(it->second);
    OnLoadedDict.erase(it);
    for (auto& callback : callbacks) GActionExtension::Execute(callback, static_cast<GState*>(nullptr));
}

void GFlow::CacheElement(GState* state) {
    if (!state) return;
    ElementDict[state->GetSceneName()] = state;
    // A screen that is not cached stays in its own scene, which Unload later removes together with
    // it. A cached one moves out first, or it would go with the scene unloaded below.
    if (!state->IsCache() || !Visual) return;
    engine::Scene* origin = state->gameObject()->scene();
    state->transform()->SetParent(Visual->SceneParent.Get(), false);
    // The scene is empty now; it goes at the frame's structural point.
    if (origin && origin != Scene) engine::SceneManager::UnloadSceneAsync(origin);
}

// ---- Stack --------------------------------------------------------------------------

int GFlow::OrderOf(int index) { return GTemplateDefine::FLOW_SCENE_ROOT + GTemplateDefine::FLOW_SCENE_DISTANCE * index; }

void GFlow::SetOrder(IElement* element, int index) {
    if (!element) return;
    engine::GameObject* go = element->ElementObject();
    // Elements carrying a GSelfOrderElement keep the order they chose, yet still take up a
    // position in the stack.
    if (!go || go->GetComponent<GSelfOrderElement>()) return;
    if (engine::Canvas* canvas = element->Canvas()) canvas->SetSortingOrder(OrderOf(index));
}

void GFlow::ReorderAll() {
    for (size_t i = 0; i < ElementList.size(); ++i) SetOrder(ElementList[i], static_cast<int>(i));
}

void GFlow::AddLast(IElement* element) {
    if (!element) return;
    // The size before the push is the index the element is about to get: with two elements in the
    // stack the new one is ordered for index 2.
    SetOrder(element, static_cast<int>(ElementList.size()));
    ElementList.push_back(element);
    OnAdd(element);
}

void GFlow::Remove(IElement* element) {
    auto it = std::find(ElementList.begin(), ElementList.end(), element);
    if (it != ElementList.end()) ElementList.erase(it);
    // Removal from the middle shifts the elements above down by one, so their canvases are
    // numbered again.
    ReorderAll();
    OnRemove(element);
}

void GFlow::Clear() {
    // The stack is emptied before any element is taken down, so code run by OnRemove sees no
    // half-cleared list.
    std::vector<IElement*> elements = std::move(ElementList);
    ElementList.clear();
    for (IElement* element : elements) OnRemove(element);
}

// Parallel elements get no order from the stack, and ReorderAll does not visit them.
void GFlow::AddParallelLast(IElement* element) {
    if (!element) return;
    ParallelElementList.push_back(element);
    OnAdd(element);
}

void GFlow::RemoveParallel(IElement* element) {
    auto it = std::find(ParallelElementList.begin(), ParallelElementList.end(), element);
    if (it != ParallelElementList.end()) ParallelElementList.erase(it);
    OnRemove(element);
}

void GFlow::OnAdd(IElement* element) {
    if (!element) return;
    GState* state = AsState(element);
    // Only shields and cached screens change scene, since they come from under the persistent
    // visual. They are made roots before the move. Other screens are shown from the scene they
    // were loaded in.
    if (!AsShield(element) && !(state && state->IsCache())) return;
    engine::GameObject* go = element->ElementObject();
    go->transform()->SetParent(nullptr, false);
    engine::SceneManager::MoveGameObjectToScene(go, Scene);
}

void GFlow::OnRemove(IElement* element) {
    if (!element) return;
    if (GShield* shield = AsShield(element)) return ReturnShield(shield);
    GState* state = AsState(element);
    if (!state) return;
    if (state->IsCache()) Park(state);
    else Unload(state);
}

void GFlow::Park(GState* state) {
    state->Deactive();
    if (Visual) state->transform()->SetParent(Visual->SceneParent.Get(), false);
}

void GFlow::Unload(GState* state) {
    // Forgetting the screen at once makes the next PrepareScene load it afresh instead of finding
    // one whose scene is going.
    ElementDict.erase(state->GetSceneName());
    engine::SceneManager::UnloadSceneAsync(state->gameObject()->scene());
}

void GFlow::ReturnShield(GShield* shield) {
    // Being inactive is what marks a shield as free for GetShield. OnAdd moved it to the flow's
    // scene, so it also returns beside its template.
    shield->gameObject()->SetActive(false);
    GShield* prefab = Visual ? Visual->ShieldPrefab() : nullptr;
    if (prefab) shield->transform()->SetParent(prefab->transform()->Parent(), false);
}

// Reuses the first inactive shield and copies the template only when all are in use, so the pool
// grows to the largest number shown at once. The shield is returned active, which reserves it; the
// caller gets null if there is no template.
GShield* GFlow::GetShield() {
    for (auto& ref : ShieldList) {
        GShield* shield = ref.Get();
        if (shield && !shield->gameObject()->ActiveSelf()) {
            shield->gameObject()->SetActive(true);
            return shield;
        }
    }
    GShield* prefab = Visual ? Visual->ShieldPrefab() : nullptr;
    if (!prefab) {
        engine::Log::Error("GFlow - GetShield\n\terror:no shield template");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(prefab->gameObject(), prefab->transform()->Parent());
    GShield* shield = copy ? copy->GetComponent<GShield>() : nullptr;
    if (!shield) return nullptr;
    copy->SetName(prefab->gameObject()->Name());
    copy->SetActive(true);
    ShieldList.push_back(shield);
    return shield;
}

// ---- Display ------------------------------------------------------------------------

engine::Tween GFlow::StartFade(float from, float to, float duration) {
    fade_.Complete();  // a fade still running ends where it was going
    engine::CanvasGroup* group = Visual ? Visual->TransitionCanvasGroup.Get() : nullptr;
    if (!group) return {};
    Visual->Transition->SetActive(true);
    group->SetAlpha(from);
    fade_ = engine::DOFade(group, to, duration).SetRealtime();
    return fade_;
}

// Wraps the tween in a sequence, so that callers can wait for a fade as they wait for a screen.
engine::Sequence GFlow::IEFade(engine::Tween tween) { co_await tween; }

engine::SequenceHandle GFlow::FadeOut(float duration) { return Host(IEFade(StartFade(0, 1, duration))); }

engine::SequenceHandle GFlow::FadeIn(float duration) {
    engine::Tween tween = StartFade(1, 0, duration);
    // Hidden from the tween itself, so a fade-out that cuts this one short finds the
    // overlay hidden first and then shows it again.
    tween.OnComplete([this] {
        if (Visual && Visual->Transition) Visual->Transition->SetActive(false);
    });
    return Host(IEFade(tween));
}

void GFlow::ChangeCamera(GState* state) {
    // A screen without a camera of its own falls back to the default one. Otherwise the default
    // camera is switched off before listeners are told, and they read CurrentCamera, so it must be
    // set before Notify.
    GSceneCamera* holder = state ? state->SceneCamera() : nullptr;
    if (!holder || !holder->SceneCamera) return ChangeDefaultCamera();
    if (Visual && Visual->UICamera) Visual->UICamera->gameObject()->SetActive(false);
    CurrentCamera = holder->SceneCamera;
    Notify();
}

void GFlow::ChangeDefaultCamera() {
    if (Visual && Visual->UICamera) {
        CurrentCamera = Visual->UICamera;
        Visual->UICamera->gameObject()->SetActive(true);
    }
    Notify();
}

void GFlow::Notify() {
    // By index: a listener may join or leave while it hears it.
    for (size_t i = 0; i < ListenerList.size(); ++i) ListenerList[i]->OnCameraChanged();
}
