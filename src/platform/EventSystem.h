#pragma once
// EventSystem: turns the frame's touches into pointer events on interface elements, on
// FramePhase::Pointer. Per finger: what lies under it (topmost raycast-target graphic),
// enter and exit as it moves between elements, down to the nearest down handler up the
// hierarchy, up to the object that took the down, and a click when the finger lifts
// over that same object. Only touches (the left mouse button included) make events.
// Switched off (disabled), it delivers nothing; the current one is the first enabled.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/PointerEventData.h"

namespace engine {

class Graphic;

class EventSystem : public Behaviour {
public:
    EventSystem();
    ~EventSystem() override;

    // The event system that delivers, or null when none is enabled.
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (either may be null).
    void SetSelectedGameObject(GameObject* selected);
    bool AlreadySelecting() const { return selecting_; }

    // Whether the finger is down over an interface element (this frame's raycast).
    bool IsPointerOverGameObject(int fingerId = 0) const;

    // Pixels a finger must move from its press before a drag begins.
    float PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Finds the objects under a screen point, topmost first. The default asks the
    // interface graphics (Graphic::RaycastAll); tests and other pointer layers may
    // replace it, and an empty function restores the default.
    using Raycaster = std::function<void(Vector2 screenPoint, std::vector<GameObject*>& out)>;
    void SetRaycaster(Raycaster raycaster);

    // The topmost object under a screen point: what a finger pressed there would hit.
    GameObject* RaycastTop(Vector2 position);

    // One frame of pointer events; the Pointer stage calls it on the current system.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;
        bool inUse = false;
        bool released = false;  // lifted this frame: kept one frame for the over test
        bool seen = false;      // its finger was among this frame's touches
    };
    Pointer* FindPointer(int fingerId);
    const Pointer* FindPointer(int fingerId) const;
    Pointer& TakePointer(int fingerId);
    void ProcessTouch(const Touch& touch);
    void Press(Pointer& p);
    void Drag(Pointer& p);
    void Release(Pointer& p, bool click);
    void EnterAndExit(Pointer& p, GameObject* newEnter);
    void ExitIfHovered(Pointer& p, GameObject* go);
    void DeselectIfSelectionChanged(GameObject* currentOver);
    void ProcessSubmit();
    void ReleaseAll();

    Pointer pointers_[Input::kMaxTouches];
    std::vector<GameObject*> hits_;
    std::vector<Graphic*> graphicHits_;
    Raycaster raycaster_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    float dragThreshold_ = 10;
};

}  // namespace engine
