#pragma once
// Timed sequences: C++20 coroutines hosted by a Behaviour.
//
//   engine::Sequence GPopup::IEEnter(float duration) {
//       co_await engine::WaitForSecondsRealtime(duration);
//       co_await IEShake();                       // another sequence, runs at once
//       co_await engine::WaitUntil([this] { return m_Ready; });
//   }
//   engine::SequenceHandle h = host->StartCoroutine(IEEnter(0.3f));
//
// StartCoroutine runs the first step at once, up to the first wait. The scheduler (a
// frame stage on FramePhase::Sequences and FramePhase::EndOfFrame) resumes waiting
// sequences once per frame; a wait that began in a frame is first looked at in the next
// one, so no sequence runs twice in a frame. A sequence ends with its host: stopping it,
// disabling it or destroying its object ends every sequence it hosts. A sequence stopped
// from inside its own body finishes the step it is in and ends at its next wait.
//
// What a sequence can co_await:
//   NextFrame(), WaitForFrames(n), WaitForSeconds(s) (game time), WaitForSecondsRealtime(s)
//   (unscaled, runs under time scale 0), WaitUntil(pred), WaitWhile(pred),
//   WaitForEndOfFrame() (resumed in the end-of-frame phase), another Sequence (runs at
//   once; the caller resumes in the same frame the child ends), a SequenceHandle (resumed
//   in the frame that sequence ends, or the next when it ends after the Sequences phase), a std::shared_ptr<AsyncOperation> (a
//   scene load; resumed in the frame after sceneLoaded), and anything that says when it
//   is done through `bool IsSequenceDone() const` (a tween), held by value (copied into
//   the wait) or by pointer (raw or smart; the object must outlive the wait).
//
// Sequence is the move-only owner of a coroutine frame; SequenceHandle is a copyable weak
// observer. Take coroutine parameters by value: a reference would outlive nothing.
// An exception escaping a sequence body is logged as an error and ends that sequence only;
// a sequence that was awaiting it goes on as if it had ended.
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class AsyncOperation;
class Behaviour;
class Sequence;
class SequenceHandle;

// Something a sequence can wait on by asking whether it is done (tweens are).
template <class T>
concept SequenceDoneSource = requires(const T& t) {
    { t.IsSequenceDone() } -> std::convertible_to<bool>;
};
// A pointer (raw or smart) to such a thing; a null pointer counts as done.
template <class T>
concept SequenceDonePointer = !SequenceDoneSource<T> && requires(const T& p) {
    { p->IsSequenceDone() } -> std::convertible_to<bool>;
    { static_cast<bool>(p) };
};

namespace sequence_detail {

class Promise;
class Scheduler;
using Handle = std::coroutine_handle<Promise>;

enum class WaitKind : uint8_t { Frames, GameTime, RealTime, Poll, EndOfFrame };

// What a suspended sequence waits for; the scheduler keeps one per running sequence.
struct Wait {
    WaitKind kind = WaitKind::Frames;
    int untilFrame = 0;
    double untilTime = 0;
    bool (*poll)(const void*) = nullptr;  // for Poll: true once done; may throw
    const void* context = nullptr;
};

// Hands the wait of h (the innermost sequence of its chain) to the scheduler.
void Suspend(Handle h, const Wait& wait);

// Base of the waits a sequence can co_await. A predicate that throws is rethrown into
// the sequence body when it resumes.
class WaitAwaiter {
public:
    void await_resume() const;

protected:
    void Begin(Handle h, const Wait& wait) {
        handle_ = h;
        Suspend(h, wait);
    }

private:
    Handle handle_;
};

// Waits for a poll function over an object stored in the awaiter itself (so the pointer
// stays good while the sequence is suspended).
template <class T>
class PollAwaiter : public WaitAwaiter {
public:
    explicit PollAwaiter(T value) : value_(std::move(value)) {}
    bool await_ready() const { return Done(&value_); }
    void await_suspend(Handle h) {
        Wait w;
        w.kind = WaitKind::Poll;
        w.poll = &PollAwaiter::Done;
        w.context = &value_;
        Begin(h, w);
    }

private:
    static bool Done(const void* context) {
        const T& v = *static_cast<const T*>(context);
        if constexpr (SequenceDoneSource<T>) return v.IsSequenceDone();
        else return !v || v->IsSequenceDone();
    }
    T value_;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
};

class ChildAwaiter;
class AsyncAwaiter;

class Promise {
public:
    static constexpr uint32_t kNoTask = UINT32_MAX;

    // Frames come from the frame pool, not the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Sequence get_return_object();
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() const;

    // Only the waits of this file can be awaited: they keep the scheduler's books.
    template <class A>
        requires std::derived_from<std::remove_cvref_t<A>, WaitAwaiter>
    A&& await_transform(A&& awaiter) const {
        return std::forward<A>(awaiter);
    }
    ChildAwaiter await_transform(Sequence&& child) const;
    AsyncAwaiter await_transform(std::shared_ptr<AsyncOperation> operation) const;
    template <class T>
        requires SequenceDoneSource<std::decay_t<T>> || SequenceDonePointer<std::decay_t<T>>
    PollAwaiter<std::decay_t<T>> await_transform(T&& source) const {
        return PollAwaiter<std::decay_t<T>>(std::forward<T>(source));
    }

    uint32_t task = kNoTask;                 // the started sequence this one runs in
    std::coroutine_handle<> continuation;    // the sequence awaiting this one, if nested
    std::exception_ptr pendingError;         // a wait's predicate threw
};

}  // namespace sequence_detail

// The coroutine type of timed sequences; owns its frame until started or awaited.
class [[nodiscard]] Sequence {
public:
    using promise_type = sequence_detail::Promise;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Destroy(); }

    // False once started, awaited or moved from.
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    friend class sequence_detail::Promise;
    friend class sequence_detail::ChildAwaiter;
    friend class Behaviour;
    explicit Sequence(sequence_detail::Handle h) : handle_(h) {}
    sequence_detail::Handle Release() { return std::exchange(handle_, {}); }
    void Destroy() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    sequence_detail::Handle handle_;
};

// A weak observer of a started sequence. An empty handle is not running.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool IsRunning() const;
    void Stop() const;
    bool IsSequenceDone() const { return !IsRunning(); }  // lets a sequence await it
    bool operator==(const SequenceHandle&) const = default;

private:
    friend class sequence_detail::Scheduler;
    SequenceHandle(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    uint32_t slot_ = sequence_detail::Promise::kNoTask;
    uint64_t id_ = 0;
};

// Resumed at the first frame after n frames have begun since the wait (n <= 0: no wait).
class WaitForFrames : public sequence_detail::WaitAwaiter {
public:
    explicit WaitForFrames(int frames) : frames_(frames) {}
    bool await_ready() const { return frames_ <= 0; }
    void await_suspend(sequence_detail::Handle h);

private:
    int frames_;
};

class NextFrame : public WaitForFrames {
public:
    NextFrame() : WaitForFrames(1) {}
};

// Scaled game time (Time::GameTime); done once at least `seconds` have passed.
class WaitForSeconds : public sequence_detail::WaitAwaiter {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const { return seconds_ <= 0; }
    void await_suspend(sequence_detail::Handle h);

private:
    float seconds_;
};

// Unscaled time (Time::UnscaledTime): interface animations wait in this clock.
class WaitForSecondsRealtime : public sequence_detail::WaitAwaiter {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const { return seconds_ <= 0; }
    void await_suspend(sequence_detail::Handle h);

private:
    float seconds_;
};

// Done when the predicate returns true; asked at once, then once per frame. An empty
// predicate is an error and does not wait.
class WaitUntil : public sequence_detail::WaitAwaiter {
public:
    explicit WaitUntil(std::function<bool()> predicate, bool until = true)
        : predicate_(std::move(predicate)), until_(until) {}
    bool await_ready() const;
    void await_suspend(sequence_detail::Handle h);

private:
    static bool Done(const void* context);
    std::function<bool()> predicate_;
    bool until_;
};

// Done when the predicate returns false.
class WaitWhile : public WaitUntil {
public:
    explicit WaitWhile(std::function<bool()> predicate) : WaitUntil(std::move(predicate), false) {}
};

// Resumed in the end-of-frame phase of this frame (after LateUpdate), or of the next
// frame when awaited during that phase.
class WaitForEndOfFrame : public sequence_detail::WaitAwaiter {
public:
    bool await_ready() const { return false; }
    void await_suspend(sequence_detail::Handle h);
};

// The scheduler's few public controls.
class SequenceScheduler {
public:
    // Ends every sequence (Engine::Reset).
    static void Reset();
    static int RunningCount();
    // Real seconds until a running sequence is next due: 0 when one waits for frames, end
    // of frame or a condition; the time left when all wait for seconds; huge when none runs.
    static double SecondsUntilDue();
};

namespace sequence_detail {

class ChildAwaiter {
public:
    explicit ChildAwaiter(Sequence child) : child_(std::move(child)) {}
    bool await_ready() const { return !child_.Valid(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const {}

private:
    Sequence child_;
};

class AsyncAwaiter : public WaitAwaiter {
public:
    explicit AsyncAwaiter(std::shared_ptr<AsyncOperation> operation) : operation_(std::move(operation)) {}
    bool await_ready() const { return Done(&operation_); }
    void await_suspend(Handle h);

private:
    static bool Done(const void* context);
    std::shared_ptr<AsyncOperation> operation_;
};

inline ChildAwaiter Promise::await_transform(Sequence&& child) const { return ChildAwaiter(std::move(child)); }
inline AsyncAwaiter Promise::await_transform(std::shared_ptr<AsyncOperation> operation) const {
    return AsyncAwaiter(std::move(operation));
}

}  // namespace sequence_detail

}  // namespace engine
