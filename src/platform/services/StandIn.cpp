#include "platform/services/StandIn.h"

#include <algorithm>
#include <utility>

namespace engine {

StandIn::StandIn(const ServiceDescription& description, ServiceDispatcher& dispatcher, const ServiceScenario& scenario)
    : description_(description), dispatcher_(dispatcher), scenario_(scenario) {}

void StandIn::Answer(const ServiceCall& call, Success success, Failure failure) {
    ServiceOutcome outcome{ServiceOutcome::Kind::Success, call.delay, {}};
    std::span<const ServiceOutcome> script = scenario_.Script(description_.name, call.name);
    if (!script.empty()) {
        std::lock_guard lock(mutex_);
        size_t& taken = taken_[&call];
        outcome = script[std::min(taken, script.size() - 1)];
        ++taken;
    }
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
