/*
 * Fetches the promoted app's logo and publishes it with the app id through Promo(), which gives
 * null until a picture is in. Start-up and each remote refresh both go through StartLoad, which
 * drops the current offer, stops the running sequence and starts IELoad anew. IELoad reads the
 * link once, checks it with IsValid and then repeats download and wait until a picture arrives.
 * The destructor withdraws the object from the button and the registry.
 */
#include "online/GPromo.h"

#include <algorithm>
#include <utility>

#include "framework/GCheat.h"
#include "framework/GUpdateManager.h"
#include "framework/GUtility.h"
#include "platform/Log.h"

namespace {

bool IsHttpAddress(const std::string& link) {
    if (!link.starts_with("http://") && !link.starts_with("https://")) return false;
    return std::none_of(link.begin(), link.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool IsPackageId(const std::string& id) {
    // The empty check is needed because all_of is true for an empty range.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
}

void LogFailure(const GRemoteConfigLink& link, const std::string& reason) {
    if (GCheat::IsEnabled())
        engine::Log::Error("GPromo - Download Texture " + link.Id + " Fail: Link " + link.LogoLink + "\n\treason:" + reason);
}

}  // namespace

engine::PictureLimits GPromo::Limits() {
    engine::PictureLimits limits;
    limits.maxBytes = 1024 * 1024;
    limits.maxWidth = 1024;
    limits.maxHeight = 1024;
    limits.timeoutSeconds = 10;
    return limits;
}

GPromo::~GPromo() {
    // Cleared only while it still points here, so another service installed since then stays in
    // place.
    if (GButtonPromo::Service == this) GButtonPromo::Service = nullptr;
    if (GRemoteConfigVariable* registry = GRemoteConfigVariable::Instance()) registry->Remove(this);
}

// The reason is written only on refusal and only when why is not null; on success the text is left
// as it was.
bool GPromo::IsValid(const GRemoteConfigLink& link, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (link.LogoLink.size() > kMaxLinkLength || !IsHttpAddress(link.LogoLink))
        return refuse("the logo's address is not an http or https address of reasonable length");
    if (link.Id.size() > kMaxIdLength || !IsPackageId(link.Id)) return refuse("the app id is not a package id");
    return true;
}

void GPromo::OnInitialize() {
    if (GRemoteConfigVariable* registry = GRemoteConfigVariable::Instance()) registry->Add(this);
    GButtonPromo::Service = this;
}

void GPromo::OnStart() { StartLoad(); }

void GPromo::OnRemoteConfigUpdated() { StartLoad(); }

void GPromo::StartLoad() {
    // The old offer goes first, so the button is not given a logo that the new remote value may
    // have replaced. Stopping the old sequence keeps two retry loops from running side by side.
    m_Promo.reset();
    m_Load.Stop();
    if (GUpdateManager* host = GUpdateManager::Instance()) m_Load = host->StartCoroutine(IELoad());
}

engine::Sequence GPromo::IELoad() {
    GCustomRemoteData<GRemoteConfigLink>* variable = GRemoteConfigVariable::Promotion();
    // A copy, so every retry uses the same link; a changed value takes effect through the restart
    // in OnRemoteConfigUpdated.
    GRemoteConfigLink link = variable ? variable->Value() : GRemoteConfigLink{};
    float wait = kFirstWait;
    // No logo address means no promotion, which is a normal state and is not logged.
    if (link.LogoLink.empty()) co_return;
    std::string why;
    if (!IsValid(link, &why)) {
        engine::Log::Warning("GPromo - Promotion refused\n\tid:" + link.Id + "\n\treason:" + why);
        // A refused link is not retried, since the same text would fail again; the next refresh
        // checks afresh.
        co_return;
    }
    while (true) {
        if (GUtility::HasInternet()) {
            auto attempt = std::make_shared<Try>();
            engine::PictureDownload::Get(link.LogoLink, Limits(), [attempt](std::shared_ptr<engine::Sprite> picture, std::string error) {
                attempt->answered = true;
                attempt->picture = std::move(picture);
                attempt->error = std::move(error);
            });
            // A named awaitable: GCC mishandles a capturing temporary inside co_await.
            engine::WaitUntil answered([attempt] { return attempt->answered; });
            co_await answered;
            if (attempt->picture) {
                m_Promo = GPromoData{link.Id, attempt->picture};
                if (GCheat::IsEnabled()) engine::Log::Info("GPromo - Download Texture " + link.Id + " Success");
                co_return;
            }
            LogFailure(link, attempt->error);
        } else {
            LogFailure(link, "no internet");
        }
        co_await engine::WaitForSecondsRealtime(wait);
        // Doubled after the wait, so the pauses run 60, 120, 240, 480, 960 and then 1800 s, where
        // 1920 meets the cap. Being offline counts as a failed try and lengthens the pause too.
        wait = std::min(wait * 2, kWaitCap);
    }
}
