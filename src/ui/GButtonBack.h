#pragma once
// Buttons with a fixed, local behaviour: back (the same as the device's back key) and the
// leaderboard button, which does nothing in this game.
#include "ui/GButton.h"

class GButtonBack : public GButton {
public:
    void Awake() override;
};

class GButtonLeaderBoard : public GButton {};
