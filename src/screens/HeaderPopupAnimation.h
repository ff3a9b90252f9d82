#pragma once
// The enter and close animations of the popups whose title header fades on its own
// beside the panel: the shared popup animation (0.3 s from 1.1, or to 0.9) while the
// header fades in or out over the same time, then a wait of that time.
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace engine {
class CanvasGroup;
}
class GState;

namespace screens {

class HeaderPopupAnimation {
public:
    // Gives state its "IEEnter" and "IEHide".
    static void Add(GState& state, engine::Ref<engine::CanvasGroup> header);
    // One of the two, for a popup that does more around it.
    static engine::Sequence IEPlay(GState* state, engine::Ref<engine::CanvasGroup> header, bool show);
};

}  // namespace screens
