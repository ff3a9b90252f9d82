#pragma once
// One day of the daily reward popup: its amount and three looks, of which exactly one
// shows: taken, today's, or still to come.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class DailyRewardItem : public engine::Behaviour {
public:
    enum class eState { Claimed, NotClaimed, Claiming };

    engine::Ref<engine::Text> Text;
    engine::Ref<engine::GameObject> Claimed;
    engine::Ref<engine::GameObject> NotClaimed;
    engine::Ref<engine::GameObject> Claiming;

    void SetState(eState state);
};
