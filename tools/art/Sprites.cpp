/*
 * Turns a recipe entry into a checked SpriteRequest, then into a picture, through one table from
 * kind names to painter functions. Parsing, painting and listing all read that table, so a kind
 * that parses has a painter and shows up in the list. The table is built on first use and does not
 * change afterwards. The request keeps its kind, so several names can share a painter that tells
 * them apart by it.
 */
#include "art/Sprites.h"

#include <map>
#include <stdexcept>

#include "art/SpritePainters.h"

namespace tools {
namespace {

const std::map<std::string, painters::Painter>& Painters() {
    using namespace painters;
    // The names are the kinds recipes use, so renaming one breaks the entries that ask for it. The
    // coin_pile and bundle names share a painter that reads the last digit of the kind:
    // "coin_pile_3" is tier 3 and gets 8 coins. A new name for either must therefore end in its
    // tier digit.
    static const std::map<std::string, Painter> table{
        {"coin", Coin}, {"star", Star}, {"star_empty", StarEmpty}, {"hint", Hint}, {"lock", Lock},
        {"piggy_bank", PiggyBank}, {"chest", Chest}, {"chest_open", ChestOpen}, {"finger", Finger},
        {"badge_new", BadgeNew}, {"ring", Ring}, {"needle", Needle}, {"light_rays", LightRays}, {"white", White},
        {"avatar", Avatar}, {"glow", Glow}, {"backdrop", Backdrop}, {"app_icon", AppIcon}, {"gift", Gift}, {"calendar", Calendar},
        {"quest", Quest}, {"video", Video}, {"no_ads", NoAds},
        {"gear", Gear}, {"home", Home}, {"restart", Restart}, {"share", Share}, {"back", Back},
        {"close", Close}, {"plus", Plus}, {"check", Check}, {"play", Play}, {"shop", Shop},
        {"packs", Packs}, {"team", Team}, {"leaderboard", Leaderboard},
        {"panel", Panel}, {"panel_inner", PanelInner}, {"button", Button}, {"pill", Pill},
        {"footer", Footer}, {"tab_selected", TabSelected}, {"bar_back", BarBack}, {"bar_fill", BarFill},
        {"cell_tile", CellTile}, {"cell_locked", CellLocked}, {"cell_blank", CellBlank},
        {"cell_mask", CellMask}, {"cell_shadow", CellShadow}, {"cell_slot", CellSlot},
        {"outline_0", Outline0}, {"outline_1", Outline1}, {"outline_2", Outline2},
        {"outline_3", Outline3}, {"outline_4", Outline4}, {"outline_5", Outline5},
        {"medal_gold", MedalGold}, {"medal_silver", MedalSilver}, {"medal_copper", MedalCopper},
        {"avatar_frame", AvatarFrame}, {"avatar_ring_gold", AvatarRingGold}, {"avatar_ring_silver", AvatarRingSilver},
        {"avatar_ring_copper", AvatarRingCopper}, {"flag", Flag}, {"flag_default", FlagDefault},
        {"logo", Logo}, {"splash_backdrop", SplashBackdrop}, {"header", Header},
        {"chest_body", ChestBodyOnly}, {"chest_lid", ChestLidOnly}, {"vip", VipCrown},
        {"row", Row}, {"row_frame", RowFrame}, {"ribbon", Ribbon},
        {"badge_dot", BadgeDot}, {"reward_tile", RewardTile}, {"chest_opening", ChestOpening},
        {"reward_coins", RewardCoins}, {"reward_hints", RewardHints},
        {"piggy_bank_ready", PiggyBankReady}, {"piggy_bank_full", PiggyBankFull}, {"piggy_bank_front", PiggyBankFront},
        {"coin_pile_1", CoinPile}, {"coin_pile_2", CoinPile}, {"coin_pile_3", CoinPile},
        {"coin_pile_4", CoinPile}, {"coin_pile_5", CoinPile}, {"coin_pile_6", CoinPile},
        {"bundle_1", Bundle}, {"bundle_2", Bundle}, {"bundle_3", Bundle},
        {"switch_on", SwitchOn}, {"switch_off", SwitchOff},
        {"shop_cell", ShopCell}, {"free_coins", FreeCoins}, {"remove_ads", RemoveAds},
    };
    return table;
}

Color NamedColor(const std::string& name) {
    static const std::map<std::string, Color> colors{
        {"orange", palette::Orange}, {"coral", palette::Coral}, {"teal", palette::Teal},
        {"green", palette::Green},   {"sky", palette::Sky},     {"lilac", palette::Lilac},
        {"gold", palette::Gold},     {"stone", palette::Stone}, {"cream", palette::Cream},
        {"pink", palette::Pink},     {"paper", palette::Paper}, {"sand", palette::Sand},
    };
    // The match is exact and case-sensitive: "teal" is found, "Teal" throws.
    const auto it = colors.find(name);
    if (it == colors.end()) throw std::runtime_error("field 'color' is '" + name + "', not a palette colour");
    return it->second;
}

}  // namespace

// The checks stop at the first bad field. An absent size or color keeps the struct's default, 128
// x 128 and orange, and fields not read here, such as "path", are ignored.
SpriteRequest ParseSpriteRequest(const nlohmann::json& entry) {
    if (!entry.is_object()) throw std::runtime_error("a sprite entry must be an object");
    SpriteRequest r;
    // contains() has to come first, because operator[] on a const json object is undefined for a
    // missing key.
    if (!entry.contains("kind") || !entry["kind"].is_string()) throw std::runtime_error("field 'kind' is missing");
    r.kind = entry["kind"].get<std::string>();
    // Refusing unknown kinds here means PaintSprite's lookup succeeds for a parsed request.
    if (!Painters().count(r.kind)) throw std::runtime_error("field 'kind' is '" + r.kind + "', which no painter draws");
    if (entry.contains("size")) {
        const auto& s = entry["size"];
        // The length is tested before the elements are touched. The integer test matters because
        // get<int>() would quietly cut 12.5 down to 12.
        if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer())
            throw std::runtime_error("field 'size' must be [width, height]");
        r.width = s[0].get<int>();
        r.height = s[1].get<int>();
        // Both limits are allowed: 4 and 2048 pass, 3 and 2049 throw.
        if (r.width < 4 || r.height < 4 || r.width > 2048 || r.height > 2048)
            throw std::runtime_error("field 'size' must be between 4 and 2048 pixels");
    }
    if (entry.contains("color")) r.color = NamedColor(entry["color"].get<std::string>());
    if (r.kind == "flag") {
        // A flag without a code gets an empty string here, which fails the length test below, so
        // the field is required for flags. Other kinds leave r.code empty even if the entry has
        // one.
        const auto code = entry.value("code", std::string());
        // Checks the form alone: "DE" passes, "de" and "DEU" throw, and no list of countries is
        // consulted.
        if (code.size() != 2 || code[0] < 'A' || code[0] > 'Z' || code[1] < 'A' || code[1] > 'Z')
            throw std::runtime_error("field 'code' must be a country code of two capital letters");
        r.code = code;
    }
    return r;
}

// For a request built by hand rather than parsed, at() throws std::out_of_range when the kind is
// unknown.
SpriteArt PaintSprite(const SpriteRequest& request) { return Painters().at(request.kind)(request); }

// The names come out in the map's sorted order, not in the order the table lists them.
std::vector<std::string> SpriteKinds() {
    std::vector<std::string> out;
    for (const auto& [name, painter] : Painters()) out.push_back(name);
    return out;
}

}  // namespace tools
