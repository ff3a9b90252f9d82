#pragma once
// Replaces everything shown by another full screen, behind a fade to an opaque overlay
// and back, with input blocked throughout.
#include <any>
#include <string>

#include "framework/GActionExtension.h"
#include "platform/Sequence.h"

class GSceneChanger {
public:
    static engine::SequenceHandle Fade(const std::string& sceneName, float fadeIn = 0.25f, float fadeOut = 0.25f,
                                       std::any data = {}, Action callback = {});

private:
    static engine::Sequence IEFade(std::string sceneName, float fadeIn, float fadeOut, std::any data, Action callback);
};
