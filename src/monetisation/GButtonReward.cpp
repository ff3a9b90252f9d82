/*
 * Pays a currency reward for watching a video. While enabled, the button is refreshed through the
 * update manager so that it can be pressed when a video is ready. A click asks for the video, and
 * its result leads to OnResult, or straight to GrantAtOnce if the button has gone. The grant
 * either goes through the currency effect with input blocked, or is added directly.
 */
#include "monetisation/GButtonReward.h"

#include "economy/GCurrency.h"
#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "framework/GUpdateManager.h"
#include "monetisation/GAdvertisement.h"
#include "ui/GInputBlocker.h"

void GButtonReward::Awake() {
    GButton::Awake();
    Base.OnClick.Add([this] { Click(); });
}

void GButtonReward::OnEnable() {
    GButton::OnEnable();
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->AddGUI(this);
}

void GButtonReward::OnDisable() {
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->RemoveGUI(this);
    GButton::OnDisable();
}

void GButtonReward::DoGUI() {
    // With Interactive off, the pressable state is left to other code.
    if (!Reward.Interactive) return;
    GAdvertisement* ads = GAdvertisement::Instance();
    bool ready = ads && ads->IsRewardAvailable();
    if (ready != interactable()) SetInteractable(ready);
}

void GButtonReward::Click() {
    GAdvertisement* ads = GAdvertisement::Instance();
    if (!ads) return;
    // Copied now, because the button may be destroyed while the video plays and an earned reward
    // is still owed. The copy is paid directly, without the effect.
    CurrencySettings reward{Currency.Enable, false, Currency.RewardAmount, Currency.Currency, Currency.Vibration, {}, {}};
    ads->ShowRewardVideo(Reward.Reason, [self = engine::Ref<GButtonReward>(this), reward](bool rewarded) {
        if (GButtonReward* button = self.Get()) button->OnResult(rewarded);
        else if (rewarded) GrantAtOnce(reward);
    });
}

void GButtonReward::OnResult(bool rewarded) {
    if (!rewarded) {
        Reward.OnFail();
        return;
    }
    if (Currency.Enable && Currency.Effect && GCurrencyEffect::Instance() && GUpdateManager::Instance()) {
        GUpdateManager::Instance()->StartCoroutine(IEGrantWithEffect(this, Currency.Currency, Currency.RewardAmount,
                                                                     Currency.EffectTarget, Currency.Vibration));
    } else {
        GrantAtOnce(Currency);
    }
    // With the effect this runs before the currency is spawned, since the coroutine waits first;
    // Currency.OnComplete marks the end of the effect.
    Reward.OnSuccess();
}

void GButtonReward::GrantAtOnce(const CurrencySettings& settings) {
    if (!settings.Enable) return;
    GCurrencyManager* manager = GCurrencyManager::Instance();
    if (GCurrency* currency = manager ? manager->Get(settings.Currency) : nullptr) currency->Add(settings.RewardAmount);
}

// Hosted by the update manager, so input comes back even if the button goes meanwhile.
engine::Sequence GButtonReward::IEGrantWithEffect(engine::Ref<GButtonReward> self, std::string currency, int32_t amount,
                                                  engine::Ref<engine::Transform> from, HapticType vibration) {
    GInputBlocker::Block();
    // The wait is in real time, so a paused game clock cannot leave input blocked here.
    co_await engine::WaitForSecondsRealtime(kEffectDelay);
    GCurrencyEffect::Instance()->Spawn(currency, amount, from.Get(), "", "", vibration, false, [self] {
        GInputBlocker::UnBlock();
        if (GButtonReward* button = self.Get()) button->Currency.OnComplete();
    });
}
