#pragma once
// Cross-promotion of another app: the remote value "Promotion" names the app (its store
// id) and the address of its logo. The service downloads the logo in the background and,
// once it has it, offers both to the promotion button. A failed try waits 60 s of real
// time, doubling up to 1800 s, before the next; each remote refresh starts over at once.
//
// Outside input is checked before it is used: the address must be http or https of at
// most 2048 characters, the id package-style (letters, digits, dots, underscores, at most
// 150); a download counts only when it decodes as a PNG or JPEG of at most 1 MB and
// 1024 × 1024 within 10 s.
#include <memory>
#include <optional>
#include <string>

#include "analytics/GRemoteConfigVariable.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "platform/PictureDownload.h"
#include "platform/Sequence.h"
#include "ui/GButtonPromo.h"

class GPromo : public GSingleton<GPromo>, public IInitialize, public IStart, public IRemoteConfigListener, public IPromoService {
public:
    using PromoData = GPromoData;

    static constexpr float kFirstWait = 60;
    static constexpr float kWaitCap = 1800;
    static constexpr size_t kMaxLinkLength = 2048;
    static constexpr size_t kMaxIdLength = 150;
    static engine::PictureLimits Limits();

    ~GPromo() override;

    const GPromoData* Promo() const override { return m_Promo ? &*m_Promo : nullptr; }
    // False, with the reason, for a link the service will not follow.
    static bool IsValid(const GRemoteConfigLink& link, std::string* why);

    void OnInitialize() override;
    void OnStart() override;
    void OnRemoteConfigUpdated() override;

private:
    // The outcome of one try, shared with its answer: a try that a restart left behind
    // answers into a record no one reads any more.
    struct Try {
        bool answered = false;
        std::shared_ptr<engine::Sprite> picture;
        std::string error;
    };

    void StartLoad();
    engine::Sequence IELoad();

    std::optional<GPromoData> m_Promo;
    engine::SequenceHandle m_Load;
};
