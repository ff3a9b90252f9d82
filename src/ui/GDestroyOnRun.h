#pragma once
// Content placed in a scene only for laying it out: gone as soon as the scene is built.
#include "platform/GameObject.h"

class GDestroyOnRun : public engine::Component {
public:
    void Awake() override { engine::Destroy(gameObject()); }
};
