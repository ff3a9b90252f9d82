#pragma once
// The flow's persistent visual, a copy of "Prefabs/Core/Flow": the holder of parked
// screens, the default camera, the full-screen fade overlay and the hidden template of
// popup shields.
#include "platform/Component.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine
class GShield;

class GFlowVisual : public engine::Component {
public:
    engine::Ref<engine::Transform> SceneParent;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::GameObject> Transition;
    engine::Ref<engine::CanvasGroup> TransitionCanvasGroup;
    engine::Ref<engine::GameObject> Shield;

    // The GShield of the template, looked up on first use and kept.
    GShield* ShieldPrefab();

    // Registers "Prefabs/Core/Flow" and the shield template "Prefabs/Core/Shield".
    static void RegisterTemplates();

private:
    engine::Ref<GShield> shieldPrefab_;
};
