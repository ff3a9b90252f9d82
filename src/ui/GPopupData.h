#pragma once
// What a popup screen says about its own openings (set in its scene), and the close
// callbacks of one opening (added while it is open).
#include <string>

#include "framework/GActionExtension.h"
#include "platform/Component.h"

class GPopupData : public engine::Component {
public:
    struct ShieldSettings {
        bool Enabled = false;
        bool Value = true;
        bool Interactive = true;
    };
    struct AnimationSettings {
        bool Enabled = false;
        std::string Value = "IEEnter";
    };
    ShieldSettings UseShield;
    AnimationSettings EnterAnimation;
};

class GPopupCallback : public engine::Component {
public:
    Action BeforeClose;
    Action AfterClose;
};
