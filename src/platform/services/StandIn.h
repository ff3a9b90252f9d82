#pragma once
// Base of the outside services' stand-ins. A stand-in answers each asynchronous call of
// its SDK through Answer: the scenario says whether the call succeeds, fails with a
// reason, is slow or hangs, and after how long; the answer then runs on the dispatcher's
// worker, as a real SDK's callback would.
//
// How a new stand-in joins the family (the purchase store, the ad network, ...):
//   1. Declare the SDK's interface in src/platform/services/<Name>Sdk.h; its callbacks are
//      documented as arriving on a worker thread.
//   2. Derive the stand-in from the interface and from StandIn. Give it one ServiceCall
//      constant per asynchronous call (name and built-in delay) and a ServiceDescription
//      (its scenario name and those calls), and answer every call with Answer.
//   3. In Services.cpp add the description to the family's table (so the scenario file
//      may script it), and an accessor that makes the stand-in on first use.
// Game code then reaches it through Services, and hands every answer to the main thread.
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/services/ServiceDispatcher.h"
#include "platform/services/ServiceScenario.h"

namespace engine {

class StandIn {
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(const std::string& reason)>;

    virtual ~StandIn() = default;

protected:
    StandIn(const ServiceDescription& description, ServiceDispatcher& dispatcher, const ServiceScenario& scenario);

    // Any thread. Takes the call's next scripted outcome and posts success or failure with
    // its delay; a hang drops both.
    void Answer(const ServiceCall& call, Success success, Failure failure);
    // Any thread. The call's next outcome, for a stand-in whose answer is more than one
    // callback; a silent scenario gives a success after the call's own delay.
    ServiceOutcome Take(const ServiceCall& call);
    // Whether the scenario says anything about the call.
    bool Scripted(const ServiceCall& call) const;
    // Any thread: job runs on the dispatcher's worker after delay seconds.
    void Post(double delaySeconds, ServiceDispatcher::Job job);

private:
    const ServiceDescription& description_;
    ServiceDispatcher& dispatcher_;
    const ServiceScenario& scenario_;
    std::mutex mutex_;
    std::map<const ServiceCall*, size_t> taken_;  // outcomes used so far, per call
};

}  // namespace engine
