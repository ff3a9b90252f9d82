#pragma once
// Boots the engine and the game and runs the frame loop (windowed or headless).
#include "app/CommandLine.h"

namespace app {

int Run(const Options& options);

}  // namespace app
