/*
 * Server values pass through two stores: a successful FetchAsync fills fetched_, and ActivateAsync
 * moves that to active_, which GetValue reads before defaults_. Until activation GetValue goes on
 * returning the older values. mutex_ guards these stores and lastFailure_, and it is released
 * before a callback runs, so callbacks may call GetValue.
 */
#include "platform/services/RemoteConfigStandIn.h"

#include <filesystem>

#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace engine {

RemoteConfigStandIn::RemoteConfigStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario,
                                         std::string serverFile)
    : StandIn(kDescription, dispatcher, scenario), serverFile_(std::move(serverFile)) {}

void RemoteConfigStandIn::SetDefaultsAsync(const RemoteConfigDefaults& defaults, std::function<void(bool done)> answer) {
    {
        std::lock_guard lock(mutex_);
        // The defaults are replaced as a set and take effect at once, so GetValue sees them before
        // the answer arrives.
        defaults_.clear();
        for (const auto& [key, value] : defaults) defaults_.emplace(key, ConfigValue::FromDefault(value));
    }
    Answer(kSetDefaults, [answer] { answer(true); }, [answer](const std::string&) { answer(false); });
}

void RemoteConfigStandIn::FetchAsync(double, std::function<void(bool success)> answer) {
    // The path is settled here, on the caller's thread, where the data folder is read.
    std::string path = serverFile_.empty() ? Device::DataFilePath(kFileName) : serverFile_;
    Answer(
        kFetch,
        [this, path, answer] {
            std::optional<Values> values = ReadServer(path);
            bool ok = values.has_value();
            {
                std::lock_guard lock(mutex_);
                // A failed read leaves an earlier, not yet activated fetch in place, and a success
                // leaves lastFailure_ as it was.
                if (ok) fetched_ = std::move(values);
                else lastFailure_ = ServiceScenario::kDefaultReason;
            }
            answer(ok);
        },
        [this, answer](const std::string& reason) {
            {
                std::lock_guard lock(mutex_);
                lastFailure_ = reason;
            }
            answer(false);
        });
}

void RemoteConfigStandIn::ActivateAsync(std::function<void(bool activated)> answer) {
    Answer(
        kActivate,
        [this, answer] {
            bool activated = false;
            {
                std::lock_guard lock(mutex_);
                if (fetched_) {
                    // The whole map is replaced, so a key gone from the server falls back to its
                    // default.
                    active_ = std::move(*fetched_);
                    // Moving out of *fetched_ leaves the optional engaged; without the reset a
                    // second activation would answer true and overwrite active_ with the
                    // moved-from map.
                    fetched_.reset();
                    activated = true;
                }
            }
            answer(activated);
        },
        [answer](const std::string&) { answer(false); });
}

ConfigValue RemoteConfigStandIn::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return ConfigValue(it->second, ConfigValueSource::Remote);
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

std::string RemoteConfigStandIn::LastFetchFailureReason() const {
    std::lock_guard lock(mutex_);
    return lastFailure_;
}

std::optional<RemoteConfigStandIn::Values> RemoteConfigStandIn::ReadServer(const std::string& path) {
    Values values;
    std::error_code missing;
    // An empty map still counts as a successful fetch, so activating it clears the remote values.
    // With the error_code overload a failed lookup counts as missing instead of throwing.
    if (path.empty() || !std::filesystem::exists(path, missing)) return values;
    std::string error;
    auto doc = JsonDocument::ParseFile(path, &error);
    if (doc && !doc->Root().IsObject()) error = path + ": the server's values are one JSON object";
    if (!doc || !doc->Root().IsObject()) {
        Log::Error("RemoteConfigStandIn - fetch failed: " + error);
        return std::nullopt;
    }
    for (const JsonMember& m : doc->Root().Members())
        values.emplace(m.key, m.value.IsString() ? std::string(m.value.AsString()) : m.value.Dump());
    return values;
}

}  // namespace engine
