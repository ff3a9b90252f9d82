#pragma once
// The game's rule for the splash advertisement: only once the player has cleared every
// level of the catalogue's first pack.
#include "monetisation/ISplashAdHandler.h"

namespace app {

class SplashAdHandler : public ISplashAdHandler {
public:
    bool WillShow() override;
    bool CustomAction() override { return false; }
    void Execute(Action action) override { GActionExtension::Execute(action); }
};

}  // namespace app
