#pragma once
// Starts the ad-mediation network: a component on an object of its own that survives scene
// changes. When it starts it hands the network the adapter's app key (with client-side
// callbacks on, the advertiser id logged and the integration checked) and marks the
// adapter started; from then on it forwards every pause and resume of the app to the
// network.
#include "platform/Component.h"

class MyAppStart : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "MyAppStart";

    // The object carrying it, kept across scene changes.
    static MyAppStart* Create();

    void Start() override;
    void OnApplicationPause(bool paused) override;
};
