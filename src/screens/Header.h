#pragma once
// The strip along the top of the home: the player's coins, which open the shop page, and
// the settings button.
#include "platform/Component.h"

namespace engine {
class Transform;
}

class Header : public engine::Behaviour {
public:
    // Opens "Shop" unless the shop is showing already.
    void OnClickCoin();
    // Opens "Setting".
    void OnButtonSetting();

    // The strip, with its buttons bound, under parent.
    static Header* Build(engine::Transform* parent);
};
