// Seeds: @fuzz/seeds/scenario/*
// Dictionary: json.dict
// A scenario for the outside services' stand-ins (--scenario): refused with the place
// named, or every call's outcomes readable.
#include "FuzzTarget.h"
#include "platform/services/ServiceScenario.h"
#include "platform/services/Services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    auto scenario = engine::ServiceScenario::Parse(fuzz::Bytes(data, size), engine::Services::Family(), &error);
    if (!scenario) {
        if (error.empty()) fuzz::Broken("a refused scenario gave no reason");
        return 0;
    }
    for (const engine::ServiceDescription& service : engine::Services::Family())
        for (const engine::ServiceCall& call : service.calls)
            for (const engine::ServiceOutcome& outcome : scenario->Script(service.name, call.name))
                if (!(outcome.delay >= 0)) fuzz::Broken("an outcome with a negative delay");
    return 0;
}
