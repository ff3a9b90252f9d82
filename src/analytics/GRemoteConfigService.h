#pragma once
// Talks to the remote-configuration service: once the cloud SDK is up it builds the
// defaults of every registered variable; a fetch hands them to the service, fetches the
// server's values, activates them, and then has the registry refresh every variable and
// tell the listeners. The splash screen starts the fetch and waits for it.
//
// Every answer of the service is handed to the main thread before it touches anything.
// The refresh comes after the activation has finished, and after every fetch, failed or
// not. A fetch that has not ended after REMOTE_CONFIG_FETCH_TIME_OUT seconds ends as a
// failure with the reason "Timeout"; its late answers are ignored.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "platform/Sequence.h"
#include "platform/services/RemoteConfigSdk.h"

class GRemoteConfigService : public GSingleton<GRemoteConfigService>, public IStart {
public:
    static constexpr const char* kTimeoutReason = "Timeout";

    bool IsInitialized = false;
    bool IsLoading = false;
    engine::RemoteConfigDefaults Defaults;

    void OnStart() override;
    // Starts one fetch; nothing while one runs or before the cloud SDK is up.
    void FetchDataAsync();
    bool IsFetchingDataAsync() const { return IsLoading; }

private:
    // The steps of fetch number `fetch`, each on the main thread; an answer that belongs
    // to an earlier fetch is dropped.
    using Step = void (GRemoteConfigService::*)(uint32_t fetch, bool result);
    // The service answers on its worker: the answer goes on as step on the main thread.
    static std::function<void(bool)> OnMainThread(Step step, uint32_t fetch);
    void OnDefaultsSet(uint32_t fetch, bool done);
    void OnFetched(uint32_t fetch, bool success);
    void OnActivated(uint32_t fetch, bool activated);
    void Fail(const std::string& reason);
    void Finish();
    bool Current(uint32_t fetch) const { return IsLoading && fetch == m_Fetch; }
    engine::Sequence IETimeOut(uint32_t fetch);

    uint32_t m_Fetch = 0;
    engine::SequenceHandle m_TimeOut;
};
