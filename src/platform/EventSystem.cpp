/*
 * Follows fingers through a fixed set of slots and turns their touches into calls on handler
 * interfaces. Process runs once a frame on the first enabled system: it frees the slots of fingers
 * lifted in the previous frame, handles the current touches, lets go of fingers that disappeared,
 * then handles the submit key. A slot's event data carries the press, drag and hover targets from
 * one frame to the next, and handlers receive that same object. Handlers may call back into the
 * system, so flags are set before events go out where re-entry matters.
 */
#include "platform/EventSystem.h"

#include "platform/Engine.h"
#include "platform/EventHandlers.h"
#include "platform/Graphic.h"
#include "platform/Log.h"

namespace engine {
namespace {

// Enabled systems in the order they were switched on; the front one is current, and the next takes
// over when it leaves.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Looks up the current system on each run, so a change of system needs no new registration.
class PointerStage : public FrameStage {
public:
    void RunStage(FramePhase) override {
        if (EventSystem* system = EventSystem::Current()) system->Process();
    }
};

// One stage serves all event systems and stays registered after they are gone; it then finds no
// current system and does nothing.
void EnsureStage() {
    static PointerStage stage;
    static bool added = false;
    if (added) return;
    Engine::AddStage(FramePhase::Pointer, &stage);
    added = true;
}

// Finds the nearest object that holds both, which may be one of the two: for a panel and a button
// inside it, the panel. Null when they share no ancestor.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->Parent())
        for (Transform* tb = b->transform(); tb; tb = tb->Parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    EnsureStage();
    hits_.reserve(32);
    graphicHits_.reserve(32);
    for (Pointer& p : pointers_) p.hovered.reserve(16);
}

// OnDisable normally takes the system out of the list already; erasing again costs nothing and
// makes sure no dangling pointer stays behind.
EventSystem::~EventSystem() { std::erase(Systems(), this); }

EventSystem* EventSystem::Current() { return Systems().empty() ? nullptr : Systems().front(); }

void EventSystem::OnEnable() {
    Systems().push_back(this);
    for (Pointer& p : pointers_) p.inUse = false;
}

void EventSystem::OnDisable() {
    // Done while the system is still listed, so handlers that hear the up and exit events can
    // still find it through Current.
    ReleaseAll();
    std::erase(Systems(), this);
}

void EventSystem::SetRaycaster(Raycaster raycaster) { raycaster_ = std::move(raycaster); }

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selecting_) {
        Log::Error("EventSystem - the selection was changed while it was changing");
        return;
    }
    if (selected == selected_.Get()) return;
    // Guards both calls: a handler that tries to change the selection from inside them is logged
    // and ignored. OnDeselect still sees the old object as selected, OnSelect the new one.
    selecting_ = true;
    BaseEventData e(this);
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), e, &IDeselectHandler::OnDeselect);
    selected_ = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, e, &ISelectHandler::OnSelect);
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    const Pointer* p = FindPointer(fingerId);
    return p && p->data.pointerCurrentRaycast;
}

EventSystem::Pointer* EventSystem::FindPointer(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.inUse && p.data.pointerId == fingerId) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int fingerId) const {
    return const_cast<EventSystem*>(this)->FindPointer(fingerId);
}

EventSystem::Pointer& EventSystem::TakePointer(int fingerId) {
    Pointer* free = &pointers_[0];
    for (Pointer& p : pointers_)
        if (!p.inUse) {
            free = &p;
            break;
        }
    // Fresh data, so no press, drag or hover target of the slot's previous finger leaks into the
    // new touch.
    free->data = PointerEventData(this);
    free->data.pointerId = fingerId;
    free->hovered.clear();
    free->inUse = true;
    free->released = false;
    return *free;
}

GameObject* EventSystem::RaycastTop(Vector2 position) {
    // Cleared here because hits are appended, and the front entry is taken as the topmost.
    hits_.clear();
    if (raycaster_) {
        raycaster_(position, hits_);
    } else {
        Graphic::RaycastAll(position, graphicHits_);
        for (Graphic* g : graphicHits_) hits_.push_back(g->gameObject());
    }
    return hits_.empty() ? nullptr : hits_.front();
}

void EventSystem::Process() {
    for (Pointer& p : pointers_) {
        // A lifted finger keeps its slot until the next Process, so IsPointerOverGameObject can
        // still answer for it in the rest of the frame of the lift.
        if (p.released) p.inUse = p.released = false;
        p.seen = false;
    }
    for (const Touch& touch : Input::Touches()) {
        ProcessTouch(touch);
        if (!IsActiveAndEnabled()) return;  // a handler switched the system off
    }
    // A finger that vanished without lifting (input was reset) is let go without a click.
    for (Pointer& p : pointers_)
        if (p.inUse && !p.released && !p.seen) Release(p, false);
    ProcessSubmit();
}

void EventSystem::ProcessTouch(const Touch& touch) {
    Pointer* p = FindPointer(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        // A new press from a finger that is still tracked means its lift was never delivered, so
        // the old press ends without a click.
        if (p && !p->released) Release(*p, false);
        p = &TakePointer(touch.fingerId);
    }
    // A finger that was down before the system was switched on is ignored until it lifts.
    if (!p || p->released) return;
    p->seen = true;
    PointerEventData& data = p->data;
    // Must be worked out before position is overwritten: from (10, 10) to (14, 10) it is (4, 0). A
    // new press has no earlier position, so its delta is zero.
    data.delta = touch.phase == TouchPhase::Began ? Vector2{} : touch.position - data.position;
    data.position = touch.position;
    // Refreshed before Release too, because the click test compares the pressed object with what
    // lies under the finger at the lift.
    data.pointerCurrentRaycast = RaycastTop(touch.position);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        Release(*p, touch.phase == TouchPhase::Ended);
        return;
    }
    if (touch.phase == TouchPhase::Began) {
        data.pressPosition = touch.position;
        // Enter goes out before down, so an element is already hovered when it hears the press.
        EnterAndExit(*p, data.pointerCurrentRaycast.Get());
        Press(*p);
        return;
    }
    EnterAndExit(*p, data.pointerCurrentRaycast.Get());
    Drag(*p);
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& data = p.data;
    GameObject* over = data.pointerCurrentRaycast.Get();
    data.eligibleForClick = true;
    data.dragging = false;
    // Runs before the down event, so a down handler that selects its own object does not have that
    // undone. Over empty space, over is null: the selection is cleared and no press or drag target
    // is set.
    DeselectIfSelectionChanged(over);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    // An element that only clicks still takes the press, so its click can follow.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& data = p.data;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || data.delta == Vector2{}) return;
    if (!data.dragging) {
        // Compares squares, which needs no root: with a threshold of 10, a move of (6, 7) gives 85
        // and waits, while (6, 8) gives 100 and starts the drag. That same frame then sends both
        // OnBeginDrag and OnDrag.
        if ((data.position - data.pressPosition).SqrMagnitude() < dragThreshold_ * dragThreshold_) return;
        data.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
    }
    // Once something else drags (a scroll view), the pressed element lets go without a click.
    if (data.pointerPress.Get() != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(Pointer& p, bool click) {
    p.released = true;  // first, so a handler that switches the system off does not release it twice
    PointerEventData& data = p.data;
    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    // Compares handlers, not raw hits: pressing a button's label and lifting over its icon still
    // clicks the button, since both lead up to it. Lifting over another button does not.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Get());
    if (click && pressed && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    // Cleared only after up, click and end-drag have gone out, so those handlers can still read
    // the targets. The exits that follow see them empty.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    EnterAndExit(p, nullptr);
}

void EventSystem::ExitIfHovered(Pointer& p, GameObject* go) {
    // Taking the entry out first makes sure the object hears one exit for its enter, and that
    // ancestors that were never entered hear none.
    if (std::erase(p.hovered, Ref<GameObject>(go)) > 0)
        ExecuteEvents::Execute<IPointerExitHandler>(go, p.data, &IPointerExitHandler::OnPointerExit);
}

void EventSystem::EnterAndExit(Pointer& p, GameObject* newEnter) {
    PointerEventData& data = p.data;
    GameObject* old = data.pointerEnter.Get();
    if (!newEnter || !old) {
        // Innermost first: up from the entered element, then whatever else is still entered.
        for (Transform* t = old ? old->transform() : nullptr; t; t = t->Parent()) ExitIfHovered(p, t->gameObject());
        // Catches objects the upward walk missed, such as one moved to another parent after it was
        // entered.
        for (size_t i = 0; i < p.hovered.size(); ++i)
            ExecuteEvents::Execute<IPointerExitHandler>(p.hovered[i].Get(), data, &IPointerExitHandler::OnPointerExit);
        p.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (old == newEnter) return;
    // Elements that hold both the old and the new one stay entered.
    GameObject* common = FindCommonRoot(old, newEnter);
    // Moving from one row of a list to another exits the first row and enters the second, while
    // the list, their common ancestor, hears nothing. With no old element, common is null and the
    // enter walk below goes up to the root.
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->Parent())
        ExitIfHovered(p, t->gameObject());
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter);
        // Recorded whether or not the object has an enter handler, so one that only listens for
        // exits still gets its event.
        p.hovered.push_back(t->gameObject());
    }
}

// Pressing a child of the selected object keeps the selection, since the nearest select handler is
// the same. This only ever clears; selecting the pressed object is left to its handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver) {
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver) != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessSubmit() {
    GameObject* selected = selected_.Get();
    if (!selected || !Input::GetKeyDown(KeyCode::Return)) return;
    BaseEventData e(this);
    // Goes to the selected object alone; its ancestors are not tried.
    ExecuteEvents::Execute<ISubmitHandler>(selected, e, &ISubmitHandler::OnSubmit);
}

void EventSystem::ReleaseAll() {
    // Fingers already lifted this frame are skipped, so they get no second up event.
    for (Pointer& p : pointers_)
        if (p.inUse && !p.released) Release(p, false);
    // Slots are freed in a second pass, after all the handlers have run, because Release leaves
    // them in use.
    for (Pointer& p : pointers_) p.inUse = p.released = false;
}

}  // namespace engine
