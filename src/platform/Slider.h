#pragma once
// Slider: a value between a minimum and a maximum shown as a bar. The fill rectangle's
// anchors follow the normalised value, so the fill (an Image stretched to its anchors)
// grows from the left. Progress bars of the game drive it from code.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class RectTransform;

class Slider : public Behaviour {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Keep min ≤ max: a bound set past the other one moves it along.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float Value() const { return value_; }
    // Clamped to [min, max] (and rounded when whole numbers); raises OnValueChanged on a change.
    void SetValue(float value);
    // Same, without the event.
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, Mathf::Clamp01(t))); }

    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* fill);

    Event<float> OnValueChanged;

private:
    void Set(float value, bool notify);
    void UpdateFill();
    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_;
};

}  // namespace engine
