#pragma once
// The remote-configuration service: in-app defaults, a fetch of the server's values, the
// activation that makes them current, and each key's current value. Values travel as
// text; ConfigValue reads that text as a boolean or a number, and says so when it is not
// one, so a bad server value never passes for a good one.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using RemoteConfigDefault = std::variant<bool, int64_t, double, std::string>;
using RemoteConfigDefaults = std::map<std::string, RemoteConfigDefault, std::less<>>;

enum class ConfigValueSource { Static, Default, Remote };

class ConfigValue {
public:
    ConfigValue() = default;  // a key nobody knows: empty static text
    ConfigValue(std::string text, ConfigValueSource source) : text_(std::move(text)), source_(source) {}
    static ConfigValue FromDefault(const RemoteConfigDefault& value);

    const std::string& StringValue() const { return text_; }
    // "true", "1", "yes", "on" and "false", "0", "no", "off", in any case.
    std::optional<bool> BooleanValue() const;
    // The whole text as a decimal integer that fits 64 bits.
    std::optional<int64_t> LongValue() const;
    // The whole text as a finite number.
    std::optional<double> DoubleValue() const;
    ConfigValueSource Source() const { return source_; }

private:
    std::string text_;
    ConfigValueSource source_ = ConfigValueSource::Static;
};

class IRemoteConfigSdk {
public:
    virtual ~IRemoteConfigSdk() = default;

    // The callbacks arrive on a worker thread; the rest is for the main thread.
    virtual void SetDefaultsAsync(const RemoteConfigDefaults& defaults, std::function<void(bool done)> answer) = 0;
    // cacheExpirationSeconds 0 always asks the server.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(bool success)> answer) = 0;
    virtual void ActivateAsync(std::function<void(bool activated)> answer) = 0;
    // The value of the last activation when the server has the key, else the default.
    virtual ConfigValue GetValue(std::string_view key) const = 0;
    // The name of the last fetch failure's reason ("None" before any).
    virtual std::string LastFetchFailureReason() const = 0;
};

}  // namespace engine
