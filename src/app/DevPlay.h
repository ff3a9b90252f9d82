#pragma once
// --play-level PACK/LEVEL [--autoplay]: one level on the bare puzzle scene, optionally
// played by the bot, which prints "cleared PACK/LEVEL in N moves" and ends the run.
#include "app/CommandLine.h"

namespace app {

// False (logged) when the level cannot be shown.
bool StartDevPlay(const Options& options);
// The exit status the dev play asks for: 0, or 1 when the bot failed.
int DevPlayExitCode();

}  // namespace app
