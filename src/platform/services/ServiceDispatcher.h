#pragma once
// The one worker thread through which every outside service's stand-in answers. A stand-in
// posts an answer with a delay; the dispatcher runs it on its worker once that many seconds
// of the engine's unscaled clock have passed, earliest first and, among answers due
// together, in the order they were posted. The worker sleeps while nothing is due: the
// frame only compares the clock with the earliest due time, and wakes the worker when it
// is reached.
//
// When the engine runs at a fixed step (tests, scripted runs) the frame also waits until
// the worker has run every answer due by then, so a run repeats exactly; at the real
// clock it goes on at once and the answers land while the frame runs, as a real SDK's do.
// Either way an answer runs on the worker, never on the main thread: game code hands it
// over (GUpdateManager::Enqueue). A window loop resting between frames wakes when the
// earliest answer falls due.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Engine.h"

namespace engine {

class ServiceDispatcher : public FrameStage, public IWakeSource {
public:
    using Job = std::function<void()>;

    ServiceDispatcher();
    ~ServiceDispatcher() override;
    ServiceDispatcher(const ServiceDispatcher&) = delete;
    ServiceDispatcher& operator=(const ServiceDispatcher&) = delete;

    // Any thread. A negative delay counts as none; after Shutdown the job is dropped.
    void Post(double delaySeconds, Job job);
    // Posted jobs not yet run.
    size_t Pending() const;
    // Drops what is still pending and joins the worker; jobs running finish first.
    void Shutdown();
    // The worker's id (the default id until the first Post starts it).
    std::thread::id WorkerId() const;

    void RunStage(FramePhase phase) override;
    double SecondsUntilDue() const override;

private:
    struct Entry {
        double due;
        uint64_t order;
        Job job;
    };
    static bool Later(const Entry& a, const Entry& b);
    bool Due() const;  // under mutex_
    void PublishNextDue();  // under mutex_
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;       // the worker: something fell due, or stop
    std::condition_variable delivered_;  // the frame: the worker ran what was due
    std::vector<Entry> queue_;           // a heap, earliest due on top
    std::atomic<double> now_{0};         // the clock as the last frame saw it
    std::atomic<double> nextDue_;        // earliest due time, infinity when idle
    double clock_ = 0;                   // the worker may run what is due by this
    uint64_t nextOrder_ = 0;
    bool running_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
