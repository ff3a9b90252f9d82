#pragma once
// The analytics service and the cloud app it comes with (the remote configuration shares
// the app): the app's dependency check, and events with typed parameters for a user.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);
// The status of that name; anything else (and "Available", which is no failure) reads as
// UnavailableOther.
DependencyStatus UnavailableStatusNamed(std::string_view name);

// The cloud SDK's app object, there once the dependency check said "available".
struct CloudApp {
    std::string name;
};

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class IAnalyticsSdk {
public:
    static constexpr const char* kEventLogin = "login";  // the service's predefined login event

    virtual ~IAnalyticsSdk() = default;

    // The answer arrives on a worker thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) = 0;
    virtual const CloudApp& DefaultInstance() const = 0;

    // Main thread.
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

}  // namespace engine
