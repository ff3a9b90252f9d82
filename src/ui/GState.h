#pragma once
// A screen: the root object of its own scene, named like that scene. The flow loads,
// parks, stacks and hides screens by that name; the screen changers show them. A screen
// reacts in its overrides and never shows or hides itself.
//
// Scene builders add the screen component last, after the screen's children exist: the
// creation hook looks for the canvas and camera holder among them.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/GActionExtension.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class GSceneCamera;

// Anything the flow can stack: screens and popup shields.
class IElement {
public:
    virtual ~IElement() = default;
    virtual engine::Canvas* Canvas() const = 0;
    virtual engine::GameObject* ElementObject() const = 0;
    engine::Transform* ElementTransform() const;
};

class GState : public engine::Behaviour, public IElement {
public:
    // A named animation (an "IEEnter" or "IEHide") made fresh for each run.
    using AnimationFactory = std::function<engine::Sequence(GState& state)>;

    ~GState() override;

    bool IsActive() const { return isActive_; }
    engine::Canvas* Canvas() const override;
    engine::GameObject* ElementObject() const override { return gameObject(); }
    engine::CanvasGroup* CanvasCanvasGroup() const;
    GSceneCamera* SceneCamera() const;
    int32_t BlockCount() const { return blockCount_; }
    GState* ParentState() const;

    // One-shot work for the next view reset.
    Action ResetAction;

    // Creation hook.
    void Awake() override;
    void OnDestroy() override;

    virtual bool IsCache() const { return true; }
    // Scene names the flow loads and stacks below this screen.
    virtual std::vector<std::string> GetDependencyStateList() const { return {}; }
    virtual void SetData(const std::any& /*data*/) {}
    virtual void Enter();
    virtual void Back() {}
    virtual void Active();
    virtual void Deactive();

protected:
    virtual void InitializeView() {}
    virtual void DeInitializeView() {}
    virtual void ResetView();

public:
    virtual bool HasOwnPrepare() const { return false; }
    virtual engine::Sequence IEOwnPrepare();
    virtual bool IsBlock() const { return blockCount_ > 0; }
    virtual void Block() { ++blockCount_; }
    virtual void UnBlock() { --blockCount_; }
    virtual bool HasParentState() const { return ParentState() != nullptr; }
    virtual void SetParentState(GState* state);
    virtual void ShowChildState(const std::string& /*sceneName*/) {}

    const std::string& GetSceneName() const;

    void SetAnimation(const std::string& name, AnimationFactory factory);
    bool HasAnimation(const std::string& name) const;
    // The named animation, or one that ends at once when this screen has none of that name.
    engine::Sequence PlayAnimation(const std::string& name);

private:
    void WatchOwnScene();
    void StopWatching();

    bool isActive_ = false;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::Ref<GSceneCamera> sceneCamera_;
    engine::Ref<GState> parentState_;
    int32_t blockCount_ = 0;
    engine::Scene* ownScene_ = nullptr;
    int sceneWatch_ = 0;
    std::map<std::string, AnimationFactory> animations_;
};

// A screen with an argument record T; Data is empty unless the last data given was a T.
template <class T>
class GStateData : public GState {
public:
    const std::optional<T>& Data() const { return data_; }
    void SetData(const std::any& data) override {
        if (const T* value = std::any_cast<T>(&data)) data_ = *value;
        else data_.reset();
    }

private:
    std::optional<T> data_;
};
