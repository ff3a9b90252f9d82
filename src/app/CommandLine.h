#pragma once
// The game's command line. Parse never exits: it says what to do and, for a bad flag,
// the one line to print.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;  // headless: how many frames; -1 plays until quit
    bool fixedStep = false;
    std::string dataDir;
    std::string contentDir;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot;
    int screenshotEvery = 0;
    std::string screenshotDir;
    std::string playLevel;
    bool autoplay = false;
    std::string script;  // a scripted player's steps (JSON), checked before the game starts
    std::string scenarioFile;      // what the outside services' stand-ins do
    std::string remoteConfigFile;  // the remote configuration's server values
    std::string backend;           // the leaderboard service's address; "" keeps the preference
    bool stats = false;
};

struct ParseResult {
    enum Action { Run, Help, Version, Error } action = Run;
    Options options;
    std::string error;  // for Error: one line naming the flag
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
