#pragma once
// The game's rule for the splash advertisement: whether one may show now, and whether the
// rule opens it itself (Execute gets the action that starts the interstitial).
#include "framework/GActionExtension.h"

class ISplashAdHandler {
public:
    virtual ~ISplashAdHandler() = default;
    virtual bool WillShow() = 0;
    virtual bool CustomAction() = 0;
    virtual void Execute(Action action) = 0;
};
