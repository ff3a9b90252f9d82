/*
 * Runs a remote-configuration fetch as a chain of main-thread steps: set defaults, fetch,
 * activate, finish. FetchDataAsync gives each run a number that travels with every answer, and
 * Current compares it before a step acts. Success, failure and timeout all end in Finish, which
 * has the registry refresh the variables.
 */
#include "analytics/GRemoteConfigService.h"

#include "analytics/GCloudServices.h"
#include "analytics/GRemoteConfigVariable.h"
#include "framework/GTemplateDefine.h"
#include "framework/GTrackingManager.h"
#include "framework/GUpdateManager.h"
#include "platform/Log.h"
#include "platform/services/Services.h"

void GRemoteConfigService::OnStart() {
    GCloudServices::CheckAndTryInit([] {
        GRemoteConfigService* service = Instance();
        GRemoteConfigVariable* registry = GRemoteConfigVariable::Instance();
        if (!service) return;
        // Built only while empty, so a repeated start keeps the defaults already collected.
        if (service->Defaults.empty() && registry) registry->SettingRemoteConfigDefault(service->Defaults);
        service->IsInitialized = true;
    });
}

// Wraps a step for the service's worker: the returned function only queues the call, and the
// instance is looked up when the queue runs it.
std::function<void(bool)> GRemoteConfigService::OnMainThread(Step step, uint32_t fetch) {
    return [step, fetch](bool result) {
        GUpdateManager::Enqueue([step, fetch, result] {
            if (GRemoteConfigService* service = Instance()) (service->*step)(fetch, result);
        });
    };
}

void GRemoteConfigService::FetchDataAsync() {
    if (!IsInitialized || IsLoading) return;
    IsLoading = true;
    uint32_t fetch = ++m_Fetch;
    // Started before the first request so that the limit covers all three; without an update
    // manager the fetch runs with no limit.
    if (GUpdateManager* host = GUpdateManager::Instance()) m_TimeOut = host->StartCoroutine(IETimeOut(fetch));
    engine::Services::RemoteConfig().SetDefaultsAsync(Defaults, OnMainThread(&GRemoteConfigService::OnDefaultsSet, fetch));
}

void GRemoteConfigService::OnDefaultsSet(uint32_t fetch, bool done) {
    if (!Current(fetch)) return;
    // Failed defaults are only logged, since the server's values can still be fetched.
    if (!done) engine::Log::Warning("GRemoteConfigService - SetDefaultsAsync\n\tstatus:failed");
    // Expiry 0: always to the server.
    engine::Services::RemoteConfig().FetchAsync(0, OnMainThread(&GRemoteConfigService::OnFetched, fetch));
}

void GRemoteConfigService::OnFetched(uint32_t fetch, bool success) {
    if (!Current(fetch)) return;
    if (!success) {
        Fail(engine::Services::RemoteConfig().LastFetchFailureReason());
        return;
    }
    engine::Log::Info("GRemoteConfigService - FetchDataAsync\n\tstatus:success");
    engine::Services::RemoteConfig().ActivateAsync(OnMainThread(&GRemoteConfigService::OnActivated, fetch));
}

// The activation result is ignored: the variables are refreshed either way.
void GRemoteConfigService::OnActivated(uint32_t fetch, bool) {
    if (Current(fetch)) Finish();
}

void GRemoteConfigService::Fail(const std::string& reason) {
    engine::Log::Warning("Load Config Failed.");
    if (GTrackingManager* tracking = GTrackingManager::Instance()) tracking->TrackEvent("REMOTE_CONFIG_FAIL", "reason", reason);
    Finish();
}

void GRemoteConfigService::Finish() {
    // Clearing this makes Current false, so later answers of this fetch are dropped and a new
    // fetch may start.
    IsLoading = false;
    m_TimeOut.Stop();
    GUpdateManager::Enqueue([] {
        if (GRemoteConfigVariable* registry = GRemoteConfigVariable::Instance()) registry->OnRemoteConfigServiceUpdate();
    });
}

engine::Sequence GRemoteConfigService::IETimeOut(uint32_t fetch) {
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::REMOTE_CONFIG_FETCH_TIME_OUT);
    // The number check keeps a timer left from fetch 1 from failing fetch 2.
    if (Current(fetch)) Fail(kTimeoutReason);
}
