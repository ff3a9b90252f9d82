#pragma once
// The middle page of the home: the play button, which continues the first pack that is
// open and not finished at its next level; the star chest's bar, which runs up to the
// stars earned since it was last shown (opening the chest on the way); the daily quest
// button with its badge while a quest reward waits; the piggy bank's button (from 15
// stars, its look following the bank's fill); the special offer's button with its time
// left and the picture of the product on offer, and the special bundle's button while
// that bundle can still be bought.
#include <array>
#include <memory>
#include <vector>

#include "framework/GTimeSpanText.h"
#include "framework/Lifecycle.h"
#include "ui/GState.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class GButton;
class StarRewardBar;

class MainMenu : public GState, public IGUI {
public:
    engine::Ref<GButton> m_ButtonPlay;
    engine::Ref<GButton> m_ButtonDailyQuest;
    engine::Ref<engine::GameObject> m_DailyQuestNotification;
    engine::Ref<StarRewardBar> m_StarReward;
    engine::Ref<GButton> m_ButtonPiggyBank;
    // One per fill state of the bank: below the buyable amount, below the maximum, full.
    std::array<engine::Ref<engine::GameObject>, 3> m_PiggyBankStateList;
    engine::Ref<GButton> m_ButtonSpecialOffer;
    engine::Ref<GButton> m_ButtonSpecialOffer2;
    engine::Ref<engine::Image> m_ImageSpecialOffer;
    engine::Ref<engine::Text> m_TextSpecialOfferTime;
    GTimeSpanText::Buffer m_SpecialOfferTimeText{};
    // One per entry of the special offer table, in its order.
    std::vector<std::shared_ptr<engine::Sprite>> m_SpriteSpecialOffer;

    // Nothing when no pack can be played.
    void OnButtonPlay();
    void OnButtonDailyQuest();
    void OnButtonPiggyBank();
    void OnButtonSpecialOffer();
    void OnButtonSpecialOffer2();

    void Enter() override;
    void Active() override;
    void Deactive() override;
    void DoGUI() override;
    void UpdateSpecialOfferAvailability();
    void UpdateDailyQuest();
    void UpdatePiggyBank();
    // The special bundle's button shows exactly while the bundle can still be bought.
    void UpdateSpecialOffer2();

    // The scene "MainMenu".
    static void RegisterScene();

protected:
    void InitializeView() override;
};
