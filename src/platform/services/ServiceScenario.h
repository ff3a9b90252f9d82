#pragma once
// What the outside services do in this run: for each stand-in and each of its
// asynchronous calls, the scripted outcomes and their delays. Read from the scenario file
// (--scenario FILE); a call the file does not mention succeeds after its built-in delay.
//
//   {
//     "analytics":     { "CheckDependencies": { "outcome": "success", "delay": 2 } },
//     "remote_config": { "delay": 0.5,
//                        "Fetch": [ { "outcome": "failure", "reason": "Throttled" },
//                                   { "outcome": "hang" } ] }
//   }
//
// A service names its calls; "delay" beside them is the default delay of that service's
// calls. A call takes one outcome or a list: successive calls take successive entries and
// the last one repeats. An outcome is "success", "failure" (with "reason", default
// "Error"), "slow" (a success after "delay", default 10 s) or "hang" (never answers);
// "delay" is in seconds of the engine's unscaled clock. A call that can succeed in more
// than one way names its ways, and a success or slow outcome picks one with "play"
// ({"outcome": "success", "play": "closed_early"}); without it the call's first way
// plays. Anything the file names that the stand-ins do not know is an error, so a
// misspelt call cannot pass unnoticed.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ServiceOutcome {
    enum class Kind { Success, Failure, Slow, Hang };
    Kind kind = Kind::Success;
    double delay = 0;
    std::string reason;  // of a failure
    std::string play;    // of a success: one of the call's plays, "" for its first
};

// One asynchronous call of a stand-in, its delay when the scenario is silent, and the
// ways it can succeed (none: just one).
struct ServiceCall {
    const char* name;
    double delay;
    std::span<const char* const> plays = {};
};

// A stand-in as the scenario sees it: its name in the file and its calls.
struct ServiceDescription {
    const char* name;
    std::span<const ServiceCall> calls;
};

class ServiceScenario {
public:
    static constexpr double kSlowDelay = 10;
    static constexpr const char* kDefaultReason = "Error";

    // Null, with error naming the place, for text that is not a scenario of these services.
    static std::optional<ServiceScenario> Parse(std::string_view text, std::span<const ServiceDescription> services,
                                                std::string* error);
    static std::optional<ServiceScenario> Load(const std::string& path, std::span<const ServiceDescription> services,
                                               std::string* error);

    // The scripted outcomes of one call, in order; empty when the file is silent on it.
    std::span<const ServiceOutcome> Script(std::string_view service, std::string_view call) const;

private:
    std::map<std::string, std::vector<ServiceOutcome>, std::less<>> scripts_;  // by "service.call"
};

}  // namespace engine
