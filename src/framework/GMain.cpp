/*
 * Brings the framework up in one pass: update manager first, then the services, then the four
 * start-up phases. In each phase the bootstrap's own hook runs before the services' step.
 */
#include "framework/GMain.h"

#include "framework/GCheat.h"
#include "framework/GSaveGameManager.h"
#include "framework/GSession.h"
#include "framework/GTrackingManager.h"
#include "framework/GUpdateManager.h"
#include "platform/Engine.h"

// Popped one by one because a vector does not promise to destroy its elements last to first.
GMain::~GMain() {
    while (!services_.empty()) services_.pop_back();
}

void GMain::StartService() {
    engine::Engine::SetTargetFrameRate(60);
    // Must come before Setup, since Add uses the instance without a null check.
    GUpdateManager::SetInstance(GUpdateManager::Create());
    GUpdateManager* manager = GUpdateManager::Instance();
    Setup();
    OnSetup();
    manager->Begin();
    OnAwake();
    manager->TriggerAwake();
    OnInitialize();
    manager->TriggerInitialize();
    OnPreStart();
    manager->TriggerPreStart();
    OnStart();
    manager->TriggerStart();
}

void GMain::Add(GSingletonBase* o) { GUpdateManager::Instance()->Add(o); }

void GMain::Setup() {
    for (const ServiceConstructor& construct : ServiceConstructors()) construct();
}

std::vector<GMain::ServiceConstructor> GMain::ServiceConstructors() {
    return {
        [this] { InitializeCheat(); },
        [this] { InitializeSaveGame(); },
        [this] { InitializeSession(); },
        [this] { InitializeTracking(); },
    };
}

void GMain::InitializeCheat() { AddService<GCheat>(); }
void GMain::InitializeSaveGame() { AddService<GSaveGameManager>(); }
void GMain::InitializeSession() { AddService<GSession>(); }
// Reached by a virtual call from the constructor list, so an override takes its place there.
void GMain::InitializeTracking() { AddService<GTrackingManager>(); }
