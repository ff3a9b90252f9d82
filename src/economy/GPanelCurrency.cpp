/*
 * Writes one currency's displayed value, and for Energy a countdown, into text objects. Awake
 * looks the currency up once; Update then polls it every frame, but rewrites the number only when
 * its whole part changes and the countdown about once a second. Enabling and disabling add and
 * remove the counter in the currency effect and the shared list.
 */
#include "economy/GPanelCurrency.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "economy/GCurrency.h"
#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "framework/GStringExtension.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {

// The shown value cut to a whole number, held inside the int range.
int32_t Whole(float value) {
    // Clamped as double because a float cannot hold 2147483647 exactly: it would round up to
    // 2147483648 and overflow the cast.
    return static_cast<int32_t>(std::clamp<double>(std::trunc(value), std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// m:ss, never negative.
std::string Countdown(engine::DateTimeTicks left) {
    // Part seconds are dropped and minutes do not roll over into hours: 125.9 s gives 2:05 and
    // 3725 s gives 62:05.
    int64_t seconds = std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(left).count());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

}  // namespace

engine::CanvasScaler* GPanelCurrency::CanvasScaler() {
    if (!canvasScaler_) canvasScaler_ = GetComponentInParent<engine::CanvasScaler>();
    return canvasScaler_.Get();
}

void GPanelCurrency::Awake() {
    hasImagePlus_ = ImagePlus && ImagePlus->gameObject()->ActiveSelf();
    // If the manager or the name is not there at this point, the pointer stays null and Update
    // does nothing.
    if (GCurrencyManager* manager = GCurrencyManager::Instance()) currency_ = manager->Get(CurrencyName);
}

void GPanelCurrency::OnEnable() {
    // Makes the next Update write the number even if it is unchanged; the full Interpolate does
    // the same for the countdown.
    hasLastCurrent_ = false;
    Interpolate = 1;
    if (GCurrencyEffect* effect = GCurrencyEffect::Instance()) effect->Add(this);
    m_ListAll.push_back(this);
}

void GPanelCurrency::OnDisable() {
    if (GCurrencyEffect* effect = GCurrencyEffect::Instance()) effect->Remove(this);
    std::erase(m_ListAll, this);
}

void GPanelCurrency::OnApplicationPause(bool paused) {
    if (!paused) Interpolate = 1;
}

void GPanelCurrency::Update() {
    if (!currency_) return;
    WriteNumber();
    if (currency_->GetCurrencyType() == CurrencyType::Energy) WriteCountdown();
}

void GPanelCurrency::WriteNumber() {
    int32_t n = Whole(currency_->Current());
    if (hasLastCurrent_ && n == lastCurrent_) return;
    hasLastCurrent_ = true;
    lastCurrent_ = n;
    engine::Text* text = TextValue.Get();
    if (!text) return;
    std::string number = std::to_string(n);
    if (currency_->GetCurrencyType() == CurrencyType::Energy) {
        text->SetText(GStringExtension::Format(Format.empty() ? "{0}/{1}" : Format, {number, std::to_string(currency_->Data().MaxValue)}));
    } else {
        text->SetText(Format.empty() ? number : GStringExtension::Format(Format, {number}));
    }
}

void GPanelCurrency::WriteCountdown() {
    engine::Text* time = TimeText.Get();
    if (!time) return;
    // Judged by the stored value, not the displayed one, so a held-back figure does not affect the
    // countdown.
    bool refilling = currency_->Value() < currency_->Data().MaxValue;
    if (refilling != time->gameObject()->ActiveSelf()) {
        time->gameObject()->SetActive(refilling);
        if (refilling) Interpolate = 1;
    }
    if (!refilling) return;
    Interpolate += engine::Time::UnscaledDeltaTime();
    if (Interpolate < 1) return;
    // Keeps the fraction, so 1.02 leaves 0.02 and the beat does not drift; a long frame that
    // reaches 3.4 writes once and leaves 0.4.
    Interpolate -= std::floor(Interpolate);
    std::string left = Countdown(currency_->GetDifferentTime());
    time->SetText(TimeFormat.empty() ? left : GStringExtension::Format(TimeFormat, {left}));
}
