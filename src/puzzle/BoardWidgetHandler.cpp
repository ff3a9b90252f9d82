/*
 * Picks the tile picture of a board cell or a blocked cell from the current game mode, and writes
 * the index into a cell's label. Only triangle mode chooses by direction, having one picture for
 * up and one for down.
 */
#include "puzzle/BoardWidgetHandler.h"

#include <string>

#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "puzzle/GameMode.h"

namespace puzzle {

void BoardWidgetHandler::SetData(bool isUp, int /*index*/) {
    switch (GameMode::gameMode) {
        case GameType::TRIANGLE: sprite->SetSprite(isUp ? bg_block_in : bg_block_in_flip); break;
        case GameType::SQUARE: sprite->SetSprite(square_bg_block_in); break;
        case GameType::HEXA: sprite->SetSprite(hexa_bg_block_in); break;
    }
}

void HinderWidgetHandler::SetData(bool up) {
    // Stored in every mode, though only triangles change their picture by it.
    isUp = up;
    switch (GameMode::gameMode) {
        case GameType::TRIANGLE: sprite->SetSprite(up ? block_locked : block_locked_flip); break;
        case GameType::SQUARE: sprite->SetSprite(square_block_locked); break;
        case GameType::HEXA: sprite->SetSprite(hexa_block_locked); break;
    }
}

void SubBoardWidgetHandler::SetData(int index) {
    if (text) text->SetText(std::to_string(index));
}

}  // namespace puzzle
