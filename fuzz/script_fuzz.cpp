// Seeds: @fuzz/seeds/script/*
// Dictionary: json.dict
// A script for the scripted player (--script): refused with one line, or every step
// checked and describable.
#include "FuzzTarget.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    auto script = app::Script::Parse(fuzz::Bytes(data, size), error);
    if (!script) {
        if (error.empty()) fuzz::Broken("a refused script gave no reason");
        return 0;
    }
    for (const app::ScriptStep& step : script->Steps()) step.Describe();
    return 0;
}
