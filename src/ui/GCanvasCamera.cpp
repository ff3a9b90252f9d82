/*
 * Points its canvas at the flow's current camera, once on enabling, to catch a change made while
 * it was disabled, and then at each notification.
 */
#include "ui/GCanvasCamera.h"

#include "platform/Canvas.h"

void GCanvasCamera::OnEnable() {
    if (GFlow* flow = GFlow::Instance()) flow->Add(this);
    OnCameraChanged();
}

void GCanvasCamera::OnDisable() {
    if (GFlow* flow = GFlow::Instance()) flow->Remove(this);
}

void GCanvasCamera::OnCameraChanged() {
    GFlow* flow = GFlow::Instance();
    auto* canvas = GetComponent<engine::Canvas>();
    if (!flow || !canvas) return;
    canvas->SetWorldCamera(flow->CurrentCamera.Get());
}
