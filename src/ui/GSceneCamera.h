#pragma once
// Marks that screens and their scenes carry for the flow: the camera a screen wants while
// it is shown, a canvas order the flow must leave alone, a popup that goes to the flow's
// separate list.
#include "platform/Camera.h"
#include "platform/Component.h"

class GSceneCamera : public engine::Component {
public:
    explicit GSceneCamera(engine::Camera* camera = nullptr) : SceneCamera(camera) {}
    engine::Ref<engine::Camera> SceneCamera;
};

class GSelfOrderElement : public engine::Component {};

class GSeparateElement : public engine::Component {};
