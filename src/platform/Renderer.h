#pragma once
// Renderer: builds the frame's draw list. Every enabled camera, by depth, clears and draws
// the world renderers it sees (by sorting order, then farther first); after the world,
// the draw sources (canvases) draw by their draw order, lowest first. Components join
// and leave the lists from OnEnable / OnDisable; the build walks plain arrays and
// allocates nothing once the list's storage has grown.
#include <vector>

#include "platform/DrawList.h"
#include "platform/Math.h"

namespace engine {

class Camera;
class SpriteRenderer;
class SpriteMask;

struct RenderContext {
    int width = 0;   // target size in pixels
    int height = 0;
    // Screen points have their origin at the bottom left; the target's is at the top left.
    Vector2 ScreenToTarget(Vector2 screen) const { return {screen.x, static_cast<float>(height) - screen.y}; }
};

// Anything that draws above the world (the interface canvases).
class IDrawSource {
public:
    virtual ~IDrawSource() = default;
    virtual int DrawOrder() const = 0;
    virtual void Emit(DrawList& list, const RenderContext& context) = 0;
    // The camera this source draws through, if any: a render of that camera into a
    // texture includes the source.
    virtual const Camera* DrawCamera() const { return nullptr; }
};

class Renderer {
public:
    static void AddDrawSource(IDrawSource* source);
    static void RemoveDrawSource(IDrawSource* source);

    // The whole frame into list (cleared first).
    static void BuildFrame(DrawList& list, int width, int height);
    // One camera's world and the draw sources that draw through it, as a render into a
    // texture needs. The screen takes the target's size meanwhile, so layouts fit it.
    static void BuildCamera(const Camera& camera, DrawList& list, int width, int height);

    // Kept by the components themselves.
    static void AddCamera(Camera* camera);
    static void RemoveCamera(Camera* camera);
    static void AddSpriteRenderer(SpriteRenderer* renderer);
    static void RemoveSpriteRenderer(SpriteRenderer* renderer);
    // Enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& Cameras();
};

}  // namespace engine
