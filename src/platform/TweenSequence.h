#pragma once
// A tween sequence: tweens, pauses and callbacks laid out on one timeline and played as
// one tween (it loops, waits, completes and dies as a whole). Tweens handed to a sequence
// stop running on their own and are driven by it; configure them before adding them.
//
//   TweenSequence::Create()
//       .Append(DOScale(t, 1.2f, 0.2f))
//       .Join(DOFade(image, 1, 0.2f))
//       .AppendInterval(0.5f)
//       .AppendCallback([] { Log::Info("shown"); });
//
// Sequences run linearly unless given an ease. A tween with endless loops plays once in a
// sequence.
#include "platform/Tween.h"

namespace engine {

class TweenSequence : public Tween {
public:
    TweenSequence() = default;  // empty handle
    static TweenSequence Create();

    // After everything added so far.
    TweenSequence& Append(Tween tween);
    // At the same time as the last thing added.
    TweenSequence& Join(Tween tween);
    TweenSequence& Insert(float time, Tween tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float time, std::function<void()> callback);

private:
    friend class TweenSystem;
    using Tween::Tween;
};

}  // namespace engine
