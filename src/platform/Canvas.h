#pragma once
// Canvas: the root of a tree of interface elements, drawn above the world by its sort
// order. A screen-space overlay canvas lays its rectangle over the screen in pixels; a
// screen-space camera canvas lays it over the view of its camera, in that camera's world
// units, so interface and world objects can share positions. Either way the root
// rectangle is the screen size divided by the scale factor (from a CanvasScaler on the
// same object, else 1). A canvas below another canvas belongs to it unless it overrides
// the sorting, in which case it draws on its own with its own order.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Behaviour, public IDrawSource {
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    // The camera of a screen-space camera canvas; without one it behaves as an overlay.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // Pixels per canvas unit.
    float ScaleFactor() const;
    RectTransform* rectTransform() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // A root canvas, or a nested one that overrides the sorting.
    bool DrawsOnItsOwn() const;
    // False while the camera of a camera canvas is switched off.
    bool IsShown() const;

    // Sizes and places the root rectangle for the current screen; cheap when nothing changed.
    void UpdateLayout();
    // Between screen pixels (origin bottom left) and this canvas's world space.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

    // Enabled canvases that draw on their own, lowest order first (ties: enabled first).
    static void GetDrawingCanvases(std::vector<Canvas*>& out);

    int DrawOrder() const override { return sortingOrder_; }
    void Emit(DrawList& list, const RenderContext& context) override;
    const Camera* DrawCamera() const override {
        return renderMode_ == RenderMode::ScreenSpaceCamera ? camera_.Get() : nullptr;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Where the root rectangle goes: its centre in world space and world units per pixel.
    struct Placement {
        Vector3 center;
        float unitsPerPixel = 1;
        Vector2 screen;
        float scale = 1;
        constexpr bool operator==(const Placement&) const = default;
    };
    Placement ComputePlacement() const;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera_;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    uint64_t enableSequence_ = 0;
    Placement applied_;
    bool hasApplied_ = false;
};

}  // namespace engine
