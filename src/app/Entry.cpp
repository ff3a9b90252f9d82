// The game's entry: parse the command line, then hand over to the app.
#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/Device.h"

// Statuses: 0 after help or version text on stdout, 2 with the message on stderr when the
// arguments are wrong, otherwise whatever app::Run returns. None of the first three cases starts
// the game.
int main(int argc, char** argv) {
    // Leaves out argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    switch (parsed.action) {
        case app::ParseResult::Help:
            std::fputs(app::HelpText().c_str(), stdout);
            return 0;
        case app::ParseResult::Version:
            std::printf("tilewright %s\n", engine::Device::ApplicationVersion().c_str());
            return 0;
        case app::ParseResult::Error:
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return 2;
        case app::ParseResult::Run:
            break;
    }
    return app::Run(parsed.options);
}
