#pragma once
// A counter on a screen: the number of one currency (and, for Energy, the time to the
// next unit). It shows the currency's displayed value Current, never the stored one, so
// a flight of coins can hold back the figure. While enabled it is known to the currency
// effect, which aims its icons at the counter enabled last for the currency.
// Build it inactive, set its fields, then activate it: it looks its currency up on creation.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class CanvasGroup;
class CanvasScaler;
class Image;
class Text;
}  // namespace engine
class GCurrency;

class GPanelCurrency : public engine::Behaviour {
public:
    std::string CurrencyName;
    std::string Format;      // "{0}" is the number; empty writes the plain number
    std::string TimeFormat;  // "{0}" is the time to the next unit, as m:ss
    engine::Ref<engine::Image> Image;  // the icon the flying icons aim at and copy the size of
    engine::Ref<engine::CanvasGroup> ImagePlus;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> TextValue;
    float Interpolate = 0;

    bool HasImagePlus() const { return hasImagePlus_; }
    GCurrency* Currency() const { return currency_; }
    // The nearest canvas scaler at or above the counter, found on first use.
    engine::CanvasScaler* CanvasScaler();
    // Every enabled counter.
    static const std::vector<GPanelCurrency*>& ListAll() { return m_ListAll; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void WriteNumber();
    void WriteCountdown();

    static inline std::vector<GPanelCurrency*> m_ListAll;
    GCurrency* currency_ = nullptr;
    bool hasImagePlus_ = false;
    bool hasLastCurrent_ = false;
    int32_t lastCurrent_ = 0;
    engine::Ref<engine::CanvasScaler> canvasScaler_;
};
