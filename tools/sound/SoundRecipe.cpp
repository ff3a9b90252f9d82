/*
 * Renders a recipe of type "music" as a loop and any other as a sound effect, then encodes it as
 * WAV.
 */
#include "sound/SoundRecipe.h"

#include <nlohmann/json.hpp>

#include "sound/Music.h"
#include "sound/Synth.h"
#include "sound/Wav.h"

namespace tools {

std::vector<std::uint8_t> RenderRecipeToWav(const nlohmann::json& recipe) {
    const bool music = recipe.value("type", "") == "music";
    return EncodeWav(music ? RenderMusic(recipe) : RenderSound(recipe), kSampleRate);
}

}  // namespace tools
