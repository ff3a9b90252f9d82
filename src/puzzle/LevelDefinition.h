#pragma once
// A level: a picture cut into pieces along the board grid. Read-only content, loaded
// from "Game/Levels/<pack asset>/<level asset>"; the player's progress lives in the save
// store under keys made from the level's Key.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Json;
}

namespace puzzle {

// "{0}" in format replaced by value.
std::string FormatKey(std::string_view format, std::string_view value);

class LevelDefinition {
public:
    struct IntArray {
        std::vector<int> Array;
        int Item(int index) const { return Array[static_cast<size_t>(index)]; }
    };

    std::string Key;
    int RandomSeed = 0;
    int Width = 0;
    int Height = 0;
    int Blockcount = 0;
    std::vector<IntArray> Levels;
    std::vector<int> Index;
    std::vector<int> Hinder;  // empty when the asset has none

    const std::string& name() const { return name_; }  // the asset's own name

    const std::string& ClearCountKey() const;
    int ClearCount() const;
    bool IsClear() const { return ClearCount() > 0; }

    // What a level must keep to be played at all: a piece list, Blockcount between 1 and
    // the number of pieces, no piece without cells, no cell in two pieces or blocked. The
    // loader refuses a level that breaks one, and the level checker holds shipped levels
    // to the same rules. Each problem names its field ("field Blockcount: ..."); none
    // for a playable level.
    std::vector<std::string> PlayabilityProblems() const;

    // Null, with the reason in error ("field Levels[2].Array[0]: cell 63 outside the grid
    // of 63 cells"): a field that is missing or of the wrong type, a grid larger than a
    // board can be, a cell outside the grid, or the first broken playability rule.
    static std::shared_ptr<LevelDefinition> FromJson(const engine::Json& root, std::string name, std::string* error);
    // Loads (once) and caches by path; a bad asset is logged with its path and loads as
    // null, its reason in error when asked.
    static std::shared_ptr<const LevelDefinition> Load(const std::string& path, std::string* error = nullptr);

private:
    std::string name_;
    mutable std::string m_ClearCountKey;
};

}  // namespace puzzle
