/*
 * Every change of value, bound or rounding mode ends in Set, which stores the result and moves the
 * fill before raising the event, so a listener sees both up to date.
 */
#include "platform/Slider.h"

#include <cmath>

#include "platform/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float value) {
    min_ = wholeNumbers_ ? std::round(value) : value;
    if (max_ < min_) max_ = min_;
    // Needed even when the value still fits, because the fill depends on the bounds: 5 in 0..10
    // fills half, in 4..10 a sixth.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    max_ = wholeNumbers_ ? std::round(value) : value;
    if (min_ > max_) min_ = max_;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateFill();
}

void Slider::Set(float value, bool notify) {
    // NaN differs even from itself, so a stored NaN would count as a change on each call.
    if (std::isnan(value)) value = min_;
    value = Mathf::Clamp(value, min_, max_);
    if (wholeNumbers_) value = std::round(value);
    bool changed = value != value_;
    value_ = value;
    UpdateFill();
    if (changed && notify) OnValueChanged(value_);
}

void Slider::UpdateFill() {
    RectTransform* fill = fill_.Get();
    if (!fill) return;
    fill->SetAnchors({0, 0}, {NormalizedValue(), 1});
}

}  // namespace engine
