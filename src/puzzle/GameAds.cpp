// The game screen's part in advertising: it hears when an interstitial or a rewarded
// video is over, offers the free hint only while a video is ready, shows an interstitial
// between levels and starts the banner once the first pack is done.
#include "puzzle/Game.h"

#include "monetisation/GAdvertisement.h"

namespace puzzle {

void Game::SubscribeAds() {
    GAdvertisement* ads = GAdvertisement::Instance();
    if (!ads) return;
    interstitialListener_ = ads->OnInterstitial.Add([this] { OnInterstitial(); });
    rewardVideoListener_ = ads->OnRewardVideo.Add([this](bool result) { OnRewardVideo(result); });
}

void Game::UnsubscribeAds() {
    GAdvertisement* ads = GAdvertisement::Instance();
    if (!ads) return;
    ads->OnInterstitial.Remove(interstitialListener_);
    ads->OnRewardVideo.Remove(rewardVideoListener_);
}

bool Game::IsRewardAvailable() {
    GAdvertisement* ads = GAdvertisement::Instance();
    return ads && ads->IsRewardAvailable();
}

// Not in the first pack, not with ads removed, not without one ready; one that the
// network then refuses lets the player go on as well.
bool Game::ShowInterstitial() {
    GAdvertisement* ads = GAdvertisement::Instance();
    if (Data()->PackageIndex == 0 || !ads || ads->IsAdsRemove() || !ads->IsInterstitialAvailable()) return false;
    engine::Ref<Game> self(this);
    return ads->ShowInterstitial(GameDefine::ADVERTISEMENT_REASON_NEXT_GAME, false, [self] {
        if (Game* game = self.Get()) game->DoNext();
    });
}

void Game::ShowBanner() {
    if (GAdvertisement* ads = GAdvertisement::Instance()) ads->ShowBanner(false);
}

}  // namespace puzzle
