/*
 * Runs posted jobs one at a time on a single thread, in order of due time. Post pushes onto the
 * heap in queue_, RunStage moves clock_ forward when something falls due and wakes the worker, and
 * WorkerLoop pops what is due. mutex_ guards queue_, clock_, running_ and stop_; now_ and nextDue_
 * are atomics so that the frame can compare times without locking.
 */
#include "platform/services/ServiceDispatcher.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "platform/Time.h"

namespace engine {
namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();

// An exception leaving the thread's function would end the process, so it is logged and the worker
// goes on.
void RunGuarded(const ServiceDispatcher::Job& job) {
    try {
        job();
    } catch (const std::exception& e) {
        Log::Error(std::string("ServiceDispatcher - an answer failed: ") + e.what());
    } catch (...) {
        Log::Error("ServiceDispatcher - an answer failed");
    }
}
}  // namespace

ServiceDispatcher::ServiceDispatcher() : nextDue_(kNever) {
    // Jobs posted before the first frame count their delay from here, not from 0.
    now_.store(Time::UnscaledTime());
    Engine::AddStage(FramePhase::PollInput, this);
    Engine::AddWakeSource(this);
}

ServiceDispatcher::~ServiceDispatcher() {
    Shutdown();
    Engine::RemoveWakeSource(this);
    Engine::RemoveStage(FramePhase::PollInput, this);
}

// The standard heap keeps its largest element in front, so "later" takes the place of "less": of
// two jobs due at 1.0 with orders 2 and 4, order 2 comes out first.
bool ServiceDispatcher::Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

bool ServiceDispatcher::Due() const { return !queue_.empty() && queue_.front().due <= clock_; }

void ServiceDispatcher::PublishNextDue() { nextDue_.store(queue_.empty() ? kNever : queue_.front().due); }

void ServiceDispatcher::Post(double delaySeconds, Job job) {
    std::lock_guard lock(mutex_);
    if (stop_ || !job) return;
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    queue_.push_back({now_.load() + std::max(0.0, delaySeconds), nextOrder_++, std::move(job)});
    std::push_heap(queue_.begin(), queue_.end(), Later);
    PublishNextDue();
    // A job posted by a running answer may already be due; the worker looks again anyway.
}

size_t ServiceDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::thread::id ServiceDispatcher::WorkerId() const {
    std::lock_guard lock(mutex_);
    return worker_.get_id();
}

void ServiceDispatcher::RunStage(FramePhase) {
    double now = Time::UnscaledTime();
    now_.store(now, std::memory_order_relaxed);
    if (now < nextDue_.load()) return;  // the idle frame's whole cost
    std::unique_lock lock(mutex_);
    clock_ = now;
    wake_.notify_one();
    // A zero-delay job posted by a running answer falls due at this frame's clock_, so Due() stays
    // true and the wait covers it too.
    if (Time::FixedStep() > 0) delivered_.wait(lock, [this] { return stop_ || (!running_ && !Due()); });
}

double ServiceDispatcher::SecondsUntilDue() const {
    double due = nextDue_.load();
    return due == kNever ? Engine::kNever : std::max(0.0, due - Time::UnscaledTime());
}

void ServiceDispatcher::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || Due(); });
        if (stop_) return;
        std::pop_heap(queue_.begin(), queue_.end(), Later);
        Job job = std::move(queue_.back().job);
        queue_.pop_back();
        PublishNextDue();
        running_ = true;
        lock.unlock();
        RunGuarded(job);
        job = nullptr;  // what the answer captured goes before the frame is told
        lock.lock();
        running_ = false;
        delivered_.notify_all();
    }
}

void ServiceDispatcher::Shutdown() {
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Swapped out so that the jobs and what they captured are destroyed after mutex_ is free;
        // a destructor among them that calls Pending or Post does not deadlock.
        dropped.swap(queue_);
        PublishNextDue();
    }
    wake_.notify_all();
    delivered_.notify_all();
    // The destructor calls this again after an explicit Shutdown; by then the worker is no longer
    // joinable.
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
