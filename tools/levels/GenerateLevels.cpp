// tw_levelgen RECIPE CONTENT_DIR: writes the levels, packs, catalogue and picture list of
// every pack in the recipe into the content folder.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "levels/LevelGenerator.h"
#include "puzzle/BlockCoordinate.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Spreads a [first, last] range evenly over a pack's levels, rounding halves away from zero. [3,
// 5] over five levels gives 3, 4, 4, 5, 5. The range may also fall: [5, 3] gives 5, 4, 4, 3, 3.
int Ramp(const json& range, int i, int count) {
    int lo = range[0], hi = range[1];
    // A single level takes the start of the range; the formula below would divide by zero.
    if (count <= 1) return lo;
    return lo + static_cast<int>(std::lround(static_cast<double>(hi - lo) * i / (count - 1)));
}

// Two-digit padding keeps names in number order when sorted as text, Level02 before Level10, up to
// 99.
std::string Name(const char* prefix, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
    return buf;
}

// Width over height of the board's cells in the plane, for the picture's aspect.
double BoardAspect(const tools::GeneratedLevel& level) {
    puzzle::HexaCoordinate hex(level.width, level.height, 1);
    // The bounds start inside out, so the first cell replaces all four.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (auto& piece : level.pieces)
        for (int c : piece) {
            engine::Vector3 p = hex.PuzzleToWorld(hex.IndexToPuzzle(c));
            // p is a cell's centre, so the bounds grow by half a hexagon: 0.5 across, corner to
            // corner, and 0.433 (a quarter of the square root of 3) up and down. A lone cell gives
            // 1 / 0.866, about 1.155.
            minX = std::min(minX, static_cast<double>(p.x) - 0.5);
            maxX = std::max(maxX, static_cast<double>(p.x) + 0.5);
            minY = std::min(minY, static_cast<double>(p.y) - 0.433);
            maxY = std::max(maxY, static_cast<double>(p.y) + 0.433);
        }
    return (maxX - minX) / (maxY - minY);
}

// Creates absent folders and replaces an existing file. The json type keeps its keys sorted, so
// equal data gives equal text.
void Write(const fs::path& path, const json& j) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << j.dump(1) << '\n';
}

// Mixes in one byte at a time, wrapping at 64 bits. Unlike std::hash, the result does not depend
// on the standard library, so seeds are the same everywhere; changing a constant would give the
// levels and pictures new seeds.
uint64_t Hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

// Returns 2 for wrong arguments, 1 for an unreadable recipe or when some level could not be cut,
// and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tw_levelgen RECIPE.json CONTENT_DIR\n");
        return 2;
    }
    json recipe;
    try {
        // A file that cannot be opened ends up in the catch too, since parsing an empty stream
        // throws.
        recipe = json::parse(std::ifstream(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tw_levelgen: %s: %s\n", argv[1], e.what());
        return 1;
    }
    fs::path content = argv[2];
    json catalogue = json::array();
    json pictures = json::array();
    int failures = 0;
    for (const json& pack : recipe["packs"]) {
        std::string asset = pack["asset"];
        int count = pack["levels"];
        json levelNames = json::array();
        for (int i = 0; i < count; ++i) {
            std::string levelName = Name("Level", i + 1);
            tools::LevelParams p;
            p.width = Ramp(pack["width"], i, count);
            p.height = Ramp(pack["height"], i, count);
            p.pieces = Ramp(pack["pieces"], i, count);
            // The piece size limits stay the same for the whole pack, while the values passed
            // through Ramp change from level to level.
            p.minSize = pack["size"][0];
            p.maxSize = pack["size"][1];
            p.hinder = Ramp(pack["hinder"], i, count);
            const json& outlines = pack["outlines"];
            // Outlines are dealt in turn: with three of them, the fourth level gets the first
            // again.
            p.outline = tools::OutlineFromName(outlines[static_cast<size_t>(i) % outlines.size()]);
            // The seed comes from the names alone, so adding or reordering packs leaves it as it
            // was, while renaming the asset changes it.
            p.seed = Hash(asset + "/" + levelName);
            tools::GeneratedLevel level;
            if (!tools::GenerateLevel(p, level)) {
                std::fprintf(stderr, "tw_levelgen: %s/%s: no cut fits (%dx%d, %d pieces)\n", asset.c_str(), levelName.c_str(), p.width, p.height, p.pieces);
                // The run goes on without this level, which gets no file, pack entry or picture.
                // Later levels keep their numbers, so a failed Level04 leaves a gap between
                // Level03 and Level05.
                ++failures;
                continue;
            }
            json levels = json::array();
            for (auto& piece : level.pieces) levels.push_back({{"Array", piece}});
            // The key's number is not padded: Level07 of a pack with id X has the key "X_7".
            json j = {{"Key", pack["id"].get<std::string>() + "_" + std::to_string(i + 1)},
                      {"RandomSeed", level.randomSeed},
                      {"Width", level.width},
                      {"Height", level.height},
                      {"Blockcount", level.pieces.size()},
                      {"Levels", levels},
                      {"Index", level.index}};
            if (!level.hinder.empty()) j["Hinder"] = level.hinder;
            Write(content / "Game/Levels" / asset / (levelName + ".json"), j);
            levelNames.push_back(levelName);
            // The picture uses the low 32 bits of the level's seed, and its aspect is rounded to
            // three decimals.
            pictures.push_back({{"path", "Game/Images/" + asset + "/" + levelName},
                                {"theme", pack["theme"]},
                                {"seed", p.seed & 0xffffffffu},
                                {"aspect", std::round(BoardAspect(level) * 1000) / 1000}});
        }
        // Written after the loop, so it lists just the levels that were cut.
        Write(content / "Game/Packages" / (asset + ".json"), {{"Id", pack["id"]}, {"Levels", levelNames}});
        catalogue.push_back({{"m_Type", pack["type"]},
                             {"m_Name", pack["name"]},
                             {"m_Star", pack["star"]},
                             {"m_Coin", pack["coin"]},
                             {"m_IsNew", pack["isNew"]},
                             {"m_Thumbnail", "Game/Thumbnails/" + asset},
                             {"m_PackageDefinition", asset}});
        // The path must equal the m_Thumbnail set above. The seed hashes the asset name alone, and
        // the aspect is square.
        pictures.push_back({{"path", "Game/Thumbnails/" + asset}, {"theme", pack["theme"]}, {"seed", Hash(asset) & 0xffffffffu}, {"aspect", 1.0}});
    }
    Write(content / "Game/Catalogue.json", {{"Packages", catalogue}});
    Write(content / "Game/Pictures.json", {{"Pictures", pictures}});
    return failures == 0 ? 0 : 1;
}
