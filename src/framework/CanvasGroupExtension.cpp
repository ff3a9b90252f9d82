#include "framework/CanvasGroupExtension.h"

#include "platform/CanvasGroup.h"

void CanvasGroupExtension::SetActive(engine::CanvasGroup* group, bool active) {
    if (!group) return;
    group->SetAlpha(active ? 1.f : 0.f);
    SetInteractive(group, active);
}

// Only the catching: the buttons below keep their look while the group fades in.
void CanvasGroupExtension::SetInteractive(engine::CanvasGroup* group, bool interactive) {
    if (group) group->SetBlocksRaycasts(interactive);
}
