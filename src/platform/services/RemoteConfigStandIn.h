#pragma once
// The remote-configuration service on this machine. Its "server" is a JSON object in a
// file: "remote_config.json" in the data folder, or the file named at start
// (--remote-config FILE). A fetch reads the file when it succeeds, so the file may change
// while the game runs; a missing file is a server without values. Strings are taken as
// they are; numbers, booleans, objects and lists as their JSON text. A file that is not a
// JSON object fails the fetch with the reason "Error". The scenario can make any call
// fail, be slow or hang.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/RemoteConfigSdk.h"
#include "platform/services/StandIn.h"

namespace engine {

class RemoteConfigStandIn : public IRemoteConfigSdk, public StandIn {
public:
    static constexpr const char* kFileName = "remote_config.json";
    static constexpr ServiceCall kSetDefaults{"SetDefaults", 0.05};
    static constexpr ServiceCall kFetch{"Fetch", 0.8};
    static constexpr ServiceCall kActivate{"Activate", 0.05};
    static constexpr ServiceCall kCalls[] = {kSetDefaults, kFetch, kActivate};
    static constexpr ServiceDescription kDescription{"remote_config", kCalls};

    // serverFile "" reads kFileName in the data folder.
    RemoteConfigStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario, std::string serverFile);

    void SetDefaultsAsync(const RemoteConfigDefaults& defaults, std::function<void(bool done)> answer) override;
    // The stand-in keeps no cache: every fetch reads the file.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(bool success)> answer) override;
    void ActivateAsync(std::function<void(bool activated)> answer) override;
    ConfigValue GetValue(std::string_view key) const override;
    std::string LastFetchFailureReason() const override;

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    // Worker: the file's values, or nullopt (logged) when it is not a JSON object.
    static std::optional<Values> ReadServer(const std::string& path);

    std::string serverFile_;
    mutable std::mutex mutex_;  // the values are written by answers on the worker
    std::map<std::string, ConfigValue, std::less<>> defaults_;
    std::optional<Values> fetched_;  // fetched, not yet activated
    Values active_;
    std::string lastFailure_ = "None";
};

}  // namespace engine
