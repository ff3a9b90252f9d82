/*
 * Scans the list in order for a flag's name, so the first of two duplicates wins.
 */
#include "puzzle/FlagDefinition.h"

#include "platform/Sprite.h"

namespace puzzle {

std::shared_ptr<engine::Sprite> FlagDefinition::GetFlag(std::string_view countryCode) const {
    if (countryCode.empty()) return DefaultFlag;
    for (auto& flag : FlagList)
        if (flag && flag->Name() == countryCode) return flag;
    // Null if DefaultFlag was never set.
    return DefaultFlag;
}

}  // namespace puzzle
