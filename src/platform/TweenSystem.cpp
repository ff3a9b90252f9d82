/*
 * Advances running tweens along their timelines once a frame and turns each position into a
 * written value. RunStage passes a new position to Goto, which begins the tween after its delay,
 * closes finished loops and lets Render apply the ease; a sequence renders by sending its children
 * through Goto in turn. Setters and callbacks may kill the tween being moved, so Goto compares its
 * generation after running them and stops if it changed. Kill only queues the slot and RecycleDead
 * clears it later, so references and running callbacks outlive the kill.
 */
#include "platform/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Time.h"

namespace engine {
namespace {

constexpr size_t kReserve = 512;

TweenValue Lerp(const TweenCore::State& s, float e) {
    if (e == 1) return s.end;  // exact end values, whatever the rounding
    if (e == 0) return s.start;
    TweenValue out;
    for (int i = 0; i < s.size; ++i) out.v[i] = s.start.v[i] + (s.end.v[i] - s.start.v[i]) * e;
    return out;
}

// Half-swings of a sine, each smaller than the one before by the same step, the first one
// full; the amplitude steps down where the swing crosses zero, so the motion stays smooth.
TweenValue PunchValue(const TweenCore::State& s, float e) {
    // With vibrato 10 and 0.3 seconds there are 1 + 3 = 4 half-swings, peaking at 1, -0.75, 0.5
    // and -0.25 of the punch when elasticity is 1. At e = 1 the factor is (4 - 4) / 4 = 0, so the
    // value lands on its start whatever the sine rounds to.
    float halfSwings = static_cast<float>(1 + std::lround(std::max(0, s.vibrato) * s.duration));
    float swing = std::sin(Mathf::PI * halfSwings * e);
    if (swing < 0) swing *= Mathf::Clamp01(s.elasticity);
    float amount = swing * (halfSwings - std::floor(halfSwings * e)) / halfSwings;
    TweenValue out = s.start;
    for (int i = 0; i < s.size; ++i) out.v[i] += s.endSetting.v[i] * amount;
    return out;
}

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

// Samples the curve from the start (waypoints[0], filled in now) through the waypoints
// into a polyline, with the distance along it of every sample and every waypoint.
void BuildPath(TweenCore& c) {
    // Edited in place: relative offsets become positions here, so a second run would add the
    // origin twice. Begin runs once per tween, which prevents that.
    std::vector<Vector3>& control = c.waypoints;
    Vector3 origin = TweenValueTraits<Vector3>::Unpack(c.s.start);
    control[0] = origin;
    if (c.s.relative)
        for (size_t i = 1; i < control.size(); ++i) control[i] += origin;
    int res = std::max(1, c.s.resolution);
    c.samples.assign(1, origin);
    c.sampleDistances.assign(1, 0.f);
    c.waypointDistances.clear();
    float length = 0;
    size_t last = control.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        Vector3 p0 = control[i ? i - 1 : 0], p1 = control[i], p2 = control[i + 1];
        Vector3 p3 = control[std::min(i + 2, last)];
        // A waypoint repeated (often the start itself) is a stretch of no length.
        bool still = p1 == p2;
        for (int k = 1; k <= res; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(res);
            Vector3 p = k == res || still ? p2 : CatmullRom(p0, p1, p2, p3, t);
            length += Vector3::Distance(c.samples.back(), p);
            c.samples.push_back(p);
            c.sampleDistances.push_back(length);
        }
        c.waypointDistances.push_back(length);
    }
}

Vector3 PathPoint(const TweenCore& c, float distance) {
    const std::vector<float>& d = c.sampleDistances;
    // Finds the first sample beyond distance. With samples at 0, 2 and 6, a distance of 3 lies a
    // quarter of the way from the second to the third. Distances off the curve, as an overshooting
    // ease gives, stay at its end points.
    auto it = std::upper_bound(d.begin(), d.end(), distance);
    if (it == d.end()) return c.samples.back();
    size_t i = static_cast<size_t>(it - d.begin());
    if (i == 0) return c.samples.front();
    float span = d[i] - d[i - 1];
    float f = span > 0 ? (distance - d[i - 1]) / span : 1;
    return Vector3::Lerp(c.samples[i - 1], c.samples[i], f);
}

}  // namespace

// index and generation are kept: the changed generation is what makes handles to the slot's former
// tweens fail in Find.
void TweenCore::Recycle() {
    inUse = false;
    s = State{};
    stringId.clear();
    read = nullptr;
    write = nullptr;
    onUpdate = onStepComplete = onComplete = onKill = nullptr;
    onWaypoint = nullptr;
    waypoints.clear();
    samples.clear();
    sampleDistances.clear();
    waypointDistances.clear();
    children.clear();
}

TweenSystem& TweenSystem::Get() {
    // Never destroyed: objects torn down at exit may still kill their tweens.
    static TweenSystem* system = new TweenSystem;
    return *system;
}

TweenSystem::TweenSystem() {
    cores_.reserve(kReserve);
    running_.reserve(kReserve);
    free_.reserve(kReserve);
    dead_.reserve(kReserve);
    Engine::AddStage(FramePhase::Tweens, this);
}

TweenCore& TweenSystem::Create(TweenCore::Kind kind, float duration) {
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(cores_.size());
        cores_.push_back(std::make_unique<TweenCore>());
        cores_.back()->index = index;
    } else {
        index = free_.back();
        free_.pop_back();
    }
    TweenCore& c = *cores_[index];
    // Raised here and again when the tween ends, so a slot's first tween has generation 1 and its
    // next one 3. An empty handle holds 0 and matches neither.
    ++c.generation;
    c.inUse = true;
    c.s.kind = kind;
    c.s.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    running_.push_back(index);
    return c;
}

TweenCore* TweenSystem::Find(uint32_t index, uint32_t generation) {
    if (index >= cores_.size()) return nullptr;
    TweenCore& c = *cores_[index];
    return c.inUse && c.generation == generation ? &c : nullptr;
}

bool TweenSystem::Fire(TweenCore& c, uint32_t generation, const std::function<void()>& callback) {
    if (callback) callback();
    return c.generation == generation;
}

bool TweenSystem::TargetGone(const TweenCore& c) const {
    return c.s.watchesTarget && !Object::Alive(c.s.targetSlot, c.s.targetGeneration);
}

void TweenSystem::Kill(TweenCore& c) {
    if (!c.inUse) return;
    // Marked as ended before any callback, so a Kill from within onKill returns at once and
    // handles already read as inactive there.
    c.inUse = false;
    ++c.generation;
    dead_.push_back(c.index);
    for (const TweenCore::Child& child : c.children)
        if (TweenCore* nested = Find(child.index, child.generation)) Kill(*nested);
    if (c.onKill) c.onKill();
}

void TweenSystem::Complete(TweenCore& c) {
    if (!c.inUse || c.s.parent != TweenCore::kNone) return;
    // An endless tween ends with the loop it is in.
    if (c.s.loops < 0) c.s.loops = c.s.completedLoops + 1;
    double end = c.s.delay + static_cast<double>(c.s.loops) * c.s.duration;
    // An endless tween of no length has its end at its delay, which the clock may have passed; max
    // keeps Goto from taking that for a step backwards.
    Goto(c, std::max(end, c.s.position));
}

void TweenSystem::Begin(TweenCore& c) {
    c.s.started = true;
    c.s.waypointCursor = 0;
    // Read after the delay, and before the relative end and the path, which build on it. Rewind
    // leaves started set, so replays reuse this start instead of reading the value again.
    if (c.read) c.read(c.s.start);
    TweenCore::State& s = c.s;
    if (s.kind == TweenCore::Kind::Value) {
        s.end = s.endSetting;
        if (s.relative)
            for (int i = 0; i < s.size; ++i) s.end.v[i] += s.start.v[i];
    }
    if (s.kind == TweenCore::Kind::Path) BuildPath(c);
}

void TweenSystem::Finish(TweenCore& c) {
    c.s.completed = true;
    if (!Fire(c, c.generation, c.onComplete)) return;
    // A child stays alive after completing, so that its sequence can rewind and replay it; it dies
    // with the sequence.
    if (c.s.parent == TweenCore::kNone) Kill(c);
}

void TweenSystem::Goto(TweenCore& c, double position) {
    if (TargetGone(c)) {
        Kill(c);
        return;
    }
    if (position < c.s.position) {
        Rewind(c, position);
        return;
    }
    c.s.position = position;
    if (c.s.completed) return;
    if (!c.s.started) {
        if (position < c.s.delay) return;
        Begin(c);
    }
    const uint32_t gen = c.generation;
    const double duration = c.s.duration;
    const double local = position - c.s.delay;
    // Close every loop the clock has passed, each with its exact end value.
    while (duration <= 0 || local >= (c.s.completedLoops + 1) * duration) {
        Render(c, 1, false);
        if (c.generation != gen) return;
        bool last = c.s.loops >= 0 && c.s.completedLoops + 1 >= c.s.loops;
        // Nothing is rendered after the last loop, so OnUpdate has to run here, ahead of
        // OnStepComplete and OnComplete.
        if (last && !Fire(c, gen, c.onUpdate)) return;
        ++c.s.completedLoops;
        c.s.waypointCursor = 0;
        if (!Fire(c, gen, c.onStepComplete)) return;
        if (last) {
            Finish(c);
            return;
        }
        // A restarting sequence puts its tweens back to their starts before replaying.
        if (c.s.kind == TweenCore::Kind::Sequence && c.s.loopType == LoopType::Restart) {
            // Without this, a child that ended at 0.2 would look still past its end when the next
            // loop opens at 0.3, and would not play again.
            DriveChildren(c, 0);
            if (c.generation != gen) return;
        }
        if (duration <= 0) return;  // an endless tween of no length loops once a frame
    }
    Render(c, (local - c.s.completedLoops * duration) / duration, false);
    if (c.generation == gen) Fire(c, gen, c.onUpdate);
}

// Only sequences move a tween backwards: it goes there without callbacks.
void TweenSystem::Rewind(TweenCore& c, double position) {
    // Still past its end: it rests on its end value and leaves the value to later tweens.
    bool pastEnd = c.s.loops >= 0 && position > c.s.delay + static_cast<double>(c.s.loops) * c.s.duration;
    c.s.position = position;
    // pastEnd is strict, so a callback at time 0 that is rewound to 0 has its completed flag
    // cleared and fires again in the next loop.
    if (pastEnd && c.s.completed) return;
    c.s.completed = false;
    if (!c.s.started) return;
    double local = position - c.s.delay;
    double duration = c.s.duration;
    int loop = 0;
    if (local > 0 && duration > 0) {
        loop = static_cast<int>(local / duration);
        // Exactly at the end of two one-second loops the division gives 2; capped to 1, t becomes
        // 1 and shows the end of the last loop, not the start of a third.
        if (c.s.loops >= 0) loop = std::min(loop, c.s.loops - 1);
    }
    c.s.completedLoops = loop;
    c.s.waypointCursor = 0;
    double t = duration > 0 ? std::clamp((local - loop * duration) / duration, 0.0, 1.0) : 0.0;
    Render(c, t, true);
}

void TweenSystem::Render(TweenCore& c, double t, bool silent) {
    TweenCore::State& s = c.s;
    // completedLoops counts the loops before this one, so it is raised only after the render. In a
    // yoyo's second loop t = 0.25 eases u = 0.75, retracing the first loop's curve.
    bool backward = s.loopType == LoopType::Yoyo && s.completedLoops % 2 == 1;
    float u = static_cast<float>(backward ? 1 - t : t);
    float e = EaseValue(s.ease, u, s.easeStrength, s.easePeriod);
    switch (s.kind) {
        case TweenCore::Kind::Value: c.write(Lerp(s, e)); break;
        case TweenCore::Kind::Punch: c.write(PunchValue(s, e)); break;
        case TweenCore::Kind::Path: RenderPath(c, e, backward, silent); break;
        case TweenCore::Kind::Sequence: DriveChildren(c, e == 1 ? s.duration : e * static_cast<double>(s.duration)); break;
        case TweenCore::Kind::Callback:
        case TweenCore::Kind::Interval: break;
    }
}

void TweenSystem::RenderPath(TweenCore& c, float e, bool backward, bool silent) {
    float length = c.sampleDistances.back();
    float distance = e == 1 ? length : e * length;
    c.write(TweenValueTraits<Vector3>::Pack(e == 1 ? c.samples.back() : PathPoint(c, distance)));
    // Announce every waypoint passed since the last step, in the order of travel.
    const uint32_t gen = c.generation;
    // distance is measured from the start in either direction. With waypoints at 2, 5 and 9, a
    // forward step to 6 announces 0 and 1; in a backward loop, a first step to 4 announces 2 and
    // 1.
    int count = static_cast<int>(c.waypointDistances.size());
    while (c.s.waypointCursor < count) {
        int i = backward ? count - 1 - c.s.waypointCursor : c.s.waypointCursor;
        float at = c.waypointDistances[static_cast<size_t>(i)];
        if (backward ? distance > at : distance < at) break;
        ++c.s.waypointCursor;
        if (!silent && c.onWaypoint) {
            c.onWaypoint(i);
            if (c.generation != gen) return;
        }
    }
}

void TweenSystem::DriveChildren(TweenCore& sequence, double time) {
    const uint32_t gen = sequence.generation;
    bool forward = time >= sequence.s.driven;
    sequence.s.driven = time;
    // A callback may add tweens to this sequence: n limits the walk to those present now, and
    // copying each child keeps it valid if the vector regrows.
    size_t n = sequence.children.size();
    // Forwards in order, backwards in reverse, so the earliest tween of a value wins.
    for (size_t k = 0; k < n; ++k) {
        const TweenCore::Child child = sequence.children[forward ? k : n - 1 - k];
        TweenCore* c = Find(child.index, child.generation);
        if (!c || (forward && child.start > time)) continue;
        Goto(*c, time - child.start);
        if (sequence.generation != gen) return;
    }
}

bool TweenSystem::Adopt(TweenCore& sequence, TweenCore& child, double start) {
    if (&child == &sequence || child.s.parent != TweenCore::kNone) {
        Log::Error("TweenSequence - a tween can join only one sequence, once");
        return false;
    }
    for (uint32_t p = sequence.s.parent; p != TweenCore::kNone; p = cores_[p]->s.parent)
        if (p == child.index) {
            Log::Error("TweenSequence - a sequence cannot contain itself");
            return false;
        }
    if (child.s.loops < 0) {
        Log::Warning("TweenSequence - an endless tween plays once inside a sequence");
        child.s.loops = 1;
    }
    child.s.parent = sequence.index;
    sequence.children.push_back({start, child.index, child.generation});
    // A child at 0.2 with a 0.1 delay and two loops of 0.5 ends at 1.3. An earlier end leaves the
    // sequence's length as it is.
    double end = start + child.s.delay + static_cast<double>(child.s.loops) * child.s.duration;
    sequence.s.duration = std::max(sequence.s.duration, static_cast<float>(end));
    sequence.s.lastAppend = start;
    return true;
}

void TweenSystem::RunStage(FramePhase) {
    RecycleDead();
    // Tweens started during this walk first move next frame.
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = *cores_[running_[i]];
        if (!c.inUse || c.s.parent != TweenCore::kNone) continue;
        // Only the top-level tween's setting picks the clock; children follow their sequence's
        // time.
        float dt = c.s.realtime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        Goto(c, c.s.position + dt);
    }
    RecycleDead();
}

// A tween waiting out its delay, or a delayed call (an interval nobody watches), does
// nothing visible before its time; everything else moves every frame.
double TweenSystem::SecondsUntilDue() const {
    double due = Engine::kNever;
    for (uint32_t i : running_) {
        const TweenCore& c = *cores_[i];
        if (!c.inUse || c.s.parent != TweenCore::kNone) continue;
        double quiet = c.s.delay - c.s.position;
        if (c.s.kind == TweenCore::Kind::Interval && c.s.loops == 1 && !c.onUpdate) quiet += c.s.duration;
        if (quiet <= 0) return 0;
        // Turns the tween's own time into real seconds: 1.5 left at time scale 0.5 is 3, and at
        // scale 0 a scaled tween does not come due.
        if (!c.s.realtime) quiet = Time::TimeScale() > 0 ? quiet / Time::TimeScale() : Engine::kNever;
        due = std::min(due, quiet);
    }
    return due;
}

void TweenSystem::RecycleDead() {
    // By index: dropping a callback may run a destructor that kills another tween.
    for (size_t k = 0; k < dead_.size(); ++k) {
        cores_[dead_[k]]->Recycle();
        free_.push_back(dead_[k]);
    }
    dead_.clear();
    // Children leave the list as well, since their sequence moves them; the order of the rest is
    // kept.
    std::erase_if(running_, [this](uint32_t i) { return !cores_[i]->inUse || cores_[i]->s.parent != TweenCore::kNone; });
}

void TweenSystem::Reset() {
    for (auto& c : cores_) {
        // Walking the slots covers children too. Kill is bypassed so that onKill stays silent, but
        // the generation still changes to make old handles lapse.
        if (!c->inUse) continue;
        c->inUse = false;
        ++c->generation;
        dead_.push_back(c->index);
    }
    RecycleDead();
}

}  // namespace engine
