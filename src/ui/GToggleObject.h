#pragma once
// Shows one of two objects: Active for true, InActive for false.
#include "platform/GameObject.h"

class GToggleObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> Active;
    engine::Ref<engine::GameObject> InActive;

    void Set(bool value);
};
