#pragma once
// A bare puzzle scene for development: a camera, the controller with its board and tray
// anchors, a curtain and a carrier object, a coin counter at the top, and R (restart)
// and H (hint) keys. It plays one level from start to finish before any game screen is
// involved.
#include <cstdint>
#include <string>

#include "framework/GActionExtension.h"
#include "platform/Math.h"

namespace puzzle {

class PuzzleCtrl;

// "PACK/LEVEL" with asset names, e.g. "Pack01/Level03". Everything hangs under one
// root object (the controller's transform root). Null (logged) when the level does not load.
PuzzleCtrl* BuildPuzzleDevScene(const std::string& packAndLevel);

// Grants coins with flying icons from a screen point (pixels, origin bottom left) to the
// coin counter shown last; without a counter they are added at once. complete runs when
// the last icon has landed.
void GrantDevCoins(int32_t amount, engine::Vector2 screenPoint, Action complete = {});

}  // namespace puzzle
