#pragma once
// Showing and hiding a canvas group the way screens do: shown is opaque and catches
// touches, hidden is clear and lets them through to what lies below. The group stays
// interactable either way, so its buttons do not look disabled while it fades.
namespace engine {
class CanvasGroup;
}

class CanvasGroupExtension {
public:
    static void SetActive(engine::CanvasGroup* group, bool active);
    // Whether it catches touches, its alpha left alone (a group that fades in or out).
    static void SetInteractive(engine::CanvasGroup* group, bool interactive);
};
