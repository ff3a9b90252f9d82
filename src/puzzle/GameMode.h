#pragma once
// The grid shape in force. The game screen switches to hexagons at every level start;
// triangles are the start-up default.
namespace puzzle {

enum class GameType { TRIANGLE = 0, SQUARE = 1, HEXA = 2 };

struct GameMode {
    static inline GameType gameMode = GameType::TRIANGLE;
    static inline bool isDaily = false;
};

}  // namespace puzzle
