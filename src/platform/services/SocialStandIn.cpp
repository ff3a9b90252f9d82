/*
 * Plays a social login and its profile requests inside the process. The scripted outcome and the
 * token are settled on the calling thread, but the login state changes only when the posted job
 * runs on the worker, just before the caller's answer. The mutex covers that state because the
 * main thread reads it meanwhile. A graph request checks the state when it is made, so one sent
 * before the login's answer has run is told "not logged in".
 */
#include "platform/services/SocialStandIn.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace engine {

namespace {

// Emits a character per six bits and no "=" padding. "M" is 01001101: the first six bits give 19,
// "T"; the remaining 01 is filled up to 010000, 16, "Q"; the result is "TQ".
std::string Base64Url(std::string_view data) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    uint32_t bits = 0;
    int count = 0;
    // Read as unsigned: a negative char would be sign-extended and overwrite the bits still
    // waiting. At most 12 bits wait at once, so older ones may fall off the top of the 32.
    for (unsigned char c : data) {
        bits = (bits << 8) | c;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out.push_back(kAlphabet[(bits >> count) & 0x3F]);
        }
    }
    if (count > 0) out.push_back(kAlphabet[(bits << (6 - count)) & 0x3F]);
    return out;
}

// Returns the raw digest bytes, not hex. The explicit length matters, as a digest may contain zero
// bytes.
std::string HmacSha256(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

int64_t UnixSeconds(DateTime time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace

SocialStandIn::SocialStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario)
    : StandIn(kDescription, dispatcher, scenario), userId_("standin-" + Device::DeviceUniqueIdentifier()) {
    if (const char* secret = std::getenv(kSecretVariable)) secret_ = secret;
}

// The signature covers the prefix and the encoded payload, not the bare JSON, so a verifier must
// hash the text exactly as received.
std::string SocialStandIn::SignToken(const std::string& userId, int64_t expiresAt, const std::string& secret) {
    JsonWriter payload;
    payload.BeginObject().Key("uid").String(userId).Key("exp").Int(expiresAt).EndObject();
    std::string signedPart = "tw1." + Base64Url(payload.Text());
    return signedPart + "." + Base64Url(HmacSha256(secret, signedPart));
}

void SocialStandIn::LogInWithReadPermissions(const std::vector<std::string>&,
                                             std::function<void(SocialLoginResult)> answer) {
    ServiceOutcome outcome = Take(kLogIn);
    if (outcome.kind == ServiceOutcome::Kind::Hang) return;
    if (outcome.kind == ServiceOutcome::Kind::Failure) {
        // A failed login leaves an earlier login and its token in place.
        Post(outcome.delay, [answer, reason = outcome.reason] { answer({reason, false}); });
        return;
    }
    std::optional<SocialAccessToken> token;
    if (outcome.play != "cancel" && outcome.play != "no_token") {
        if (secret_.empty()) Log::Error(std::string("SocialStandIn - no ") + kSecretVariable + ": the login leaves no token");
        else {
            // The lifetime runs from the request, not the answer: with the built-in delay of 1
            // second, about 3599 of the 3600 seconds remain on delivery.
            int64_t expires = UnixSeconds(Clock::UtcNow()) + kTokenLifetimeSeconds;
            token = SocialAccessToken{SignToken(userId_, expires, secret_), userId_, expires};
        }
    }
    bool cancelled = outcome.play == "cancel";
    Post(outcome.delay, [this, answer, cancelled, token] {
        {
            std::lock_guard lock(mutex_);
            // A cancel also ends an earlier login, token included.
            loggedIn_ = !cancelled;
            token_ = cancelled ? std::nullopt : token;
        }
        // Called after the lock is released: the callback may ask for the token, and std::mutex
        // cannot be locked twice by one thread.
        answer({"", cancelled});
    });
}

void SocialStandIn::LogOut() {
    std::lock_guard lock(mutex_);
    loggedIn_ = false;
    token_.reset();
}

bool SocialStandIn::IsLoggedIn() const {
    std::lock_guard lock(mutex_);
    return loggedIn_;
}

std::optional<SocialAccessToken> SocialStandIn::CurrentAccessToken() const {
    std::lock_guard lock(mutex_);
    return token_;
}

std::string SocialStandIn::FirstNameOf(const std::string& play) {
    if (play == "long_first_name") return std::string(64, 'r');
    if (play == "markup_first_name") return std::string("<color=red>") + kFirstName + "</color>";
    return kFirstName;
}

void SocialStandIn::GraphRequest(const std::string& path, const std::string& method,
                                 std::function<void(SocialGraphResult)> answer) {
    ServiceOutcome outcome = Take(kGraph);
    if (outcome.kind == ServiceOutcome::Kind::Hang) return;
    // A scripted failure wins over the login check, and that over the check of the request itself;
    // the first error found is the one reported.
    std::string error = outcome.kind == ServiceOutcome::Kind::Failure ? outcome.reason : "";
    if (error.empty() && !IsLoggedIn()) error = "not logged in";
    if (error.empty() && (method != "GET" || !path.starts_with("/me"))) error = "unknown graph request";
    JsonWriter body;
    body.BeginObject().Key("id").String(userId_);
    if (outcome.play != "no_first_name") body.Key("first_name").String(FirstNameOf(outcome.play));
    body.EndObject();
    Post(outcome.delay, [answer, error, text = body.Text()] { answer({error, error.empty() ? text : ""}); });
}

}  // namespace engine
