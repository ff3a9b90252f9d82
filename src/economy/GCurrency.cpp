/*
 * Changes a currency's stored value and moves the shown figure after it. Grants, spending and
 * refills compute a new value and pass it to Set, which applies the Energy cap, marks the data as
 * changed, adjusts the refill clock and has UpdateCurrent aim the animation again. Load bypasses
 * Set and leaves the shown figure alone, so OnStart has to come after it. OnUpdate drives the
 * refill, which works from the saved lastRestore_ and so also covers time spent away.
 */
#include "economy/GCurrency.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "framework/GStringExtension.h"
#include "framework/GTemplateDefine.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

constexpr int64_t kMaxValue = std::numeric_limits<int32_t>::max();

engine::DateTimeTicks Seconds(double seconds) {
    return std::chrono::duration_cast<engine::DateTimeTicks>(std::chrono::duration<double>(seconds));
}

}  // namespace

// The keys read data_.Name and not the parameter, which has been moved from by then. This relies
// on data_ being declared before the two keys.
GCurrency::GCurrency(GCurrencyData data)
    : data_(std::move(data)),
      valueKey_(GStringExtension::Format(GTemplateDefine::USER_KEY_CURRENCY_VALUE_FORMAT, {data_.Name})),
      lastRestoreKey_(GStringExtension::Format(GTemplateDefine::USER_KEY_LAST_RESTORE_FORMAT, {data_.Name})) {}

// The animation's callbacks capture this, so it has to stop before the object goes.
GCurrency::~GCurrency() { tween_.Kill(); }

engine::DateTimeTicks GCurrency::GetDifferentTime() const {
    if (data_.Type != CurrencyType::Energy) return engine::DateTimeTicks::zero();
    // With a last restore at 12:00:00, a recharge of 300 seconds and the time now 12:04:00, 60
    // seconds remain. The value is not looked at, so a full currency gets a figure too.
    return lastRestore_ + Seconds(data_.RechargeDuration) - engine::Clock::UtcNow();
}

bool GCurrency::CanAdd(int32_t amount) const {
    if (data_.Type != CurrencyType::Energy || data_.AllowOverflow) return true;
    // Summed in 64 bits so that a large amount cannot wrap. At 4 of 5, one more fits and two do
    // not.
    return static_cast<int64_t>(value_) + amount <= data_.MaxValue;
}

int32_t GCurrency::Clamped(int64_t amount, const char* operation) const {
    // The result is the new value, not the change: 5 with an amount of -8 yields 0 and an error
    // line. The Energy cap is not applied here; Set does that.
    int64_t wanted = value_ + amount;
    if (wanted >= 0 && wanted <= kMaxValue) return static_cast<int32_t>(wanted);
    engine::Log::Error(std::string("Currency ") + operation + " - " + data_.Name +
                       (wanted < 0 ? " would go below 0" : " would pass the largest value"));
    return static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, kMaxValue));
}

void GCurrency::Add(int32_t value) { Set(Clamped(value, "Add")); }

int32_t GCurrency::TryAdd(int32_t value) {
    int32_t old = value_;
    Set(Clamped(value, "TryAdd"));
    // Measured after Set, so an Energy currency capped at 5 and standing at 4 reports 1 for a
    // grant of 3.
    return value_ - old;
}

int32_t GCurrency::TryAddHidden(int32_t value) {
    int32_t old = value_;
    int32_t wanted = Clamped(value, "TryAdd");
    // Held back first, so the one re-target that Set does aims at the figure already shown.
    fake_ = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(fake_) + (wanted - old), 0, kMaxValue));
    Set(wanted);
    int32_t added = value_ - old;
    if (added != wanted - old) {  // an Energy cap cut the grant
        // For example, at 3 of 5 with nothing held back, a grant of 4 first holds back 4, but Set
        // adds only 2. Fake drops by the other 2, and the target is 5 - 2 = 3 again, the figure
        // shown before.
        fake_ -= (wanted - old) - added;
        UpdateCurrent();
    }
    return added;
}

bool GCurrency::Consume(int32_t value) {
    // Subtracting a negative amount would be a hidden grant. With it refused, and the value at
    // least as large as the amount, the subtraction below stays within range.
    if (value < 0) {
        engine::Log::Error("Currency Consume - " + data_.Name + " refused a negative amount " + std::to_string(value));
        return false;
    }
    if (value_ < value) return false;
    Set(value_ - value);
    return true;
}

void GCurrency::AddFake(int32_t n) {
    int64_t fake = static_cast<int64_t>(fake_) + n;
    if (fake < 0) engine::Log::Error("Currency AddFake - Fake is Negative");
    fake_ = static_cast<int32_t>(std::clamp<int64_t>(fake, 0, kMaxValue));
    UpdateCurrent();
}

void GCurrency::ConsumeFake(int32_t n) {
    int64_t fake = static_cast<int64_t>(fake_) - n;
    if (fake < 0) engine::Log::Error("Currency ConsumeFake - Fake is Negative");
    fake_ = static_cast<int32_t>(std::clamp<int64_t>(fake, 0, kMaxValue));
    UpdateCurrent();
}

GPayout GCurrency::AddPayout(int32_t amount) const {
    return GPayout{GTemplateDefine::PAYOUT_TYPE_CURRENCY, static_cast<double>(amount), data_.Name};
}

bool GCurrency::ProcessPayout(const std::string& type, double quantity, const std::string& data) {
    if (type != GTemplateDefine::PAYOUT_TYPE_CURRENCY || data != data_.Name) return false;
    // Written as a negation so that NaN, for which >= is false, is refused as well.
    if (!(quantity >= 0) || quantity > static_cast<double>(kMaxValue)) {
        engine::Log::Error("Currency ProcessPayout - " + data_.Name + " refused the quantity " + std::to_string(quantity));
        return false;
    }
    Add(static_cast<int32_t>(quantity));  // truncated towards zero
    // True means the payout was accepted; an Energy cap may still have cut it.
    return true;
}

void GCurrency::Load(ISaveHandler& handler) {
    if (data_.Type == CurrencyType::Energy) {
        value_ = handler.Load(valueKey_, data_.MaxValue);
        // With nothing saved the clock starts at the present, so a first run is credited no
        // waiting time.
        lastRestore_ = handler.Load(lastRestoreKey_, engine::Clock::UtcNow());
    } else {
        value_ = handler.Load(valueKey_, data_.DefaultValue);
    }
}

void GCurrency::Save(ISaveHandler& handler) {
    handler.Save(valueKey_, value_);
    if (data_.Type == CurrencyType::Energy) handler.Save(lastRestoreKey_, lastRestore_);
}

void GCurrency::OnStart() {
    fake_ = 0;
    // Zero makes the first OnUpdate run a refill check at once, which credits the time that passed
    // since the last restore.
    interpolate_ = 0;
    tween_.Kill();
    current_ = static_cast<float>(value_);
}

void GCurrency::OnUpdate(float deltaTime) {
    if (data_.Type != CurrencyType::Energy) return;
    interpolate_ -= deltaTime;
    // A long frame can owe several checks, and the remainder carries into the next interval. The
    // loop ends only if CURRENCY_INTERVAL_CHECK is above zero.
    while (interpolate_ <= 0) {
        interpolate_ += GTemplateDefine::CURRENCY_INTERVAL_CHECK;
        RefillCheck();
    }
}

void GCurrency::RefillCheck() {
    if (value_ >= data_.MaxValue || data_.RechargeDuration <= 0) return;
    double elapsed = std::chrono::duration<double>(engine::Clock::UtcNow() - lastRestore_).count();
    // Whole units only: 650 seconds at 300 per unit gives 2. A clock that was set back makes
    // elapsed negative and grants nothing. The duration test above rules out a division by zero.
    double units = std::trunc(elapsed / data_.RechargeDuration);
    if (units <= 0) return;
    // Set clips at the cap and moves the clock by the units it granted, so a partly
    // elapsed interval carries over.
    Set(static_cast<int32_t>(std::min<double>(value_ + units, static_cast<double>(kMaxValue))));
}

void GCurrency::Set(int32_t value) {
    bool energy = data_.Type == CurrencyType::Energy;
    if (energy && !data_.AllowOverflow) value = std::min(value, data_.MaxValue);
    int32_t old = value_;
    // The cap is applied before this test, so a grant to an exactly full Energy currency that may
    // not overflow ends here, without marking the data as changed or restarting the animation.
    if (value == old) return;
    DataChanged = true;
    value_ = value;
    if (energy) {
        if (value >= data_.MaxValue || old < data_.MaxValue)
            lastRestore_ += Seconds(static_cast<double>(data_.RechargeDuration) * (static_cast<int64_t>(value) - old));
        else
            lastRestore_ = engine::Clock::UtcNow();  // spent from the cap: the refill clock starts now
    }
    UpdateCurrent();
}

void GCurrency::UpdateCurrent() {
    // A running animation stops where it stands: jumping to its old target first would
    // flash a figure (a grant about to be held back) that the next target takes away.
    tween_.Kill();
    // A figure caught at 15 on its way from 10 to 20 starts the next run from 15.
    tweenStart_ = current_;
    tweenEnd_ = static_cast<float>(Target());
    if (data_.Duration <= 0 || tweenStart_ == tweenEnd_) {
        current_ = tweenEnd_;
        return;
    }
    tweenProgress_ = 0;
    // The tween runs the progress from 0 to 1, and current_ is derived from it.
    tween_ = engine::Tween::To([this] { return tweenProgress_; },
                               [this](float p) {
                                   tweenProgress_ = p;
                                   current_ = tweenStart_ + (tweenEnd_ - tweenStart_) * p;
                               },
                               1.f, data_.Duration)
                 .SetRealtime()
                 .SetTarget(static_cast<const void*>(this))
                 .OnComplete([this] {
                     // Set outright, because start + (end - start) can miss the end by float
                     // rounding.
                     current_ = tweenEnd_;
                     tween_ = {};
                 });
}
