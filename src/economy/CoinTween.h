#pragma once
// Flies one object along a path of waypoints set in the layout (the piggy bank's coins
// as it breaks): after an optional real-time delay the object appears at the first
// waypoint and follows a Catmull-Rom curve through all of them over m_Duration. A
// waypoint named "Name-tag1-tag2" announces OnEvent("tag1", waypoint) and then
// OnEvent("tag2", waypoint) as the object reaches it. At the end the object hides. An
// object sent on a new flight before its last one ended leaves the last one at once; that
// one still completes, and the object goes on with the new flight.
#include <span>
#include <string>
#include <vector>

#include "framework/GActionExtension.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace engine {
class RectTransform;
}

class CoinTween : public engine::Behaviour {
public:
    static constexpr int kPathResolution = 10;

    float m_Duration = 1;
    std::vector<engine::Ref<engine::RectTransform>> m_Path;
    engine::Event<const std::string&, engine::RectTransform*> OnEvent;

    // Runs as a sequence on this component; it ends if the component is disabled.
    void TweenCoin(engine::RectTransform* target, float delay, Action complete);

    float Duration() const { return m_Duration; }
    std::span<const engine::Ref<engine::RectTransform>> Path() const { return m_Path; }
    // The waypoints' world positions, taken on first use and kept.
    const std::vector<engine::Vector3>& PositionList();

private:
    engine::Sequence IETweenCoin(engine::Ref<engine::RectTransform> target, float delay, Action complete);
    void Announce(int waypoint);

    std::vector<engine::Vector3> m_PositionList;
    bool hasPositions_ = false;
};
