/*
 * Holds effect settings that can play themselves, and components that answer pointer events with a
 * sound or a haptic. The engine's pointer callbacks all run into one private test, which compares
 * the moment with the subclass's mask and then calls its reaction.
 */
#pragma once
// Effect data holders and the pointer components that click or vibrate an element.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/EventHandlers.h"
#include "ui/GVibrate.h"

namespace engine {
class AudioClip;
}

struct GAudioClipSfx {
    std::shared_ptr<engine::AudioClip> AudioClip;
    float Volume = 1;
    float Pitch = 1;
    void Play() const;
};

class GAudioSourceSfx : public engine::Behaviour {
public:
    std::string Id;
    std::shared_ptr<engine::AudioClip> AudioClip;
    float Volume = 1;
    float Pitch = 1;
    void Play() const;
};

// Pointer moments, as bit flags.
enum GPointerMoment : int { PointerDown = 1, PointerUp = 2, PointerClick = 4 };

// A subclass supplies only the mask and the reaction; the three handlers stay here.
class GPointerReaction : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { On(PointerDown); }
    void OnPointerUp(engine::PointerEventData&) override { On(PointerUp); }
    void OnPointerClick(engine::PointerEventData&) override { On(PointerClick); }

protected:
    virtual int Moments() const = 0;
    virtual void React() = 0;

private:
    void On(int moment) {
        // The mask may combine flags: 5 is PointerDown plus PointerClick, so a click (5 & 4 = 4)
        // reacts and a release (5 & 2 = 0) does not.
        if (Moments() & moment) React();
    }
};

class GSoundPointer : public GPointerReaction {
public:
    int Type = PointerDown;

protected:
    int Moments() const override { return Type; }
    void React() override;
};

class GVibratePointer : public GPointerReaction {
public:
    HapticType Type = HapticType::LightImpact;
    // The moment mask; Type is taken by the haptic here, unlike in GSoundPointer.
    int When = PointerDown;

protected:
    int Moments() const override { return When; }
    void React() override { GVibrate::Haptic(Type); }
};
