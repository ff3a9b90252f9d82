#include "ui/GButtonLink.h"

#include <string_view>

#include "framework/GBuildSettings.h"
#include "framework/GSession.h"
#include "framework/GStringExtension.h"
#include "framework/GTemplateDefine.h"
#include "framework/GUpdateManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace {

// The other app covers this one: the block holds until the app has come back (the
// session check looks three frames after the return), or, when no pause comes at all,
// the other app never opened.
engine::Sequence IEUnblockSession(int frames) {
    int pauses = engine::Engine::PauseCount();
    int resumes = engine::Engine::ResumeCount();
    double start = engine::Time::UnscaledTime();
    co_await engine::WaitUntil([=] {
        bool resumed = engine::Engine::ResumeCount() > resumes;
        bool neverLeft = engine::Engine::PauseCount() == pauses &&
                         engine::Time::UnscaledTime() - start >= GTemplateDefine::LINK_HAND_OVER_PAUSE_WAIT;
        return resumed || neverLeft;
    });
    if (engine::Engine::ResumeCount() > resumes) co_await engine::WaitForFrames(frames);
    if (GSession* session = GSession::Instance()) session->UnBlock();
}

}  // namespace

void GButtonLink::Awake() {
    GButton::Awake();
    Base.OnClick.Add([this] { Click(); });
}

void GButtonLink::Click() {
    OnBeforeOpen();
    OpenLink();
    OnAfterOpen();
}

void GButtonLink::OnBeforeOpen() {
    if (GSession* session = GSession::Instance()) session->Block();
}

// Hosted by the update manager rather than the button: a button that is hidden before the
// return (its popup closing) would otherwise keep the session blocked for good.
void GButtonLink::OnAfterOpen() {
    if (!GSession::Instance()) return;
    if (GUpdateManager* host = GUpdateManager::Instance()) host->StartCoroutine(IEUnblockSession(kUnblockFrames));
    else GSession::Instance()->UnBlock();
}

void GButtonLink::OpenLink() { engine::Device::OpenURL(GetLink()); }

std::string GButtonDevice::StoreLink(const std::string& appId) {
    const std::string& format = GBuildSettings::Current().StoreAppLink;
    return format.empty() ? std::string() : GStringExtension::Format(format, {appId});
}

std::string GButtonDevice::GetLink() const { return StoreLink(AppId()); }

std::string GButtonDeveloper::GetLink() const {
    const GBuildSettings& settings = GBuildSettings::Current();
    return settings.StorePublisherLink.empty() ? std::string() : GStringExtension::Format(settings.StorePublisherLink, {settings.StorePublisherId});
}

std::string GButtonContactUs::Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                     c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string GButtonContactUs::GetLink() const {
    std::string body = GStringExtension::Format(GTemplateDefine::CONTACT_US_BODY,
                                                {engine::Device::ApplicationName(), engine::Device::ApplicationVersion(),
                                                 engine::Device::SystemLanguage(), engine::Device::DeviceModel()});
    return "mailto:" + GBuildSettings::Current().SupportMail + "?subject=" + Escape(GTemplateDefine::CONTACT_US_SUBJECT) +
           "&body=" + Escape(body);
}
