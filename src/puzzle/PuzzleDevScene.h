#pragma once
// A bare puzzle scene for development: a camera, the controller with its board and tray
// anchors, a curtain and a carrier object, and R (restart) and H (hint) keys. It plays
// one level from start to finish before any game screen is involved.
#include <string>

namespace puzzle {

class PuzzleCtrl;

// "PACK/LEVEL" with asset names, e.g. "Pack01/Level03". Everything hangs under one
// root object (the controller's transform root). Null (logged) when the level does not load.
PuzzleCtrl* BuildPuzzleDevScene(const std::string& packAndLevel);

}  // namespace puzzle
