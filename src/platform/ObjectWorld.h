#pragma once
// The registry behind the object model: owns every root object's lifetime, keeps the
// list of live behaviours for the per-frame calls, and applies structural changes
// (starts joining, destroys) at the one fixed point of the frame.
#include <memory>
#include <vector>

#include "platform/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

class ObjectWorld {
public:
    static ObjectWorld& Get();

    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    // The structural point: destroys marked objects and joins new behaviours.
    void ApplyStructuralChanges();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    // Destroys every object at once (shutdown and test teardown).
    void DestroyAll();

    void Own(GameObject* go);
    void MarkForDestroy(GameObject* go);
    void MarkForDestroy(Component* c);
    void DestroyNow(GameObject* go);

    // Lifecycle delivery, in the engine's tree order.
    void Activate(GameObject* go);    // Awake + OnEnable, parent first
    void Deactivate(GameObject* go);  // OnDisable, children first
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void AwakeComponent(Component* c);

    size_t LiveBehaviourCount() const;
    // Behaviours wait to join or start, or objects to be destroyed.
    bool HasPendingChanges() const;

private:
    void Join(Behaviour* b);
    void JoinPending();
    void Leave(Behaviour* b);
    void DestroyTree(GameObject* go);
    void DestroyComponent(Component* c);

    std::vector<std::unique_ptr<GameObject>> owned_;  // every object, roots and children
    std::vector<Behaviour*> live_;                    // enabled behaviours of active objects
    std::vector<Behaviour*> joining_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<GameObject>> destroyWorking_;
    std::vector<Ref<Component>> componentWorking_;
    bool holesInLive_ = false;
};

}  // namespace engine
