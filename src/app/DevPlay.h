#pragma once
// The puzzle on a bare scene, a developer's tool beside the game's screens:
// --play-level PACK/LEVEL opens that level and stays on it after the clear (with --next
// it goes on to the next level). With --autoplay the bot plays that one level (the first
// level without --play-level), prints "cleared PACK/LEVEL in N moves" and ends the run.
#include "app/CommandLine.h"

namespace app {

inline constexpr const char* kFirstLevel = "Pack01/Level01";

// False (logged) when the level cannot be shown.
bool StartDevPlay(const Options& options);
// The exit status the dev play asks for: 0, or 1 when the bot failed.
int DevPlayExitCode();

}  // namespace app
