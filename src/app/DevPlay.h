#pragma once
// The puzzle on its bare scene, until the game's screens exist. Without --play-level the
// first level opens and each cleared level leads to the next; --play-level PACK/LEVEL
// opens that level and stays on it after the clear (with --next it goes on as well).
// With --autoplay the bot plays that one level, prints "cleared PACK/LEVEL in N moves"
// and ends the run.
#include "app/CommandLine.h"

namespace app {

inline constexpr const char* kFirstLevel = "Pack01/Level01";

// False (logged) when the level cannot be shown; the bot then says "failed".
bool StartDevPlay(const Options& options);
// The run's exit status once its frames are over: runStatus, or 1 when the bot failed or
// had no verdict yet (it then says "failed ... ran out of frames").
int FinishDevPlay(int runStatus);

}  // namespace app
