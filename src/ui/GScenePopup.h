#pragma once
// Opens a screen as a popup above what is shown, with a dimming shield under it, and
// closes it again. Both run as sequences on the update manager with input blocked
// throughout; callbacks run guarded.
#include <any>
#include <optional>
#include <string>

#include "framework/GActionExtension.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

class GState;

class GScenePopup {
public:
    static engine::SequenceHandle Show(const std::string& sceneName, std::any data = {},
                                       std::optional<bool> useShield = std::nullopt,
                                       const std::string& animationName = "IEEnter", Action beforeShow = {},
                                       Action afterShow = {}, Action beforeClose = {}, Action afterClose = {});
    static engine::SequenceHandle Close(GState* state, const std::string& animationName = "IEHide", Action complete = {});

private:
    struct ShowRequest {
        std::string sceneName;
        std::any data;
        std::optional<bool> useShield;
        std::string animationName;
        Action beforeShow, afterShow, beforeClose, afterClose;
    };
    static engine::Sequence IEShow(ShowRequest request);
    static engine::Sequence IEOpen(GState* state, ShowRequest request);
    static engine::Sequence IEClose(engine::Ref<GState> state, std::string animationName, Action complete);
};
