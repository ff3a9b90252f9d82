// Seeds: @fuzz/seeds/command_line/*
// The command line, arguments split at zero bytes: a run never starts with sizes or
// counts the game cannot take.
#include "FuzzTarget.h"
#include "app/CommandLine.h"
#include "platform/RenderBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (char c : fuzz::Bytes(data, size)) {
        if (c == '\0') args.emplace_back();
        else args.back() += c;
    }
    app::ParseResult r = app::ParseCommandLine(args);
    if (r.action == app::ParseResult::Error && r.error.empty()) fuzz::Broken("a refused command line gave no reason");
    if (r.action != app::ParseResult::Run) return 0;
    const app::Options& o = r.options;
    auto side = [](int v) { return v >= 64 && v <= engine::RenderBackend::kMaxSize; };
    if (!side(o.windowWidth) || !side(o.windowHeight)) fuzz::Broken("a window size the renderer cannot take");
    if (o.frames == 0 || o.frames < -1 || o.screenshotEvery < 0) fuzz::Broken("a frame count out of range");
    return 0;
}
