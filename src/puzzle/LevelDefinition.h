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

    // Null, with the reason in error ("field Levels[2].Array[0]: cell 63 outside the 9 × 7 grid").
    static std::shared_ptr<LevelDefinition> FromJson(const engine::Json& root, std::string name, std::string* error);
    // Loads (once) and caches by path; a bad asset is logged with its path and loads as null.
    static std::shared_ptr<const LevelDefinition> Load(const std::string& path);

private:
    std::string name_;
    mutable std::string m_ClearCountKey;
};

}  // namespace puzzle
