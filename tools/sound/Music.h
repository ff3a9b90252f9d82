#pragma once
// Music: a seamless loop from a music recipe: a chord progression, one voice template
// per part (pad, bass, arp, lead) and a seed for the melody.
//   {"type": "music", "tempo": 96, "bars": 16, "key": 53, "seed": 7, "peak": 0.8,
//    "progression": [[0, 4, 7], ...], "pad": {voice}, "bass": {voice}, "arp": {voice},
//    "lead": {voice}, "reverb": {...}}
// Notes that ring past the loop's end continue at its start, and the reverb runs round
// the loop, so playing the buffer on repeat has no seam.
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tools {

std::vector<float> RenderMusic(const nlohmann::json& recipe);

}  // namespace tools
