#pragma once
// The special offer's popup ("SpecialOffer"): the panel of the offer of the moment (one
// per offer, in the offers' order, each holding the cell that sells it), none when
// nothing is on offer, and the time left until the offer changes. A purchase, or the back
// action, closes it. Opened from the main menu's offer button and by the home on its own.
#include <vector>

#include "framework/GTimeSpanText.h"
#include "framework/Lifecycle.h"
#include "platform/Object.h"
#include "ui/GState.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SpecialOffer : public GState, public IGUI {
public:
    engine::Ref<engine::Text> m_TextTime;
    std::vector<engine::Ref<engine::GameObject>> m_ContentPanelList;

    void Active() override;
    void Deactive() override;
    void Enter() override;
    void Back() override;
    void DoGUI() override;
    void OnBuySuccess();

    // The scene "SpecialOffer".
    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    GTimeSpanText::Buffer m_TimeBuffer{};
    engine::Ref<engine::GameObject> m_NoOffer;
};
