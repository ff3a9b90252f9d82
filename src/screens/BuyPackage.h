#pragma once
// The offer to open a locked pack with coins instead of stars: it shows the stars the pack
// needs and its coin price. Buying takes the coins and opens the pack at once (so a save
// never holds one without the other), closes, and then tells the pack page, which starts
// the pack. Without enough coins it closes and the shop is shown. Whatever is tapped, one
// opening answers once.
#include <cstdint>

#include "puzzle/PackagePopupData.h"
#include "ui/GState.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class BuyPackage : public GStateData<puzzle::BuyPackageData> {
public:
    engine::Ref<engine::Text> Content;
    engine::Ref<engine::Text> ButtonMessage;
    engine::Ref<engine::CanvasGroup> Header;
    int32_t Price = 0;

    void Enter() override;
    void Back() override;
    void OnButtonBuy();

    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    engine::Sequence IEEnter();
    engine::Sequence IEHide();
    // True the first time in an opening; a popup closing already takes no more taps.
    bool Answer();

    bool m_Answered = false;
};
