/*
 * Brings up the cloud app once and holds callers' callbacks until it exists. Check either runs a
 * callback directly or queues it and starts a dependency check; OnCheckAnswered then stores the
 * app and releases the queue, or schedules IERetry.
 */
#include "analytics/GCloudServices.h"

#include <string>

#include "framework/GTemplateDefine.h"
#include "framework/GUpdateManager.h"
#include "platform/Log.h"
#include "platform/services/Services.h"

void GCloudServices::CheckAndTryInit(Action callback) {
    GCloudServices* cloud = Instance();
    if (!cloud) {
        engine::Log::Error("GCloudServices - CheckAndTryInit\n\tstatus:no_service");
        return;
    }
    cloud->Check(std::move(callback));
}

bool GCloudServices::HasInstance() {
    GCloudServices* cloud = Instance();
    if (!cloud) return false;
    std::lock_guard lock(cloud->mutex_);
    return cloud->sInstance != nullptr;
}

void GCloudServices::Check(Action callback) {
    std::unique_lock lock(mutex_);
    if (sInstance) {
        // The mutex is not recursive and a callback may call HasInstance, which locks it again, so
        // it must be free before the callback runs.
        lock.unlock();
        GActionExtension::Execute(callback);
        return;
    }
    EventOnInitSuccess.push_back(std::move(callback));
    // A check is already running; its answer will serve this callback too.
    if (sIsInitializing) return;
    sIsInitializing = true;
    lock.unlock();
    StartCheck();
}

void GCloudServices::StartCheck() {
    engine::Services::Analytics().CheckAndFixDependenciesAsync([](engine::DependencyStatus status) {
        // The worker captures only the status and the instance is looked up again on the main
        // thread, so an answer arriving after the service is gone does nothing.
        GUpdateManager::Enqueue([status] {
            if (GCloudServices* cloud = Instance()) cloud->OnCheckAnswered(status);
        });
    });
}

void GCloudServices::OnCheckAnswered(engine::DependencyStatus status) {
    std::vector<Action> ready;
    {
        std::lock_guard lock(mutex_);
        sIsInitializing = false;
        if (status == engine::DependencyStatus::Available) {
            sInstance = &engine::Services::Analytics().DefaultInstance();
            // The swap empties the shared list under the lock, so each callback runs once, and
            // outside the lock.
            ready.swap(EventOnInitSuccess);
        }
    }
    for (const Action& callback : ready) GActionExtension::Execute(callback);
    if (status == engine::DependencyStatus::Available) return;

    engine::Log::Error(std::string("GCloudServices - CheckAndTryInit\n\tstatus:") + engine::DependencyStatusName(status));
    // One timed retry for the object's lifetime; after a second failure only a new CheckAndTryInit
    // call starts another check.
    if (retried_ || !GUpdateManager::Instance()) return;
    retried_ = true;
    GUpdateManager::Instance()->StartCoroutine(IERetry());
}

engine::Sequence GCloudServices::IERetry() {
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::CLOUD_SERVICES_RETRY_DELAY);
    {
        std::lock_guard lock(mutex_);
        if (sInstance || sIsInitializing) co_return;  // a caller got there first
        sIsInitializing = true;
    }
    StartCheck();
}
