/*
 * Builds tweens and gives callers small handles to them. A shortcut packs a getter and setter for
 * one property into read and write callbacks, has TweenSystem create a TweenCore, fills in its
 * settings and returns a handle tagged with the animated object. The handle holds an index and a
 * generation, not a pointer, and looks the core up again on each call. The calls on Tweens act on
 * many tweens at once by matching target or id.
 */
#include "platform/Tween.h"

#include <string>

#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/TweenSystem.h"

namespace engine {
namespace {

// Null means the handle's tween is gone. The setters then do nothing and still return the handle,
// so a chain of calls needs no checks.
TweenCore* Core(uint32_t index, uint32_t generation) { return TweenSystem::Get().Find(index, generation); }

// The accessors are template arguments, so the getter and setter capture only the object
// and fit the callbacks' own storage: starting a shortcut tween allocates nothing.
template <auto Get, auto Set, class T>
Tween ShortcutTween(Transform* t, const char* name, T to, float duration) {
    if (!t) return detail::NullTarget(name);
    // Naming t as target lets Tweens::Kill and IsTweening find the tween by its object.
    return Tween::To([t] { return (t->*Get)(); }, [t](T v) { (t->*Set)(v); }, to, duration).SetTarget(t);
}

// One axis of a vector, leaving the others to whoever else moves them.
template <auto Get, auto Set, int Axis, class Owner>
Tween AxisTween(Owner* owner, const char* name, float to, float duration) {
    if (!owner) return detail::NullTarget(name);
    // Axis 0 is x; any other value is y.
    auto read = [owner] { auto v = (owner->*Get)(); return Axis == 0 ? v.x : v.y; };
    auto write = [owner](float value) {
        // The vector is read afresh at each write, not kept from the start. An x tween and a y
        // tween can then run on one object, each keeping what the other last wrote.
        auto v = (owner->*Get)();
        (Axis == 0 ? v.x : v.y) = value;
        (owner->*Set)(v);
    };
    return Tween::To(read, write, to, duration).SetTarget(owner);
}

// Shared by the three punch shortcuts. size is how many components of the value are in use: 3 for
// a position or scale, 1 for an angle.
Tween Punch(Transform* t, const char* name, TweenReader read, TweenWriter write, const TweenValue& punch, int size,
            float duration, int vibrato, float elasticity) {
    if (!t) return detail::NullTarget(name);
    TweenCore& c = TweenSystem::Get().Create(TweenCore::Kind::Punch, duration);
    c.read = std::move(read);
    c.write = std::move(write);
    c.s.size = size;
    // For this kind the end setting carries the punch itself, not a place to arrive at.
    c.s.endSetting = punch;
    c.s.vibrato = vibrato;
    c.s.elasticity = elasticity;
    return TweenSystem::HandleOf(c).SetTarget(t);
}

// Wraps a getter and setter as callbacks on the common TweenValue, with the packing chosen by the
// getter's return type. Building them does not touch t, so a null t may pass through here; Punch
// and PathTween refuse it before the callbacks are used.
template <auto Get, auto Set>
std::pair<TweenReader, TweenWriter> Plug(Transform* t) {
    using Traits = TweenValueTraits<std::remove_cvref_t<decltype((t->*Get)())>>;
    return {[t](TweenValue& out) { out = Traits::Pack((t->*Get)()); },
            [t](const TweenValue& v) { (t->*Set)(Traits::Unpack(v)); }};
}

Tween PathTween(Transform* t, const char* name, std::pair<TweenReader, TweenWriter> plug,
                std::span<const Vector3> waypoints, float duration, int resolution) {
    if (!t) return detail::NullTarget(name);
    // Only logged: the tween is still created, with the start as its single point, so its handle
    // and callbacks can be set as usual.
    if (waypoints.empty()) Log::Error(std::string(name) + " - no waypoints: the object stays where it is");
    TweenCore& c = TweenSystem::Get().Create(TweenCore::Kind::Path, duration);
    c.read = std::move(plug.first);
    c.write = std::move(plug.second);
    c.s.size = 3;
    c.s.resolution = resolution;
    // One more than given, for the start: three waypoints make a list of four, with the caller's
    // first at index 1.
    c.waypoints.reserve(waypoints.size() + 1);
    c.waypoints.push_back(Vector3::Zero());  // the start, known when the move begins
    c.waypoints.insert(c.waypoints.end(), waypoints.begin(), waypoints.end());
    return TweenSystem::HandleOf(c).SetTarget(t);
}

}  // namespace

namespace detail {

// Sets no target, so a tween made here cannot be found by object until SetTarget is called on its
// handle.
Tween MakeValueTween(TweenReader read, TweenWriter write, const TweenValue& end, int size, float duration) {
    TweenCore& c = TweenSystem::Get().Create(TweenCore::Kind::Value, duration);
    c.read = std::move(read);
    c.write = std::move(write);
    c.s.size = size;
    c.s.endSetting = end;
    return TweenSystem::HandleOf(c);
}

// Returns a default handle rather than failing, so the caller can go on chaining setters after a
// null object.
Tween NullTarget(const char* shortcut) {
    Log::Error(std::string(shortcut) + " - no target: nothing to animate");
    return Tween();
}

}  // namespace detail

// --- the handle -------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease, float strength, float period) {
    if (TweenCore* c = Core(index_, generation_)) {
        c->s.ease = ease;
        c->s.easeStrength = strength;
        c->s.easePeriod = period;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Core(index_, generation_)) {
        // Any negative count is stored as -1, and 0 is raised to 1: -5 gives -1, 0 gives 1, 3
        // stays 3.
        c->s.loops = loops < 0 ? -1 : std::max(1, loops);
        c->s.loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative delays become 0, and so does NaN, since it fails the comparison.
    if (TweenCore* c = Core(index_, generation_)) c->s.delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* c = Core(index_, generation_)) c->s.relative = relative;
    return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
    if (TweenCore* c = Core(index_, generation_)) c->s.realtime = realtime;
    return *this;
}

Tween& Tween::SetId(int id) {
    if (TweenCore* c = Core(index_, generation_)) {
        // The flag tells an id of 0 from no id at all. Number and text ids are stored apart, so a
        // tween can carry both and be killed by either.
        c->s.hasIntId = true;
        c->s.intId = id;
    }
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    if (TweenCore* c = Core(index_, generation_)) {
        c->s.hasStringId = true;
        // Copies the text, so the caller's string need not outlive the call.
        c->stringId.assign(id);
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenCore* c = Core(index_, generation_)) {
        c->s.target = target;
        // Besides the address, the object's slot and generation are noted, since an address alone
        // could later belong to another object. Null turns the watching off.
        c->s.watchesTarget = target != nullptr;
        if (target) {
            c->s.targetSlot = target->Slot();
            c->s.targetGeneration = target->Generation();
        }
    }
    return *this;
}

// Takes any address as a plain label. There is no slot or generation to go with it, so watching is
// turned off, even if an earlier call had set an Object.
Tween& Tween::SetTarget(const void* target) {
    if (TweenCore* c = Core(index_, generation_)) {
        c->s.target = target;
        c->s.watchesTarget = false;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // There is room for one callback of each kind: setting another replaces the first, here and in
    // the setters below.
    if (TweenCore* c = Core(index_, generation_)) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenCore* c = Core(index_, generation_)) c->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Core(index_, generation_)) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* c = Core(index_, generation_)) c->onKill = std::move(callback);
    return *this;
}

Tween& Tween::OnWaypointChange(std::function<void(int)> callback) {
    if (TweenCore* c = Core(index_, generation_)) c->onWaypoint = std::move(callback);
    return *this;
}

// With complete the tween is ended through the system's Complete, otherwise through its Kill. A
// handle whose tween is already gone does nothing, so calling this twice is fine.
void Tween::Kill(bool complete) {
    TweenCore* c = Core(index_, generation_);
    if (!c) return;
    if (complete) TweenSystem::Get().Complete(*c);
    else TweenSystem::Get().Kill(*c);
}

void Tween::Complete() { Kill(true); }

bool Tween::IsActive() const { return Core(index_, generation_) != nullptr; }

float Tween::Duration() const {
    TweenCore* c = Core(index_, generation_);
    // The stored duration alone; loops and delay are not added. A tween that is gone gives 0.
    return c ? c->s.duration : 0;
}

// --- every tween --------------------------------------------------------------------------

int Tweens::Kill(const Object* target, bool complete) { return Kill(static_cast<const void*>(target), complete); }

int Tweens::Kill(const void* target, bool complete) {
    // Without this, null would match the tweens whose target was set to null and end them all.
    if (!target) return 0;
    return TweenSystem::Get().KillWhere([target](const TweenCore& c) { return c.s.target == target; }, complete);
}

int Tweens::KillById(int id, bool complete) {
    // Tests the flag first, so that id 0 does not catch tweens that were given no number.
    return TweenSystem::Get().KillWhere([id](const TweenCore& c) { return c.s.hasIntId && c.s.intId == id; },
                                        complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
    return TweenSystem::Get().KillWhere([id](const TweenCore& c) { return c.s.hasStringId && c.stringId == id; },
                                        complete);
}

int Tweens::KillAll(bool complete) {
    return TweenSystem::Get().KillWhere([](const TweenCore&) { return true; }, complete);
}

bool Tweens::IsTweening(const void* target) {
    // Null answers false rather than counting tweens that have no target.
    return target && TweenSystem::Get().Count([target](const TweenCore& c) { return c.s.target == target; }) > 0;
}

int Tweens::ActiveCount() {
    return TweenSystem::Get().Count([](const TweenCore&) { return true; });
}

double Tweens::SecondsUntilDue() { return TweenSystem::Get().SecondsUntilDue(); }

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool realtime) {
    // A tween with nothing to read or write: only its time and its completion matter.
    TweenCore& c = TweenSystem::Get().Create(TweenCore::Kind::Interval, seconds);
    c.s.realtime = realtime;
    // The callback takes the tween's one completion slot, so calling OnComplete on the returned
    // handle would replace it.
    c.onComplete = std::move(callback);
    return TweenSystem::HandleOf(c);
}

void Tweens::Reset() { TweenSystem::Get().Reset(); }

// --- shortcuts ------------------------------------------------------------------------------

Tween DOMove(Transform* t, Vector3 to, float duration) {
    // Goes through the world position, so each write converts with the parent as it stands at that
    // moment. DOLocalMove stays in the parent's space and is carried along when the parent moves.
    return ShortcutTween<&Transform::Position, &Transform::SetPosition>(t, "DOMove", to, duration);
}

Tween DOLocalMove(Transform* t, Vector3 to, float duration) {
    return ShortcutTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, "DOLocalMove", to, duration);
}

Tween DOLocalMoveX(Transform* t, float to, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, 0>(t, "DOLocalMoveX", to, duration);
}

Tween DOLocalMoveY(Transform* t, float to, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, 1>(t, "DOLocalMoveY", to, duration);
}

Tween DOScale(Transform* t, Vector3 to, float duration) {
    return ShortcutTween<&Transform::LocalScale, &Transform::SetLocalScale>(t, "DOScale", to, duration);
}

// Uses one factor for all three axes, z included.
Tween DOScale(Transform* t, float to, float duration) { return DOScale(t, Vector3{to, to, to}, duration); }

Tween DOLocalRotateZ(Transform* t, float degrees, float duration) {
    // The angle is a plain number that is not wrapped here: 350 to 10 spans 340 degrees, not the
    // short 20.
    return ShortcutTween<&Transform::LocalRotationZ, &Transform::SetLocalRotationZ>(t, "DOLocalRotateZ", degrees,
                                                                                  duration);
}

Tween DOAnchorPos(RectTransform* rect, Vector2 to, float duration) {
    if (!rect) return detail::NullTarget("DOAnchorPos");
    // Written out because ShortcutTween holds a Transform pointer, through which RectTransform's
    // own members cannot be called.
    return Tween::To([rect] { return rect->AnchoredPosition(); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); },
                     to, duration)
        .SetTarget(rect);
}

Tween DOAnchorPosX(RectTransform* rect, float to, float duration) {
    // Can run beside DOAnchorPosY on the same rect, as each writes back the other's axis as it
    // finds it.
    return AxisTween<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, 0>(rect, "DOAnchorPosX", to,
                                                                                              duration);
}

Tween DOAnchorPosY(RectTransform* rect, float to, float duration) {
    return AxisTween<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, 1>(rect, "DOAnchorPosY", to,
                                                                                              duration);
}

Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    // Made before the null check, which is left to Punch; the callbacks are moved in, so read and
    // write are spent afterwards.
    auto [read, write] = Plug<&Transform::LocalPosition, &Transform::SetLocalPosition>(t);
    return Punch(t, "DOPunchPosition", std::move(read), std::move(write), TweenValueTraits<Vector3>::Pack(punch), 3,
                 duration, vibrato, elasticity);
}

Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto [read, write] = Plug<&Transform::LocalScale, &Transform::SetLocalScale>(t);
    return Punch(t, "DOPunchScale", std::move(read), std::move(write), TweenValueTraits<Vector3>::Pack(punch), 3,
                 duration, vibrato, elasticity);
}

Tween DOPunchRotation(Transform* t, float degrees, float duration, int vibrato, float elasticity) {
    auto [read, write] = Plug<&Transform::LocalRotationZ, &Transform::SetLocalRotationZ>(t);
    // One component, in degrees, where the other punches use three.
    return Punch(t, "DOPunchRotation", std::move(read), std::move(write), TweenValueTraits<float>::Pack(degrees), 1,
                 duration, vibrato, elasticity);
}

Tween DOPath(Transform* t, std::span<const Vector3> waypoints, float duration, int resolution) {
    // Waypoints are world positions here.
    return PathTween(t, "DOPath", Plug<&Transform::Position, &Transform::SetPosition>(t), waypoints, duration,
                     resolution);
}

Tween DOLocalPath(Transform* t, std::span<const Vector3> waypoints, float duration, int resolution) {
    // Waypoints are in the parent's space, so the whole path moves, turns and scales with the
    // parent.
    return PathTween(t, "DOLocalPath", Plug<&Transform::LocalPosition, &Transform::SetLocalPosition>(t), waypoints,
                     duration, resolution);
}

}  // namespace engine
