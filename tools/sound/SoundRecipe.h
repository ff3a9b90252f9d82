#pragma once
// SoundRecipe: one entry of the sound recipes (an effect or the music) to WAV bytes.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tools {

std::vector<std::uint8_t> RenderRecipeToWav(const nlohmann::json& recipe);

}  // namespace tools
