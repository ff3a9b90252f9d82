#pragma once
// The pool and the clock of the tween library (internal to it). Tweens live in reused
// slots; a slot's generation changes whenever its tween ends, which is how old handles
// notice. Every tween has one timeline: its delay, then its loops; the frame moves
// top-level tweens along it, and a sequence moves its children to its own time.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace engine {

struct TweenCore {
    enum class Kind { Value, Punch, Path, Sequence, Callback, Interval };
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Child {
        double start;
        uint32_t index;
        uint32_t generation;
    };

    // Everything that is reset when the slot is reused, in one block.
    struct State {
        Kind kind = Kind::Value;
        uint32_t parent = kNone;
        float duration = 0, delay = 0;
        int loops = 1;  // -1: endless
        LoopType loopType = LoopType::Restart;
        Ease ease = kDefaultEase;
        float easeStrength = 0, easePeriod = 0;
        bool realtime = false, relative = false;
        double position = 0;  // on the timeline, delay included
        int completedLoops = 0;
        bool started = false, completed = false;
        int size = 0;  // floats in use of the values below
        TweenValue start, end, endSetting;
        int vibrato = 10;
        float elasticity = 1;
        int resolution = 10;
        int waypointCursor = 0;  // waypoints reached in the current loop
        double lastAppend = 0;   // sequences: where Join puts the next tween
        double driven = 0;       // sequences: the time their children were last moved to
        const void* target = nullptr;
        bool watchesTarget = false;
        uint32_t targetSlot = 0, targetGeneration = 0;
        bool hasIntId = false, hasStringId = false;
        int intId = 0;
    };

    uint32_t index = 0;
    uint32_t generation = 0;
    bool inUse = false;
    State s;
    std::string stringId;
    TweenReader read;
    TweenWriter write;
    std::function<void()> onUpdate, onStepComplete, onComplete, onKill;
    std::function<void(int)> onWaypoint;
    std::vector<Vector3> waypoints;         // as given
    std::vector<Vector3> samples;           // the curve, as a polyline
    std::vector<float> sampleDistances;     // along the polyline
    std::vector<float> waypointDistances;
    std::vector<Child> children;

    void Recycle();
};

class TweenSystem final : public FrameStage {
public:
    static TweenSystem& Get();

    // A fresh tween in a reused slot; it runs from the next Tweens phase on.
    TweenCore& Create(TweenCore::Kind kind, float duration);
    TweenCore* Find(uint32_t index, uint32_t generation);
    static Tween HandleOf(const TweenCore& c) { return Tween(c.index, c.generation); }

    void Kill(TweenCore& c);
    void Complete(TweenCore& c);
    // Kills (or completes) every top-level tween the predicate picks.
    template <class Pred> int KillWhere(Pred&& pick, bool complete);
    template <class Pred> int Count(Pred&& pick) const;
    double SecondsUntilDue() const;
    void Reset();

    // Hands child over to the sequence at time start; false (and a log line) if it cannot.
    bool Adopt(TweenCore& sequence, TweenCore& child, double start);

    void RunStage(FramePhase phase) override;

private:
    TweenSystem();
    void Goto(TweenCore& c, double position);
    void Rewind(TweenCore& c, double position);
    void Begin(TweenCore& c);
    void Finish(TweenCore& c);
    void Render(TweenCore& c, double t, bool silent);
    void RenderPath(TweenCore& c, float e, bool backward, bool silent);
    void DriveChildren(TweenCore& sequence, double time);
    bool Fire(TweenCore& c, uint32_t generation, const std::function<void()>& callback);
    bool TargetGone(const TweenCore& c) const;
    void RecycleDead();

    std::vector<std::unique_ptr<TweenCore>> cores_;
    std::vector<uint32_t> running_;  // top-level tweens, in creation order
    std::vector<uint32_t> free_;
    std::vector<uint32_t> dead_;     // ended, freed at the next recycle point
};

template <class Pred>
int TweenSystem::KillWhere(Pred&& pick, bool complete) {
    int count = 0;
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = *cores_[running_[i]];
        if (!c.inUse || c.s.parent != TweenCore::kNone || !pick(c)) continue;
        ++count;
        if (complete) Complete(c);
        else Kill(c);
    }
    return count;
}

template <class Pred>
int TweenSystem::Count(Pred&& pick) const {
    int count = 0;
    for (uint32_t i : running_) {
        const TweenCore& c = *cores_[i];
        if (c.inUse && c.s.parent == TweenCore::kNone && pick(c)) ++count;
    }
    return count;
}

}  // namespace engine
