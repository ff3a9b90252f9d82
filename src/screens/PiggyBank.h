#pragma once
// The piggy bank's popup ("PiggyBank"): the bank's look for its fill state, the saved
// coins and how far the bank is filled, and the buy button, usable from the buyable
// amount on. A purchase, or the back action, closes it. Opened from the main menu's
// piggy button and by the home screen on its own.
#include <array>

#include "platform/Object.h"
#include "ui/GState.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class GButton;
class ButtonBuyPiggyBank;

class PiggyBank : public GState {
public:
    engine::Ref<GButton> m_ButtonBuy;
    engine::Ref<ButtonBuyPiggyBank> m_ButtonBuyPiggyBank;
    engine::Ref<engine::Text> m_TextCoin;
    engine::Ref<engine::Image> m_ImageProgress;
    std::array<engine::Ref<engine::GameObject>, 3> m_StateList;

    void Enter() override;
    void Back() override;

    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    void OnBuySuccess();
};
