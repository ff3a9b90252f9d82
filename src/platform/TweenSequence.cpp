/*
 * Builds a timeline by placing child tweens at times inside one pooled sequence tween. Placing
 * methods look the handle up again on each call, so a call on an ended sequence changes nothing.
 * Insert passes the child to Adopt, which lengthens the duration that Append reads next.
 */
#include "platform/TweenSequence.h"

#include "platform/TweenSystem.h"

namespace engine {
namespace {

TweenCore* Core(uint32_t index, uint32_t generation) { return TweenSystem::Get().Find(index, generation); }

}  // namespace

TweenSequence TweenSequence::Create() {
    TweenCore& c = TweenSystem::Get().Create(TweenCore::Kind::Sequence, 0);
    c.s.ease = Ease::Linear;
    return TweenSequence(c.index, c.generation);
}

TweenSequence& TweenSequence::Append(Tween tween) {
    if (TweenCore* self = Core(index_, generation_)) Insert(self->s.duration, tween);
    return *this;
}

TweenSequence& TweenSequence::Join(Tween tween) {
    if (TweenCore* self = Core(index_, generation_)) Insert(static_cast<float>(self->s.lastAppend), tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float time, Tween tween) {
    TweenCore* self = Core(index_, generation_);
    TweenCore* child = Core(tween.index_, tween.generation_);
    if (self && child) TweenSystem::Get().Adopt(*self, *child, time > 0 ? time : 0);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (TweenCore* self = Core(index_, generation_)) {
        // The pause is no child, only added length. After 0.2 seconds of tweens, a pause of 0.5
        // leaves lastAppend at 0.2 and duration at 0.7.
        self->s.lastAppend = self->s.duration;
        if (seconds > 0) self->s.duration += seconds;
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (TweenCore* self = Core(index_, generation_)) InsertCallback(self->s.duration, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float time, std::function<void()> callback) {
    // Checked before creating: a callback with no sequence would run by itself.
    if (!Core(index_, generation_)) return *this;
    TweenCore& call = TweenSystem::Get().Create(TweenCore::Kind::Callback, 0);
    call.onComplete = std::move(callback);
    return Insert(time, TweenSystem::HandleOf(call));
}

}  // namespace engine
