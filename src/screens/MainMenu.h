#pragma once
// The middle page of the home: the play button, which continues the first pack that is
// open and not finished at its next level.
#include "ui/GState.h"

class GButton;

class MainMenu : public GState {
public:
    engine::Ref<GButton> m_ButtonPlay;

    // Nothing when no pack can be played.
    void OnButtonPlay();

    // The scene "MainMenu".
    static void RegisterScene();

protected:
    void InitializeView() override;
};
