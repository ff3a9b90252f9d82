#pragma once
// Board cells: the tile under every piece cell, the locked tile of a blocked cell, and a
// debugging label with the cell index.
#include <memory>

#include "platform/Component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace puzzle {

using SpritePtr = std::shared_ptr<engine::Sprite>;

class BoardWidgetHandler : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BoardWidgetHandler";
    engine::SpriteRenderer* sprite = nullptr;
    engine::SpriteRenderer* sprite2 = nullptr;  // its bounds measure the board
    SpritePtr block_gray_flip, block_gray, bg_block_in_flip, bg_block_in, bg_block_out, bg_block_out_flip,
        square_bg_block_in, square_bg_block_out, hexa_bg_block_in, hexa_bg_block_out;

    void SetData(bool isUp, int index);
};

class HinderWidgetHandler : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "HinderWidgetHandler";
    bool isUp = false;
    engine::SpriteRenderer* sprite = nullptr;
    SpritePtr block_locked_flip, block_locked, square_block_locked, hexa_block_locked;

    void SetData(bool up);
};

class SubBoardWidgetHandler : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SubBoardWidgetHandler";
    engine::Text* text = nullptr;
    void SetData(int index);
};

}  // namespace puzzle
