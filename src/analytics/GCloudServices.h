#pragma once
// Starts the cloud SDK that analytics and remote configuration share, and runs the
// callbacks waiting for it. The SDK answers its dependency check on a worker thread; that
// answer only hands itself to the main thread, where the app is taken and the waiting
// callbacks run, in the order they came. A check that fails keeps the callbacks waiting
// and is tried once more after CLOUD_SERVICES_RETRY_DELAY seconds.
#include <mutex>
#include <vector>

#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "platform/Sequence.h"
#include "platform/services/AnalyticsSdk.h"

class GCloudServices : public GSingleton<GCloudServices> {
public:
    // callback runs at once when the app is there, else once a check succeeds. Without
    // the service it is dropped (logged).
    static void CheckAndTryInit(Action callback);
    static bool HasInstance();

private:
    void Check(Action callback);
    void StartCheck();
    // Main thread: the SDK's answer after the hand-over.
    void OnCheckAnswered(engine::DependencyStatus status);
    engine::Sequence IERetry();

    std::mutex mutex_;  // guards the three below: callers need not be on the main thread
    const engine::CloudApp* sInstance = nullptr;
    std::vector<Action> EventOnInitSuccess;
    bool sIsInitializing = false;
    bool retried_ = false;
};
