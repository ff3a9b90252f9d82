#pragma once
// On a canvas that renders through the flow's current camera: follows every camera change
// while enabled.
#include "platform/Component.h"
#include "ui/GFlow.h"

class GCanvasCamera : public engine::Behaviour, public IFlowListener {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnCameraChanged() override;
};
