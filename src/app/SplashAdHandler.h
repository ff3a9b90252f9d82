#pragma once
// The game's rule for the splash advertisement: only once the player has finished the
// first pack of the catalogue. The pack is read from the catalogue until the pack page
// holds the list.
#include "monetisation/ISplashAdHandler.h"

namespace app {

class SplashAdHandler : public ISplashAdHandler {
public:
    bool WillShow() override;
    bool CustomAction() override { return false; }
    void Execute(Action action) override { GActionExtension::Execute(action); }
};

}  // namespace app
