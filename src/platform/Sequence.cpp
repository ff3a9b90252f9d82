#include "platform/Sequence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/FramePool.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace engine {

namespace sequence_detail {

// One started sequence: its root frame, the innermost frame that waits, and the wait.
struct Task {
    Handle root;
    Handle leaf;
    Ref<Behaviour> host;
    uint64_t id = 0;        // what handles compare; never reused
    bool ended = false;     // finished or stopped; the frame goes once nobody runs it
    bool busy = false;      // its body or its predicate is on the stack
    bool waiting = false;
    Wait wait;
    int sinceFrame = 0;     // frame in which the wait began
    uint64_t sinceEndOfFrame = 0;
};

class Scheduler final : public FrameStage {
public:
    // Never destroyed: objects torn down at exit may still ask it to stop sequences.
    static Scheduler& Get() {
        static Scheduler* scheduler = new Scheduler;
        return *scheduler;
    }

    SequenceHandle Start(Behaviour* host, Handle root);
    void Suspend(Handle h, const Wait& wait);
    void RootFinished(Handle root) { End(root.promise().task); }
    bool IsRunning(uint32_t slot, uint64_t id) const {
        return slot < tasks_.size() && tasks_[slot].id == id && !tasks_[slot].ended;
    }
    void Stop(const SequenceHandle& h) {
        if (IsRunning(h.slot_, h.id_)) EndAndRelease(h.slot_);
    }
    void StopHosted(const Behaviour* host, const SequenceHandle& h) {
        if (IsRunning(h.slot_, h.id_) && tasks_[h.slot_].host.Get() == host) EndAndRelease(h.slot_);
    }
    bool IsRunning(const SequenceHandle& h) const { return IsRunning(h.slot_, h.id_); }
    void StopAll(const Behaviour* host);
    void Reset();
    int RunningCount() const { return running_; }
    double SecondsUntilDue() const;

    void RunStage(FramePhase phase) override;

private:
    static constexpr size_t kReserve = 256;
    Scheduler() {
        tasks_.reserve(kReserve);
        free_.reserve(kReserve);
    }
    uint32_t Acquire();
    void Resume(uint32_t slot);
    void End(uint32_t slot);
    void EndAndRelease(uint32_t slot);
    void Release(uint32_t slot);
    bool Waits(const Task& t, FramePhase phase) const;
    bool Due(uint32_t slot, FramePhase phase);
    bool Poll(uint32_t slot);
    int Walk(FramePhase phase);  // returns how many it resumed
    void Install();

    std::vector<Task> tasks_;
    std::vector<uint32_t> free_;
    uint64_t nextId_ = 1;
    uint64_t endOfFrameRuns_ = 0;
    uint64_t endedCount_ = 0;
    int running_ = 0;
    bool installed_ = false;
};

void Scheduler::Install() {
    if (installed_) return;
    installed_ = true;
    Engine::AddStage(FramePhase::Sequences, this);
    Engine::AddStage(FramePhase::EndOfFrame, this);
    Behaviour::Hooks().stopAll = [](Behaviour* host) { Get().StopAll(host); };
}

uint32_t Scheduler::Acquire() {
    if (free_.empty()) {
        tasks_.emplace_back();
        return static_cast<uint32_t>(tasks_.size() - 1);
    }
    uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
}

SequenceHandle Scheduler::Start(Behaviour* host, Handle root) {
    Install();
    uint32_t slot = Acquire();
    Task& t = tasks_[slot];
    t = Task{};
    t.root = t.leaf = root;
    t.host = host;
    t.id = nextId_++;
    root.promise().task = slot;
    ++running_;
    SequenceHandle handle(slot, t.id);
    Resume(slot);
    return handle;
}

void Scheduler::Suspend(Handle h, const Wait& wait) {
    Task& t = tasks_[h.promise().task];
    t.leaf = h;
    t.wait = wait;
    t.waiting = true;
    t.sinceFrame = Time::FrameCount();
    t.sinceEndOfFrame = endOfFrameRuns_;
}

// Index access throughout: a resumed body may start sequences and grow the table.
void Scheduler::Resume(uint32_t slot) {
    tasks_[slot].busy = true;
    tasks_[slot].waiting = false;
    Handle leaf = tasks_[slot].leaf;
    leaf.resume();
    tasks_[slot].busy = false;
    if (tasks_[slot].ended) Release(slot);
}

void Scheduler::End(uint32_t slot) {
    Task& t = tasks_[slot];
    if (t.ended) return;
    t.ended = true;
    --running_;
    ++endedCount_;
}

// A busy frame cannot go under the code running in it: whoever made it busy releases it.
void Scheduler::EndAndRelease(uint32_t slot) {
    End(slot);
    if (!tasks_[slot].busy) Release(slot);
}

void Scheduler::Release(uint32_t slot) {
    Handle root = std::exchange(tasks_[slot].root, {});
    tasks_[slot] = Task{};
    tasks_[slot].ended = true;
    // Destructors of the body's locals may start or stop sequences; the slot is
    // handed out again only afterwards.
    root.destroy();
    free_.push_back(slot);
}

void Scheduler::StopAll(const Behaviour* host) {
    if (running_ == 0) return;
    for (uint32_t i = 0; i < tasks_.size(); ++i)
        if (!tasks_[i].ended && tasks_[i].host.Get() == host) EndAndRelease(i);
}

void Scheduler::Reset() {
    for (uint32_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i].root) EndAndRelease(i);
    tasks_.clear();
    free_.clear();
}

double Scheduler::SecondsUntilDue() const {
    double due = Engine::kNever;
    for (const Task& t : tasks_) {
        if (t.ended || !t.waiting) continue;
        double left = 0;
        if (t.wait.kind == WaitKind::RealTime) left = t.wait.untilTime - Time::UnscaledTime();
        else if (t.wait.kind == WaitKind::GameTime)
            left = Time::TimeScale() > 0 ? (t.wait.untilTime - Time::GameTime()) / Time::TimeScale() : Engine::kNever;
        if (left <= 0) return 0;
        due = std::min(due, left);
    }
    return due;
}

// Whether the task waits for this phase at all: a wait that began in this frame (or in
// this end-of-frame walk) is left for the next one.
bool Scheduler::Waits(const Task& t, FramePhase phase) const {
    if (t.ended || !t.waiting) return false;
    if (phase == FramePhase::EndOfFrame) return t.wait.kind == WaitKind::EndOfFrame && t.sinceEndOfFrame < endOfFrameRuns_;
    return t.wait.kind != WaitKind::EndOfFrame && t.sinceFrame < Time::FrameCount();
}

bool Scheduler::Due(uint32_t slot, FramePhase phase) {
    const Wait& w = tasks_[slot].wait;
    switch (w.kind) {
        case WaitKind::Frames: return Time::FrameCount() >= w.untilFrame;
        case WaitKind::GameTime: return Time::GameTime() >= w.untilTime;
        case WaitKind::RealTime: return Time::UnscaledTime() >= w.untilTime;
        case WaitKind::EndOfFrame: return phase == FramePhase::EndOfFrame;
        case WaitKind::Poll: return Poll(slot);
    }
    return false;
}

// A predicate runs game code, which may start sequences or stop this one: index access
// only, and the frame holding the predicate stays until it returns.
bool Scheduler::Poll(uint32_t slot) {
    tasks_[slot].busy = true;
    bool done;
    try {
        done = tasks_[slot].wait.poll(tasks_[slot].wait.context);
    } catch (...) {
        tasks_[slot].leaf.promise().pendingError = std::current_exception();
        done = true;
    }
    tasks_[slot].busy = false;
    if (!tasks_[slot].ended) return done;
    Release(slot);
    return false;
}

void Scheduler::RunStage(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) {
        ++endOfFrameRuns_;
        Walk(phase);
        return;
    }
    // A sequence that ends may release others waiting for it, earlier in the table: walk
    // again while a walk resumed some and ended some. Each sequence still runs at most
    // once a frame, so this stops.
    uint64_t endedBefore;
    int resumed;
    do {
        endedBefore = endedCount_;
        resumed = Walk(phase);
    } while (resumed > 0 && endedCount_ != endedBefore);
}

// Sequences started during a walk begin their waits in this frame and so are not due
// until the next one.
int Scheduler::Walk(FramePhase phase) {
    int resumed = 0;
    const uint32_t n = static_cast<uint32_t>(tasks_.size());
    for (uint32_t i = 0; i < n; ++i) {
        if (!Waits(tasks_[i], phase)) continue;
        const uint64_t id = tasks_[i].id;
        if (!Due(i, phase) || tasks_[i].id != id || !tasks_[i].waiting) continue;
        Behaviour* host = tasks_[i].host.Get();
        if (!host || !host->IsActiveAndEnabled()) {
            EndAndRelease(i);
        } else {
            Resume(i);
            ++resumed;
        }
    }
    return resumed;
}

static void LogEscaped(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence - ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Sequence - ended by an unknown exception");
    }
}

void Suspend(Handle h, const Wait& wait) { Scheduler::Get().Suspend(h, wait); }

void WaitAwaiter::await_resume() const {
    if (!handle_) return;
    if (std::exception_ptr error = std::exchange(handle_.promise().pendingError, {})) std::rethrow_exception(error);
}

void* Promise::operator new(std::size_t size) { return FramePool::Allocate(size); }
void Promise::operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }

Sequence Promise::get_return_object() { return Sequence(Handle::from_promise(*this)); }

void Promise::unhandled_exception() const { LogEscaped(std::current_exception()); }

std::coroutine_handle<> FinalAwaiter::await_suspend(Handle h) noexcept {
    if (std::coroutine_handle<> parent = h.promise().continuation) return parent;
    Scheduler::Get().RootFinished(h);
    return std::noop_coroutine();
}

std::coroutine_handle<> ChildAwaiter::await_suspend(Handle parent) {
    Handle child = child_.handle_;
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    return child;
}

void AsyncAwaiter::await_suspend(Handle h) {
    Wait w;
    w.kind = WaitKind::Poll;
    w.poll = &AsyncAwaiter::Done;
    w.context = &operation_;
    Begin(h, w);
}

bool AsyncAwaiter::Done(const void* context) {
    const auto& op = *static_cast<const std::shared_ptr<AsyncOperation>*>(context);
    return !op || op->IsDone();
}

}  // namespace sequence_detail

using sequence_detail::Wait;
using sequence_detail::WaitKind;

void WaitForFrames::await_suspend(sequence_detail::Handle h) {
    Wait w;
    w.kind = WaitKind::Frames;
    w.untilFrame = Time::FrameCount() + frames_;
    Begin(h, w);
}

void WaitForSeconds::await_suspend(sequence_detail::Handle h) {
    Wait w;
    w.kind = WaitKind::GameTime;
    w.untilTime = Time::GameTime() + seconds_;
    Begin(h, w);
}

void WaitForSecondsRealtime::await_suspend(sequence_detail::Handle h) {
    Wait w;
    w.kind = WaitKind::RealTime;
    w.untilTime = Time::UnscaledTime() + seconds_;
    Begin(h, w);
}

bool WaitUntil::await_ready() const {
    if (predicate_) return Done(this);
    Log::Error("WaitUntil - empty predicate; not waiting");
    return true;
}

void WaitUntil::await_suspend(sequence_detail::Handle h) {
    Wait w;
    w.kind = WaitKind::Poll;
    w.poll = &WaitUntil::Done;
    w.context = this;
    Begin(h, w);
}

bool WaitUntil::Done(const void* context) {
    const auto* self = static_cast<const WaitUntil*>(context);
    return self->predicate_() == self->until_;
}

void WaitForEndOfFrame::await_suspend(sequence_detail::Handle h) {
    Wait w;
    w.kind = WaitKind::EndOfFrame;
    Begin(h, w);
}

using sequence_detail::Scheduler;

bool SequenceHandle::IsRunning() const { return Scheduler::Get().IsRunning(*this); }
void SequenceHandle::Stop() const { Scheduler::Get().Stop(*this); }

void SequenceScheduler::Reset() { Scheduler::Get().Reset(); }
int SequenceScheduler::RunningCount() { return Scheduler::Get().RunningCount(); }
double SequenceScheduler::SecondsUntilDue() { return Scheduler::Get().SecondsUntilDue(); }

SequenceHandle Behaviour::StartCoroutine(Sequence sequence) {
    if (!sequence.Valid()) {
        Log::Error("StartCoroutine - the sequence is empty (already started or moved from)");
        return {};
    }
    if (!IsActiveAndEnabled()) {
        Log::Error("StartCoroutine - " + (gameObject() ? Name() : std::string("a detached behaviour")) +
                   " is not active and enabled; the sequence does not start");
        return {};
    }
    return Scheduler::Get().Start(this, sequence.Release());
}

void Behaviour::StopCoroutine(const SequenceHandle& handle) { Scheduler::Get().StopHosted(this, handle); }

void Behaviour::StopAllCoroutines() { Scheduler::Get().StopAll(this); }

}  // namespace engine
