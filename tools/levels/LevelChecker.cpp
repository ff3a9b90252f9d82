/*
 * Checks levels against the game's own rules and some authoring rules, adding one line per broken
 * rule to the caller's list. The shipped content is walked from the catalogue to its packs to
 * their levels, and each level that loads goes through CheckLevel. There the data rules run first,
 * and the tray search runs if they found nothing. That search sets the game's global mode and
 * board coordinate and leaves them set, so checks must not run in parallel or beside code that
 * relies on those globals.
 */
#include "levels/LevelChecker.h"

#include <algorithm>
#include <set>

#include "platform/Json.h"
#include "platform/Resources.h"
#include "puzzle/CheckVaildInitPosition.h"
#include "puzzle/Coordinate.h"
#include "puzzle/GridShape.h"
#include "puzzle/LevelDefinition.h"
#include "puzzle/PackageDefinition.h"

namespace tools {

using engine::Vector2Int;

namespace {

// Flood fill from the first cell; rest holds the cells not reached yet. The piece must have at
// least one cell. Cells are row by row indices: at width 5, cell 7 is column 2, row 1.
bool PieceConnected(const std::vector<int>& cells, int width) {
    std::set<int> rest(cells.begin() + 1, cells.end());
    std::vector<int> stack{cells.front()};
    std::vector<Vector2Int> nb;
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        puzzle::GridShape::HexaNeighbours({c % width, c / width}, nb);
        for (Vector2Int n : nb) {
            // Without this test a neighbour past the edge would wrap into another row: at width 5,
            // column -1 of row 1 gives index 4, the last cell of row 0.
            if (n.x < 0 || n.x >= width) continue;
            if (auto it = rest.find(n.x + n.y * width); it != rest.end()) {
                // Pushed before the erase, which invalidates the iterator. Taking the cell out of
                // rest keeps it from being visited twice, so the loop ends.
                stack.push_back(*it);
                rest.erase(it);
            }
        }
    }
    return rest.empty();
}

bool FitsTray(const puzzle::LevelDefinition& level) {
    puzzle::GameMode::gameMode = puzzle::GameType::HEXA;
    // Replaces the shared coordinate object, so pointers into the old one must not be kept. The
    // board size has to be set on the new one before the tester runs.
    puzzle::BlocksCoordinate::coordinate() = std::make_unique<puzzle::BlockHexaCoordinate>();
    auto* board = puzzle::BlocksCoordinate::coordinate()->coordinate();
    board->set_width(level.Width);
    board->set_height(level.Height);
    std::vector<std::vector<int>> pieces;
    for (auto& piece : level.Levels) pieces.push_back(piece.Array);
    puzzle::CheckVaildInitPosition tester;
    return tester.ChooseTrayGrid(pieces, level.Index);
}

}  // namespace

void CheckLevel(const puzzle::LevelDefinition& level, const std::string& path, std::vector<std::string>& problems) {
    // The list may already hold problems of other levels, so the count on entry shows whether this
    // one added any.
    size_t before = problems.size();
    auto fail = [&](const std::string& rule) { problems.push_back(path + ": " + rule); };
    // What the game itself refuses a level for comes first; the rest are authoring rules.
    std::vector<std::string> unplayable = level.PlayabilityProblems();
    for (const std::string& p : unplayable) fail(p);
    // An unplayable level stops here, as the rules below work on its cells and width.
    if (!unplayable.empty()) return;
    if (level.Blockcount != static_cast<int>(level.Levels.size()))
        fail("Blockcount " + std::to_string(level.Blockcount) + " differs from the " + std::to_string(level.Levels.size()) + " pieces");
    // Sorts a copy, because FitsTray needs the level's own order. Sorted, entry i should be i: {2,
    // 0, 1} passes, while {0, 2, 2} fails at i = 1. The break reports the fault once.
    std::vector<int> order = level.Index;
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size() || i < level.Levels.size(); ++i)
        if (i >= order.size() || order[i] != static_cast<int>(i)) {
            fail("Index does not hold every piece number exactly once");
            break;
        }
    for (size_t i = 0; i < level.Levels.size(); ++i)
        if (!PieceConnected(level.Levels[i].Array, level.Width)) fail("piece " + std::to_string(i) + " is not connected");
    // The tray search runs last and is skipped once this level has a problem, so a broken level
    // does not also get a misleading tray message.
    if (problems.size() == before && !FitsTray(level)) fail("the pieces fit none of the tray grids");
}

void CheckShippedContent(std::vector<std::string>& problems) {
    auto catalogue = engine::Resources::LoadJson("Game/Catalogue");
    if (!catalogue) {
        problems.push_back("Game/Catalogue: missing or unreadable");
        return;
    }
    engine::Json packs = catalogue->Root().Find("Packages");
    if (packs.Size() < 10) problems.push_back("Game/Catalogue: fewer than 10 packs");
    for (size_t p = 0; p < packs.Size(); ++p) {
        std::string asset(packs.At(p).Find("m_PackageDefinition").AsString());
        auto pack = puzzle::PackageDefinition::Load(asset);
        std::string packPath = "Game/Packages/" + asset;
        if (!pack) {
            problems.push_back(packPath + ": does not load");
            continue;
        }
        // Goes by position in the catalogue: the first pack must have 10 levels, the others 25.
        size_t expected = p == 0 ? 10 : 25;
        if (pack->Levels.size() != expected)
            problems.push_back(packPath + ": has " + std::to_string(pack->Levels.size()) + " levels, not " + std::to_string(expected));
        // Starts empty for each pack, so two packs may both have a Level01.
        std::set<std::string> names;
        for (size_t i = 0; i < pack->Levels.size(); ++i) {
            std::string levelPath = "Game/Levels/" + asset + "/" + pack->levelNames[i];
            if (!names.insert(pack->levelNames[i]).second) problems.push_back(packPath + ": level " + pack->levelNames[i] + " twice");
            std::string error;
            // Loads the level by itself to learn why it fails; the rules are then checked on the
            // copy the pack holds.
            if (!puzzle::LevelDefinition::Load(levelPath, &error)) problems.push_back(levelPath + ": " + error);
            else CheckLevel(*pack->Levels[i], levelPath, problems);
        }
    }
}

}  // namespace tools
