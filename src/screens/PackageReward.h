#pragma once
// The chest of a finished pack: it bounces, throws its lid off and lets its coins rise.
// "No thanks" takes them plain; the multiplied-reward control (a rewarded video, which
// can be tapped while one is ready) takes five times as many. Either way the popup closes first and then answers the pack page
// with the multiplier, once per opening.
#include <cstdint>
#include <memory>

#include "platform/Math.h"
#include "puzzle/PackagePopupData.h"
#include "ui/GState.h"

namespace engine {
class AudioClip;
class CanvasGroup;
class RectTransform;
class Rigidbody2D;
class Text;
}  // namespace engine
class GButtonReward;

class PackageReward : public GStateData<puzzle::PackageRewardData> {
public:
    engine::Ref<engine::RectTransform> RectLid;
    engine::Ref<engine::Rigidbody2D> RigLid;
    engine::Ref<engine::RectTransform> RectBody;
    engine::Ref<engine::CanvasGroup> RewardValue;
    engine::Ref<engine::Text> RewardText;
    engine::Ref<GButtonReward> ButtonReward;
    std::shared_ptr<engine::AudioClip> Show;
    engine::Vector2 From;
    engine::Vector2 To;

    void Enter() override;
    void OnButtonX2();
    void OnButtonNoThanks();

    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    engine::Sequence IEOpenChest();
    engine::Sequence IEClose(int32_t multiplier, float delay);
    bool Answer();

    bool m_Answered = false;
};
