#pragma once
// Opening a level on the game screen straight from the command line, and the bot that
// plays the level shown. Without --play-level the first level opens; --play-level
// PACK/LEVEL opens that one. With --autoplay the bot plays it, prints
// "cleared PACK/LEVEL in N moves" (or "failed PACK/LEVEL after N moves") and ends the run.
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "puzzle/GameData.h"

namespace app {

inline constexpr const char* kFirstLevel = "Pack01/Level01";

// False (logged) when the level cannot be shown; the bot then says "failed".
bool StartDevPlay(const Options& options);
// The run's exit status once its frames are over: runStatus, or 1 when the bot failed or
// had no verdict yet (it then says "failed ... ran out of frames").
int FinishDevPlay(int runStatus);
// "PACK/LEVEL" (asset names) as its place in the pack catalogue; false when it has none.
bool FindLevel(const std::string& label, puzzle::GameData& out);

// Lets the bot clear the level on the game screen shown now; it prints what happened and
// then calls done with whether it cleared. False when no level is being played.
bool SolveShownLevel(std::function<void(bool cleared)> done = {});

}  // namespace app
