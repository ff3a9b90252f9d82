#pragma once
// Flag pictures for the leaderboard rows, each named by its country code.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace puzzle {

class FlagDefinition {
public:
    std::vector<std::shared_ptr<engine::Sprite>> FlagList;
    std::shared_ptr<engine::Sprite> DefaultFlag;

    // The picture named exactly countryCode (case matters); DefaultFlag otherwise.
    std::shared_ptr<engine::Sprite> GetFlag(std::string_view countryCode) const;
};

}  // namespace puzzle
