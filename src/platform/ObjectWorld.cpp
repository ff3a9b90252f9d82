#include "platform/ObjectWorld.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

ObjectWorld& ObjectWorld::Get() {
    static ObjectWorld world;
    return world;
}

void ObjectWorld::Own(GameObject* go) {
    go->worldIndex_ = owned_.size();
    owned_.emplace_back(go);
}

void ObjectWorld::AwakeComponent(Component* c) {
    if (c->awoken_) return;
    c->awoken_ = true;
    c->Awake();
}

void ObjectWorld::Activate(GameObject* go) {
    // Components added by an Awake join the walk: iterate by index.
    for (size_t i = 0; i < go->components_.size(); ++i) AwakeComponent(go->components_[i].get());
    for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get()); b && b->enabled_) EnableBehaviour(b);
}

void ObjectWorld::Deactivate(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) DisableBehaviour(b);
}

void ObjectWorld::EnableBehaviour(Behaviour* b) {
    if (b->live_) return;
    b->live_ = true;
    Join(b);
    b->OnEnable();
}

void ObjectWorld::DisableBehaviour(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    Leave(b);
    if (auto stop = Behaviour::Hooks().stopAll) stop(b);
    b->OnDisable();
}

void ObjectWorld::Join(Behaviour* b) {
    joining_.push_back(b);
    if (!b->started_) startQueue_.push_back(b);
}

void ObjectWorld::Leave(Behaviour* b) {
    if (b->updateSlot_ >= 0) {
        live_[static_cast<size_t>(b->updateSlot_)] = nullptr;
        b->updateSlot_ = -1;
        holesInLive_ = true;
    }
    std::erase(joining_, b);
    // RunStarts may be walking the queue: leave a hole rather than shift it.
    std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
}

void ObjectWorld::RunStarts() {
    JoinPending();  // behaviours made between frames
    // Behaviours joining during a Start wait for the next frame.
    size_t n = startQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = startQueue_[i];
        if (!b || b->started_ || !b->live_) continue;
        b->started_ = true;
        b->Start();
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<long>(n));
}

void ObjectWorld::RunUpdate() {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = live_[i]; b && b->started_) b->Update();
}

void ObjectWorld::RunLateUpdate() {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = live_[i]; b && b->started_) b->LateUpdate();
}

void ObjectWorld::BroadcastPause(bool paused) {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = live_[i]) b->OnApplicationPause(paused);
}

void ObjectWorld::BroadcastFocus(bool focused) {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = live_[i]) b->OnApplicationFocus(focused);
}

void ObjectWorld::MarkForDestroy(GameObject* go) {
    if (go->destroying_) return;
    go->destroying_ = true;
    destroyQueue_.push_back(go);
}

void ObjectWorld::MarkForDestroy(Component* c) { componentDestroyQueue_.push_back(c); }

void ObjectWorld::ApplyStructuralChanges() {
    // Destroys may queue more destroys (OnDestroy handlers); drain until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        componentWorking_.swap(componentDestroyQueue_);
        for (auto& c : componentWorking_)
            if (Component* live = c.Get()) DestroyComponent(live);
        componentWorking_.clear();
        destroyWorking_.swap(destroyQueue_);
        // A child whose parent went first is already gone; its Ref reads empty.
        for (auto& go : destroyWorking_)
            if (GameObject* live = go.Get()) DestroyNow(live);
        destroyWorking_.clear();
    }
    if (holesInLive_) {
        std::erase(live_, nullptr);
        holesInLive_ = false;
        for (size_t i = 0; i < live_.size(); ++i) live_[i]->updateSlot_ = static_cast<int>(i);
    }
    JoinPending();
}

void ObjectWorld::JoinPending() {
    for (Behaviour* b : joining_) {
        b->updateSlot_ = static_cast<int>(live_.size());
        live_.push_back(b);
    }
    joining_.clear();
}

void ObjectWorld::DestroyNow(GameObject* go) {
    if (go->activeInHierarchy_) go->SetActiveInHierarchy(false);
    DestroyTree(go);
}

void ObjectWorld::DestroyComponent(Component* c) {
    GameObject* go = c->gameObject_;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) DisableBehaviour(b);
    if (c->awoken_) c->OnDestroy();
    it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void ObjectWorld::DestroyTree(GameObject* go) {
    Transform* t = go->transform_;
    auto destroyChildren = [this, t] {
        while (!t->children_.empty()) DestroyTree(t->children_.back()->gameObject());
    };
    destroyChildren();
    for (size_t i = 0; i < go->components_.size(); ++i)
        if (Component* c = go->components_[i].get(); c->awoken_ && c != t) c->OnDestroy();
    destroyChildren();  // made by an OnDestroy just now; they must not outlive their parent
    if (Transform* parent = t->parent_) {
        std::erase(parent->children_, t);
    } else if (go->scene_) {
        go->scene_->RemoveRoot(go);
    }
    size_t idx = go->worldIndex_;
    std::swap(owned_[idx], owned_.back());
    owned_[idx]->worldIndex_ = idx;
    owned_.pop_back();  // frees the object and its components
}

void ObjectWorld::DestroyAll() {
    while (!owned_.empty()) {
        GameObject* root = owned_.back()->transform()->Root()->gameObject();
        DestroyNow(root);
    }
    live_.clear();
    joining_.clear();
    startQueue_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    holesInLive_ = false;
}

size_t ObjectWorld::LiveBehaviourCount() const { return live_.size() + joining_.size(); }

bool ObjectWorld::HasPendingChanges() const {
    return !joining_.empty() || !startQueue_.empty() || !destroyQueue_.empty() || !componentDestroyQueue_.empty();
}

}  // namespace engine
