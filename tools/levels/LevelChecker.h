#pragma once
// The shipped-content check: every level of every pack in the catalogue loads with the
// game's own loader, keeps the rules the game refuses a level for (the loader's own
// check: cells in the grid, no cell twice, no piece on a blocked cell, no empty piece,
// a sensible Blockcount), the authoring invariants on top (connected pieces, Blockcount
// and Index consistent) and its pieces fit one of the tray grids under the game's own
// tray layout. Packs: the first has
// 10 levels and every other exactly 25, with no level twice.
#include <string>
#include <vector>

namespace puzzle {
class LevelDefinition;
}

namespace tools {

// Each problem: "<asset path>: <broken rule>".
void CheckLevel(const puzzle::LevelDefinition& level, const std::string& path, std::vector<std::string>& problems);
// Reads the catalogue and every pack and level through the engine's resources.
void CheckShippedContent(std::vector<std::string>& problems);

}  // namespace tools
