/*
 * Runs a fill bar and its label from the star count kept by StarRewardService up to the count in
 * the currency manager. ShowOnActive sets the starting position, HasNewStars compares the two
 * counts, and IEPlay does the run by chaining IERun tweens and writing the new count back to the
 * service. Drawing ends in ShowAt, which needs the end of the step being shown as well as the
 * value. IEPlay keeps the old count in a local before it updates the service, because that is
 * where the animation starts.
 */
#include "screens/StarRewardBar.h"

#include <memory>
#include <string>

#include "economy/GCurrencyManager.h"
#include "economy/StarRewardService.h"
#include "framework/GStringExtension.h"
#include "framework/GameDefine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GScenePopup.h"
#include "ui/GState.h"

namespace {

constexpr float kRunDuration = 0.5f;
constexpr const char* kTextFormat = "{0}/{1}";

// A missing manager or currency counts as 0 stars, so callers need no check of their own.
int Stars() {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    GCurrency* star = currencies ? currencies->Get(GameDefine::CURRENCY_NAME_STAR) : nullptr;
    return star ? star->Value() : 0;
}

}  // namespace

void StarRewardBar::ShowAt(float value, int to) {
    int from = 0, end = 0;
    StarRewardService::GetStartEndTarget(static_cast<int>(value), from, end);
    // At value == to the lookup may already answer with the following step, which would draw an
    // empty bar. Taking the start back from to keeps the finished step full: the fill is then (to
    // - from) / (to - from) = 1. Inside a step from 20 to 40, a value of 25 fills 5 / 20 = 0.25.
    if (value >= static_cast<float>(to)) from = to - GameDefine::STAR_REWARD_STEP_AMOUNT;
    if (m_StarRewardProcess) m_StarRewardProcess->SetFillAmount((value - static_cast<float>(from)) / static_cast<float>(to - from));
    if (m_StarRewardText)
        m_StarRewardText->SetText(GStringExtension::Format(kTextFormat, {std::to_string(static_cast<int>(value)), std::to_string(to)}));
}

void StarRewardBar::Show(float value) {
    int from = 0, to = 0;
    StarRewardService::GetStartEndTarget(static_cast<int>(value), from, to);
    ShowAt(value, to);
}

void StarRewardBar::ShowOnActive() {
    StarRewardService* service = StarRewardService::Instance();
    if (!service) return;
    int target = service->TargetStar();
    if (Stars() >= target) {
        // Storing target - 1, and not just drawing it, leaves the service's count below Stars(),
        // so HasNewStars reports a difference.
        service->SetCurrentStar(target - 1);
        Show(static_cast<float>(target - 1));
    } else {
        Show(static_cast<float>(service->CurrentStar()));
    }
}

bool StarRewardBar::HasNewStars() const {
    StarRewardService* service = StarRewardService::Instance();
    return service && service->CurrentStar() != Stars();
}

engine::Sequence StarRewardBar::IERun(float from, int to, int stepEnd) {
    // The getter and the setter share this value, and the shared pointer keeps it alive for as
    // long as the tween holds either of them.
    auto value = std::make_shared<float>(from);
    GInputBlocker::Block();
    engine::Tween run = engine::Tween::To([value] { return *value; },
                                          [this, value, stepEnd](float v) {
                                              *value = v;
                                              ShowAt(v, stepEnd);
                                          },
                                          static_cast<float>(to), kRunDuration)
                            .SetEase(engine::Ease::Linear)
                            .SetRealtime()
                            .SetTarget(this);
    co_await run;
    GInputBlocker::UnBlock();
}

engine::Sequence StarRewardBar::IEPlay(GState* menu) {
    StarRewardService* service = StarRewardService::Instance();
    GFlow* flow = GFlow::Instance();
    engine::Ref<GState> host = menu;
    // The menu and the bar can go away while this coroutine waits, so both are held as Refs and
    // tested again before later use.
    engine::Ref<StarRewardBar> self = this;
    engine::WaitWhile changingScenes([flow] { return flow && flow->IsTransitioning(); });
    engine::Ref<GState> chest;
    // Captures chest by reference because it is assigned only after the popup has been shown. A
    // chest that is still null ends the wait at once.
    engine::WaitWhile chestOpen([&chest] { return chest && chest->IsActive(); });
    if (!service) co_return;
    menu->Block();
    co_await changingScenes;
    int stars = Stars();
    int from = 0, to = 0;
    StarRewardService::GetStartEndTarget(service->CurrentStar(), from, to);
    float reached = static_cast<float>(service->CurrentStar());
    // If steps were 20 long, with 18 remembered and 23 held, the first run goes 18 to 20, the
    // chest opens, and the second run goes 20 to 23 in the step ending at 40.
    if (stars >= to) {
        co_await IERun(reached, to, to);
        ShowAt(static_cast<float>(to), to);
        // The count and the target are stored before the chest opens, so they are kept even if the
        // bar is gone when the chest closes.
        service->UpdateCurrent(stars);
        service->NextTarget();
        co_await GScenePopup::Show(GameDefine::SCENE_NAME_STAR_CHEST_REWARD);
        chest = flow ? flow->GetScene(GameDefine::SCENE_NAME_STAR_CHEST_REWARD) : nullptr;
        co_await chestOpen;
        if (!self) co_return;
        StarRewardService::GetStartEndTarget(stars, from, to);
        reached = static_cast<float>(from);
    }
    service->UpdateCurrent(stars);
    StarRewardService::GetStartEndTarget(stars, from, to);
    if (reached != static_cast<float>(stars)) co_await IERun(reached, stars, to);
    if (!self) co_return;
    Show(static_cast<float>(stars));
    if (host) host->UnBlock();
}
