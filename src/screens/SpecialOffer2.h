#pragma once
// The special bundle's popup ("SpecialOffer2"): the bundle's cell. A purchase, or the back
// action, closes it; whoever opened it looks at its own shortcut again then.
#include "ui/GState.h"

class SpecialOffer2 : public GState {
public:
    void Back() override;
    void OnBuySuccess();

    // The scene "SpecialOffer2".
    static void RegisterScene();

protected:
    void InitializeView() override;
};
