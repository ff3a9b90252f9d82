/*
 * Keeps the loaded scenes with their root objects and turns load and unload requests into queued
 * operations. A request waits in one shared list until ProcessPending runs on a later frame: a
 * load then creates the scene, runs its builder and raises sceneLoaded, while an unload destroys
 * the roots and drops the scene, and both end by running the operation's callbacks. The shared
 * state owns the scenes and hands out raw pointers, so a pointer is good until its unload
 * completes or Reset is called. A builder must be registered before its scene is requested.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectWorld.h"
#include "platform/Time.h"

namespace engine {

void Scene::AddRoot(GameObject* go) { roots_.push_back(go); }
void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

int Scene::RootIndex(const GameObject* go) const {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

// The object is taken out before the index is clamped, so the index counts places among the
// others: with roots A, B, C, moving A to 2 gives B, C, A, and so does 9, clamped to 2. An object
// that was not in the list is added.
void Scene::SetRootIndex(GameObject* go, int index) {
    std::erase(roots_, go);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, go);
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_) callback(*this);
    else callbacks_.push_back(std::move(callback));
}

// done_ is set and the list moved out before the first call, so a callback that registers another
// one here has it run at once instead of growing the list being walked.
void AsyncOperation::Finish() {
    done_ = true;
    auto callbacks = std::move(callbacks_);
    for (auto& cb : callbacks) cb(*this);
}

namespace {

struct PendingOp {
    enum Kind { Load, Unload } kind;
    std::string name;
    Scene* scene;
    std::shared_ptr<AsyncOperation> op;
    int requestedFrame;
};

struct SceneState {
    std::vector<std::string> buildList;
    std::map<std::string, SceneBuilder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes, in load order
    // Kept apart from scenes, so lookups by name or index and SceneCount do not see it.
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    Scene* building = nullptr;
    std::vector<PendingOp> pending;
    Event<Scene*> sceneLoaded;
};

SceneState& State() {
    static SceneState s;
    return s;
}

Scene* NewScene() {
    auto& st = State();
    // Held by unique_ptr so that pointers to a scene stay valid when the vector grows.
    auto scene = std::make_unique<Scene>();
    Scene* raw = scene.get();
    st.scenes.push_back(std::move(scene));
    return raw;
}

}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> names) { State().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return State().buildList; }
void SceneManager::RegisterBuilder(const std::string& name, SceneBuilder builder) { State().builders[name] = std::move(builder); }
bool SceneManager::HasBuilder(const std::string& name) { return State().builders.count(name) > 0; }
Event<Scene*>& SceneManager::sceneLoaded() { return State().sceneLoaded; }

Scene* SceneManager::CreateScene(const std::string& name) {
    if (GetSceneByName(name)) {
        Log::Error("SceneManager - a scene named " + name + " exists already");
        return nullptr;
    }
    Scene* s = NewScene();
    s->name_ = name;
    s->loaded_ = true;
    auto& bl = State().buildList;
    auto it = std::find(bl.begin(), bl.end(), name);
    // The position is taken once, at creation; a later SetBuildList leaves it as it is.
    s->buildIndex_ = it == bl.end() ? -1 : static_cast<int>(it - bl.begin());
    if (!State().active) State().active = s;
    return s;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasBuilder(name)) {
        Log::Error("SceneManager - no scene named " + name);
        op->done_ = true;  // done at once, with no scene
        return op;
    }
    State().pending.push_back({PendingOp::Load, name, nullptr, op, Time::FrameCount()});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || scene == State().persistent.get() || scene->unloading_) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    // Marked at once, so a second request returns nullptr and the queue never holds the same scene
    // twice. GetSceneByName skips it from now on, which frees its name for a new scene.
    scene->unloading_ = true;
    State().pending.push_back({PendingOp::Unload, scene->name_, scene, op, Time::FrameCount()});
    return op;
}

bool SceneManager::HasPending() { return !State().pending.empty(); }

void SceneManager::ProcessPending() {
    auto& st = State();
    // Only requests of earlier frames complete now, so a load is never done in the
    // frame that asked for it.
    for (size_t i = 0; i < st.pending.size();) {
        if (st.pending[i].requestedFrame >= Time::FrameCount()) {
            ++i;
            continue;
        }
        // The entry leaves the list before any builder or callback runs, since those may queue
        // more requests and move the vector's storage. What they add carries the current frame
        // number and is passed over until a later frame.
        PendingOp p = std::move(st.pending[i]);
        st.pending.erase(st.pending.begin() + static_cast<long>(i));
        if (p.kind == PendingOp::Load) {
            Scene* s = CreateScene(p.name);
            if (!s) {  // refused (and logged): its waiters get no scene rather than no answer
                p.op->Finish();
                continue;
            }
            // CreateScene marks its scene as loaded; that is taken back while the builder runs.
            s->loaded_ = false;
            Scene* previous = st.building;
            st.building = s;
            st.builders[p.name](*s);
            st.building = previous;
            s->loaded_ = true;
            p.op->scene_ = s;
            // Listeners hear of the scene before the operation counts as done and its own
            // callbacks run.
            st.sceneLoaded(s);
            p.op->Finish();
        } else {
            // The loop that follows ends only because destroying a root takes it out of roots_. It
            // rereads back() on each pass, so it copes with a list that changes underneath.
            Scene* s = p.scene;
            while (!s->roots_.empty()) ObjectWorld::Get().DestroyNow(s->roots_.back());
            if (st.active == s) st.active = nullptr;
            std::erase_if(st.scenes, [s](auto& u) { return u.get() == s; });
            // The oldest remaining scene takes over; with none left, active stays null until a
            // scene is created.
            if (!st.active && !st.scenes.empty()) st.active = st.scenes.front().get();
            p.op->Finish();
        }
    }
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
    if (!go || !scene) return;
    if (go->transform()->Parent()) {
        Log::Error("SceneManager - only a root object can move to another scene; " + go->Name() + " has a parent");
        return;
    }
    // Must come before scene_ is overwritten, or the old scene would keep the object among its
    // roots.
    if (go->scene_) go->scene_->RemoveRoot(go);
    go->scene_ = scene;
    scene->AddRoot(go);
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : State().scenes)
        if (s->name_ == name && !s->unloading_) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() {
    auto& st = State();
    // active is null only while scenes is empty, so the name cannot be taken here.
    if (!st.active) st.active = CreateScene("Main");
    return st.active;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene) State().active = scene;
}

Scene* SceneManager::PersistentScene() {
    auto& st = State();
    if (!st.persistent) {
        st.persistent = std::make_unique<Scene>();
        st.persistent->name_ = "DontDestroyOnLoad";
        st.persistent->loaded_ = true;
    }
    return st.persistent.get();
}

Scene* SceneManager::CreationScene() {
    auto& st = State();
    return st.building ? st.building : GetActiveScene();
}

int SceneManager::SceneCount() { return static_cast<int>(State().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& sc = State().scenes;
    return index >= 0 && index < static_cast<int>(sc.size()) ? sc[static_cast<size_t>(index)].get() : nullptr;
}

void SceneManager::Reset() {
    auto& st = State();
    // Objects go first, while the scenes they point to still exist. Operations still pending are
    // dropped below without running their callbacks.
    ObjectWorld::Get().DestroyAll();
    st.scenes.clear();
    st.persistent.reset();
    st.active = nullptr;
    st.building = nullptr;
    st.pending.clear();
    st.builders.clear();
    st.buildList.clear();
    st.sceneLoaded.Clear();
}

}  // namespace engine
