#pragma once
// The input blocker: a counter of open blocks. While any block is open the interface's
// event system is off, so no button reacts and the puzzle (which treats a missing event
// system as "over the interface") ignores touches.
#include <cstdint>

#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"

namespace engine {
class EventSystem;
}

class GInputBlocker : public GSingleton<GInputBlocker>, public IAwake {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Core/InputBlocker";

    void OnAwake() override;

    static void Block();
    static void UnBlock();
    static bool IsBlocking();

    int32_t Counter() const { return counter_; }
    engine::EventSystem* EventSystem() const { return eventSystem_; }

    // The template of the blocker's event system.
    static void RegisterTemplate();

private:
    void Apply(bool on);
    int32_t counter_ = 0;
    engine::EventSystem* eventSystem_ = nullptr;
};

// An input block owned by a timed sequence or a component: it is released when the owner
// lets go of it or is destroyed, also when a sequence is cut short with its host, so a
// block never outlives what opened it.
class GInputBlockHold {
public:
    GInputBlockHold() = default;
    ~GInputBlockHold() { Release(); }
    GInputBlockHold(const GInputBlockHold&) = delete;
    GInputBlockHold& operator=(const GInputBlockHold&) = delete;

    void Hold();
    void Release();
    bool IsHeld() const { return held_; }

private:
    bool held_ = false;
};
