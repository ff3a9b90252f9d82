/*
 * Turns one JSON recipe entry into a finished image, checking each field before a painter uses it.
 * A sprite entry leaves at once through the sprite parser; a picture entry goes on through theme,
 * seed and size.
 */
#include "art/ArtRecipe.h"

#include <stdexcept>

#include "art/Pictures.h"

namespace tools {

SpriteArt RenderArtEntry(const nlohmann::json& entry) {
    if (!entry.is_object()) throw std::runtime_error("an art entry must be an object");
    // An entry with both "kind" and "theme" is painted as a sprite.
    if (entry.contains("kind")) return PaintSprite(ParseSpriteRequest(entry));
    if (!entry.contains("theme") || !entry["theme"].is_string())
        throw std::runtime_error("an art entry needs 'kind' (a sprite) or 'theme' (a picture)");
    const std::string theme = entry["theme"].get<std::string>();
    if (!HasTheme(theme)) throw std::runtime_error("field 'theme' is '" + theme + "', which no painter draws");
    // The sign is checked before the unsigned read below, where -1 would wrap to a huge seed.
    if (!entry.contains("seed") || !entry["seed"].is_number_integer() || entry["seed"].get<std::int64_t>() < 0)
        throw std::runtime_error("field 'seed' must be a whole number of zero or more");
    const auto seed = entry["seed"].get<std::uint64_t>();
    // A thumbnail ignores "aspect", even a malformed one.
    if (entry.value("thumbnail", false)) return {RenderThumbnail(theme, seed), nullptr};
    if (!entry.contains("aspect")) return {RenderPicture(theme, seed), nullptr};
    if (!entry["aspect"].is_number()) throw std::runtime_error("field 'aspect' must be a number");
    const PictureSize size = SizeForAspect(entry["aspect"].get<double>());
    return {RenderPicture(theme, seed, size.width, size.height), nullptr};
}

}  // namespace tools
