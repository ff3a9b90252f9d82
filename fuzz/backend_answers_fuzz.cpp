// Seeds: @fuzz/seeds/backend_answers/*
// Dictionary: json.dict
// The leaderboard service's answers as the client reads them: a sign-in, a board page, a
// stored name and an error. Whatever comes back, what is taken keeps the contract the
// screens rely on.
#include "FuzzTarget.h"
#include "online/BackendAnswers.h"

namespace {
void CheckProfile(const online::PlayerProfile& profile) {
    if (profile.Locations.size() > online::kMaxLocations) fuzz::Broken("too many locations taken");
    for (const online::PlayerLocation& location : profile.Locations)
        if (location.CountryCode.size() != 2) fuzz::Broken("a country code that is not two letters");
    if (!profile.AvatarUrl.empty() && profile.AvatarUrl.rfind("https://", 0) != 0) fuzz::Broken("an avatar address that is not https");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view body = fuzz::Bytes(data, size);
    if (auto signIn = online::ReadSignIn(body)) {
        if (signIn->PlayerId.empty() || signIn->PlayerId.size() > online::kMaxPlayerIdLength) fuzz::Broken("a player id out of bounds");
        if (signIn->SessionTicket.size() > online::kMaxTicketLength) fuzz::Broken("a ticket out of bounds");
        CheckProfile(signIn->Profile);
    }
    if (auto entries = online::ReadLeaderboard(body, 10)) {
        if (entries->size() > 10) fuzz::Broken("more entries than asked for");
        int last = -1;
        for (const online::LeaderboardEntry& entry : *entries) {
            if (entry.Position <= last) fuzz::Broken("positions that do not rise");
            last = entry.Position;
            CheckProfile(entry.Profile);
        }
    }
    online::ReadDisplayName(body);
    online::BackendError error = online::ReadError(400, body);
    if (error.code.empty()) fuzz::Broken("an error without a code");
    if (error.message.size() > online::kMaxErrorTextLength) fuzz::Broken("an error text out of bounds");
    return 0;
}
