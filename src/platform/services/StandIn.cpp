/*
 * Turns a scenario's script into timed answers: Take picks the outcome for a call, Answer chooses
 * the callback that fits it, and the dispatcher runs that callback after the delay.
 */
#include "platform/services/StandIn.h"

#include <algorithm>
#include <utility>

namespace engine {

StandIn::StandIn(const ServiceDescription& description, ServiceDispatcher& dispatcher, const ServiceScenario& scenario)
    : description_(description), dispatcher_(dispatcher), scenario_(scenario) {}

ServiceOutcome StandIn::Take(const ServiceCall& call) {
    std::span<const ServiceOutcome> script = scenario_.Script(description_.name, call.name);
    if (script.empty()) return {ServiceOutcome::Kind::Success, call.delay, {}, {}};
    std::lock_guard lock(mutex_);
    // Counted by the constant's address, so a call must be passed as the same object each time; an
    // equal copy would start again at 0.
    size_t& taken = taken_[&call];
    // The last outcome repeats: with two scripted, successive calls take 0, 1, 1, 1.
    return script[std::min(taken++, script.size() - 1)];
}

bool StandIn::Scripted(const ServiceCall& call) const { return !scenario_.Script(description_.name, call.name).empty(); }

void StandIn::Post(double delaySeconds, ServiceDispatcher::Job job) { dispatcher_.Post(delaySeconds, std::move(job)); }

void StandIn::Answer(const ServiceCall& call, Success success, Failure failure) {
    ServiceOutcome outcome = Take(call);
    switch (outcome.kind) {
        case ServiceOutcome::Kind::Hang:
            return;
        case ServiceOutcome::Kind::Failure:
            dispatcher_.Post(outcome.delay, [failure = std::move(failure), reason = outcome.reason] { failure(reason); });
            return;
        case ServiceOutcome::Kind::Success:
        case ServiceOutcome::Kind::Slow:
            dispatcher_.Post(outcome.delay, std::move(success));
            return;
    }
}

}  // namespace engine
