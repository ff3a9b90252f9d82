#pragma once
// What the default flight pattern draws with, a copy of
// "Prefabs/CurrencyEffectPattern/Default" made on first use and kept for the run: a
// canvas of its own above the screens, the icon and particle templates with their pools,
// the burst's fallback centre, the coin sounds and the coin and star sprites.
#include <memory>

#include "framework/GPoolList.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "ui/CustomPartical.h"

namespace engine {
class AudioClip;
class Canvas;
class CanvasScaler;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine
class GPanelCurrency;

class GDefaultPatternVisual : public engine::Component {
public:
    // Above every screen and popup, below the full-screen fade.
    static constexpr int kSortingOrder = 31000;

    engine::Ref<engine::Canvas> Canvas;
    engine::Ref<engine::CanvasScaler> CanvasScaler;
    engine::Ref<engine::Image> Image;  // the icon template
    engine::Ref<CustomPartical> CustomParticle;  // the particle template
    engine::Ref<engine::RectTransform> Center;
    std::shared_ptr<engine::AudioClip> CoinAppear;
    std::shared_ptr<engine::AudioClip> CoinGet;
    std::shared_ptr<engine::Sprite> SpriteStar;
    std::shared_ptr<engine::Sprite> SpriteCoin;

    // Made on first use; the icon template is hidden and every spawned icon starts with
    // its image off until it is placed.
    GPoolList<engine::Image>& ImagePool();
    GPoolList<CustomPartical>& CustomParticlePool();

    // Takes the counter's canvas scaler settings, and its canvas's mode and camera, so
    // the icons have the counter's size and share its world space.
    void MatchCanvas(GPanelCurrency& panel);

    // Registers the pattern's template and those of its icon and particle.
    static void RegisterTemplates();

private:
    std::unique_ptr<GPoolList<engine::Image>> imagePool_;
    std::unique_ptr<GPoolList<CustomPartical>> customParticlePool_;
};
