#pragma once
// The base of every cell that sells something: told when the shop that holds it becomes
// active, so it can look again at what it shows.
#include "platform/Component.h"

class ShopPackageBase : public engine::Behaviour {
public:
    virtual void OnActive() {}
};
