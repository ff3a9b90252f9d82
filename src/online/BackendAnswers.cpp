/*
 * Turns the service's JSON answers into typed records, accepting a record whole or not at all.
 * Each public reader parses the body through ParseObject, then pulls fields through small checked
 * helpers that yield nothing on a bad value, and that nothing travels up to the caller. ReadError
 * is the exception: it falls back to an error built from the status.
 */
#include "online/BackendAnswers.h"

#include <cstdint>
#include <memory>

#include "online/InputRules.h"
#include "platform/Json.h"

namespace online {

namespace {

using engine::Json;

// Accepts bytes 0x21 to 0x7E, which is visible ASCII without the space. The session ticket is
// later placed in a request header, where a space or line break would spoil the value.
bool IsToken(std::string_view text, std::size_t maxLength) {
    if (text.empty() || text.size() > maxLength) return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    return true;
}

// Copies the text out, so the result does not depend on the parsed document staying alive.
std::optional<std::string> Text(Json value) {
    if (!value.IsString()) return std::nullopt;
    return std::string(value.AsString());
}

std::optional<PlayerProfile> ReadProfile(Json json) {
    if (!json.IsObject()) return std::nullopt;
    PlayerProfile profile;
    auto id = Text(json.Find("player_id"));
    auto name = Text(json.Find("display_name"));
    auto avatar = Text(json.Find("avatar_url"));
    if (!id || !IsToken(*id, kMaxPlayerIdLength) || !name || !avatar || !IsAvatarUrl(*avatar)) return std::nullopt;
    // An empty name is let through here. Any other must already be in normalised form, so one that
    // normalising would alter refuses the profile.
    if (!name->empty() && NormalizeDisplayName(*name) != *name) return std::nullopt;
    Json locations = json.Find("locations");
    // The list may be absent, but if present it must be an array within the limit, and one bad
    // code refuses the whole profile.
    if (locations.Exists() && (!locations.IsArray() || locations.Size() > kMaxLocations)) return std::nullopt;
    for (Json location : locations.Items()) {
        auto code = Text(location.Find("country_code"));
        if (!code || !IsCountryCode(*code)) return std::nullopt;
        profile.Locations.push_back({*code});
    }
    profile.PlayerId = std::move(*id);
    profile.DisplayName = std::move(*name);
    profile.AvatarUrl = std::move(*avatar);
    return profile;
}

// The range is checked in 64 bits before narrowing: 2147483648 is refused, where a bare cast to
// int would not keep the value.
std::optional<int> Whole(Json value, int64_t min) {
    if (!value.IsInt()) return std::nullopt;
    int64_t n = value.AsInt64();
    if (n < min || n > INT32_MAX) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<LeaderboardEntry> ReadEntry(Json json) {
    if (!json.IsObject()) return std::nullopt;
    auto position = Whole(json.Find("position"), 0);
    auto value = Whole(json.Find("value"), 0);
    auto profile = ReadProfile(json.Find("profile"));
    if (!position || !value || !profile) return std::nullopt;
    LeaderboardEntry entry;
    // The name and id are copied before the profile is moved into the entry; moving first would
    // leave them unspecified.
    entry.DisplayName = profile->DisplayName;
    entry.PlayerId = profile->PlayerId;
    entry.Position = *position;
    entry.StatValue = *value;
    entry.Profile = std::move(*profile);
    return entry;
}

// Callers hold the returned document in a local while they read values from it.
std::unique_ptr<engine::JsonDocument> ParseObject(std::string_view body) {
    auto doc = engine::JsonDocument::Parse(body);
    if (!doc || !doc->Root().IsObject()) return nullptr;
    return doc;
}

}  // namespace

std::optional<SignInResult> ReadSignIn(std::string_view body) {
    auto doc = ParseObject(body);
    if (!doc) return std::nullopt;
    Json root = doc->Root();
    auto id = Text(root.Find("player_id"));
    auto ticket = Text(root.Find("session_ticket"));
    Json created = root.Find("newly_created");
    if (!id || !IsToken(*id, kMaxPlayerIdLength) || !ticket || !IsToken(*ticket, kMaxTicketLength) || !created.IsBool())
        return std::nullopt;
    SignInResult result{*id, *ticket, created.AsBool(), {}};
    // The profile is optional and stays empty when absent, but one that is present must be valid
    // and belong to the player signing in.
    if (Json profile = root.Find("profile"); profile.Exists()) {
        auto read = ReadProfile(profile);
        if (!read || read->PlayerId != result.PlayerId) return std::nullopt;
        result.Profile = std::move(*read);
    }
    return result;
}

std::optional<std::vector<LeaderboardEntry>> ReadLeaderboard(std::string_view body, std::size_t maxEntries) {
    auto doc = ParseObject(body);
    if (!doc) return std::nullopt;
    Json entries = doc->Root().Find("entries");
    // The size is checked before the reserve, so the answer cannot make the list allocate for more
    // than maxEntries.
    if (!entries.IsArray() || entries.Size() > maxEntries) return std::nullopt;
    std::vector<LeaderboardEntry> list;
    list.reserve(entries.Size());
    for (Json json : entries.Items()) {
        auto entry = ReadEntry(json);
        // Gaps are allowed but repeats are not: positions 3, 7 pass, while 3, 3 refuse the whole
        // page.
        if (!entry || (!list.empty() && entry->Position <= list.back().Position)) return std::nullopt;
        list.push_back(std::move(*entry));
    }
    return list;
}

// Unlike in a profile, an empty name gets no exemption from the normalising check.
std::optional<std::string> ReadDisplayName(std::string_view body) {
    auto doc = ParseObject(body);
    if (!doc) return std::nullopt;
    auto name = Text(doc->Root().Find("display_name"));
    if (!name || NormalizeDisplayName(*name) != *name) return std::nullopt;
    return name;
}

// The fallback is built first and returned on any doubt: status 503 gives "http_503". An overlong
// message is replaced by it rather than cut.
BackendError ReadError(int status, std::string_view body) {
    BackendError error{"http_" + std::to_string(status), "the service answered " + std::to_string(status)};
    auto doc = ParseObject(body);
    if (!doc) return error;
    auto code = Text(doc->Root().Find("code"));
    auto message = Text(doc->Root().Find("message"));
    if (!code || !IsToken(*code, 64) || !message || message->size() > kMaxErrorTextLength) return error;
    return {*code, *message};
}

}  // namespace online
