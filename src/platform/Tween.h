#pragma once
// Tweens: a value animated from where it is to an end value over a duration, along an
// easing curve. The tween system drives every running tween once a frame in the Tweens
// phase. A Tween is a small handle to a pooled tween: it reads as inactive once the tween
// has completed or was killed, even after the pool has reused its slot.
//
//   DOLocalMoveX(transform, 3, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   DOFade(canvasGroup, 0, 0.3f).SetRealtime().OnComplete([this] { Hide(); });
//
// A tween whose target (an engine object) is destroyed stops without a word.
#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class Transform;
class RectTransform;

enum class LoopType { Restart, Yoyo };

// Every tweened type travels through the pool as up to four floats.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

template <class T> struct TweenValueTraits;
template <> struct TweenValueTraits<float> {
    static constexpr int kSize = 1;
    static TweenValue Pack(float f) { return {{f, 0, 0, 0}}; }
    static float Unpack(const TweenValue& t) { return t.v[0]; }
};
template <> struct TweenValueTraits<Vector2> {
    static constexpr int kSize = 2;
    static TweenValue Pack(Vector2 p) { return {{p.x, p.y, 0, 0}}; }
    static Vector2 Unpack(const TweenValue& t) { return {t.v[0], t.v[1]}; }
};
template <> struct TweenValueTraits<Vector3> {
    static constexpr int kSize = 3;
    static TweenValue Pack(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
    static Vector3 Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
};
template <> struct TweenValueTraits<Color> {
    static constexpr int kSize = 4;
    static TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static Color Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};

template <class T>
concept Tweenable = requires { TweenValueTraits<T>::kSize; };

using TweenReader = std::function<void(TweenValue&)>;
using TweenWriter = std::function<void(const TweenValue&)>;

class Tween {
public:
    Tween() = default;  // an empty handle: inactive, every call a no-op

    // Tweens any value through a getter and a setter; the start is read when the tween
    // starts (after its delay).
    template <Tweenable T, class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, T end, float duration);

    // Settings take effect when the tween starts; set them before it runs.
    // strength and period tune the back, elastic and flash curves (see EaseValue).
    Tween& SetEase(Ease ease, float strength = 0, float period = 0);
    // loops: how many times to play, -1 for ever. Yoyo plays every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs on the unscaled clock, untouched by the time scale.
    Tween& SetRealtime(bool realtime = true);
    // Ids for Tweens::KillById; a text id serves as a tag shared by a group of tweens.
    Tween& SetId(int id);
    Tween& SetId(std::string_view id);
    // The object Tweens::Kill(target) finds it by; an engine object is also watched, and
    // the tween stops once it is destroyed. Shortcuts set their target themselves.
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* target);

    Tween& OnUpdate(std::function<void()> callback);        // after each step
    Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
    Tween& OnComplete(std::function<void()> callback);      // once, at the end
    Tween& OnKill(std::function<void()> callback);          // when it leaves, for any reason
    // Path moves: the index of each waypoint as it is reached, in order.
    Tween& OnWaypointChange(std::function<void(int)> callback);

    // Kill leaves the value where it is and skips OnComplete; Kill(true) is Complete.
    void Kill(bool complete = false);
    // Jumps to the end value (the end of the current loop for an endless tween), fires
    // OnComplete and ends the tween.
    void Complete();
    bool IsActive() const;
    // Lets a timed sequence co_await a tween: it resumes once the tween completed or died.
    bool IsSequenceDone() const { return !IsActive(); }
    float Duration() const;  // one loop, without the delay

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    friend class TweenSequence;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

namespace detail {
Tween MakeValueTween(TweenReader read, TweenWriter write, const TweenValue& end, int size, float duration);
}

template <Tweenable T, class Getter, class Setter>
Tween Tween::To(Getter getter, Setter setter, T end, float duration) {
    using Traits = TweenValueTraits<T>;
    return detail::MakeValueTween([getter](TweenValue& out) { out = Traits::Pack(static_cast<T>(getter())); },
                                  [setter](const TweenValue& v) { setter(Traits::Unpack(v)); }, Traits::Pack(end),
                                  Traits::kSize, duration);
}

// Operations on every running tween (tweens inside a tween sequence go with their
// sequence). Each returns how many tweens it ended.
class Tweens {
public:
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target) { return Kill(target, true); }
    static int Complete(const void* target) { return Kill(target, true); }
    static int CompleteById(int id) { return KillById(id, true); }
    static int CompleteById(std::string_view id) { return KillById(id, true); }
    static int CompleteAll() { return KillAll(true); }
    static bool IsTweening(const Object* target) { return IsTweening(static_cast<const void*>(target)); }
    static bool IsTweening(const void* target);
    static int ActiveCount();
    // Real seconds until a running tween next changes something: 0 while one animates,
    // the time left for delayed calls and delays, a huge number when none runs.
    static double SecondsUntilDue();

    // Calls callback after seconds of game time (or real time); give it an id to kill it.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool realtime = false);

    // Drops every tween without a callback (engine reset).
    static void Reset();
};

// Shortcuts. Moves, scales and turns of a transform, and the anchored position of a
// rectangle; z rotation is in degrees.
Tween DOMove(Transform* transform, Vector3 to, float duration);
Tween DOLocalMove(Transform* transform, Vector3 to, float duration);
Tween DOLocalMoveX(Transform* transform, float to, float duration);
Tween DOLocalMoveY(Transform* transform, float to, float duration);
Tween DOScale(Transform* transform, Vector3 to, float duration);
Tween DOScale(Transform* transform, float to, float duration);
Tween DOLocalRotateZ(Transform* transform, float degrees, float duration);
Tween DOAnchorPos(RectTransform* rect, Vector2 to, float duration);
Tween DOAnchorPosX(RectTransform* rect, float to, float duration);
Tween DOAnchorPosY(RectTransform* rect, float to, float duration);

// Punches: the value swings out by punch and back, vibrato half-swings a second, each
// swing smaller, and ends exactly where it started. elasticity (0 … 1) sets how far it
// swings past the start on the way back.
Tween DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform* transform, float degrees, float duration, int vibrato = 10, float elasticity = 1);

// Path moves from the current position through the waypoints on a Catmull-Rom curve at an
// even speed; resolution is the number of straight pieces per stretch between waypoints.
Tween DOPath(Transform* transform, std::span<const Vector3> waypoints, float duration, int resolution = 10);
Tween DOLocalPath(Transform* transform, std::span<const Vector3> waypoints, float duration, int resolution = 10);

// The opacity of anything with float Alpha() and SetAlpha(float): sprite renderers,
// images, texts, canvas groups.
template <class T>
concept HasAlpha = requires(T& t, float a) {
    { t.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

namespace detail {
Tween NullTarget(const char* shortcut);
}

template <HasAlpha T>
Tween DOFade(T* target, float alpha, float duration) {
    if (!target) return detail::NullTarget("DOFade");
    return Tween::To([target] { return static_cast<float>(target->Alpha()); },
                     [target](float a) { target->SetAlpha(a); }, alpha, duration)
        .SetTarget(target);
}

}  // namespace engine
