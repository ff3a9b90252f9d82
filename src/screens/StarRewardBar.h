#pragma once
// The main menu's star chest bar: the chest step the remembered star count lies in, as a
// filled bar and "count/next chest". When the main menu is entered with more stars than
// the bar last showed, IEPlay runs it up to the star count; crossing a chest step it
// fills the bar, advances the chest target and opens the chest, then goes on from the
// new step. The menu is blocked meanwhile, so the home's automatic popups wait for it.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GState;

class StarRewardBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_StarRewardProcess;  // filled horizontally
    engine::Ref<engine::Text> m_StarRewardText;

    // The bar at value within its chest step.
    void Show(float value);
    // The bar at the remembered count; when the stars have reached the chest target, at
    // one below it (remembered so), so that entering crosses the target and opens the chest.
    void ShowOnActive();
    // The remembered count differs from the star count.
    bool HasNewStars() const;
    // Blocks menu until the bar shows the star count. Host it where it cannot be cut
    // short (the update manager), so the blocks it holds are always released.
    engine::Sequence IEPlay(GState* menu);

private:
    void ShowAt(float value, int to);
    // Moves the bar from one count to another in the same step over 0.5 s of real time.
    engine::Sequence IERun(float from, int to, int stepEnd);
};
