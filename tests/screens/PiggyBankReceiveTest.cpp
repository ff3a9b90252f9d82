// The piggy bank's drop after a level: which icons land and which pass by, the amount
// and the full look, and the popup closing itself, also when icons are handed out twice.
// Frames of a drop into a nearly full bank are written to store_piggy_receive_*.png in
// the build folder for a look.
#include "screens/PiggyBankReceive.h"

#include <gtest/gtest.h>

#include "economy/CoinTween.h"
#include "framework/GameDefine.h"
#include "monetisation/PiggyBankService.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "screens/StoreScreenFixture.h"
#include "ui/GFlow.h"

namespace screens_tests {
namespace {

class PiggyBankReceiveTest : public StoreScreenFixture {
protected:
    void SetUp() override {
        StoreScreenFixture::SetUp();
        BootStore();
    }
    // Loads the popup without showing it, so a test can change it first.
    PiggyBankReceive* Prepare() {
        GFlow::Instance()->PrepareScene(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE, {});
        EXPECT_TRUE(RunUntil([this] { return Screen(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE) != nullptr; }));
        auto* popup = static_cast<PiggyBankReceive*>(Screen(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE));
        for (CoinTween* path : {popup->m_CoinTweenIn.Get(), popup->m_CoinTweenOut.Get()})
            path->OnEvent.Add([this](const std::string& name, engine::RectTransform*) {
                if (name == "Received") ++received;
                if (name == "PlaySound") ++sounds;
            });
        return popup;
    }
    static std::string Shown(PiggyBankReceive* popup) {
        if (popup->m_Full->ActiveSelf()) return "FULL";
        return popup->m_Coin->ActiveSelf() ? popup->m_TextCoin->GetText() : "";
    }
    static PiggyBankService* Bank() { return PiggyBankService::Instance(); }
    bool Closed() { return !IsOpen(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE); }

    int received = 0;  // icons that landed in the piggy
    int sounds = 0;    // every icon makes one sound, landing or glancing off
};

TEST_F(PiggyBankReceiveTest, TheIconsThatFitLandTheRestPassByAndThePopupClosesOnItsOwn) {
    struct Case {
        int before;
        int landed;
        int passed;
        const char* first;  // shown once the first icon is done
        const char* last;
    };
    const Case cases[] = {
        {0, 5, 0, "10", "50"},
        {580, 2, 3, "590", "FULL"},
        {600, 0, 5, "FULL", "FULL"},
        {595, 0, 4, "595", "FULL"},  // 5 coins fit, less than one icon: the last look is still the bank's
    };
    PiggyBankReceive* popup = Prepare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        received = sounds = 0;
        Bank()->SetCoin(c.before);
        Open(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE);
        EXPECT_EQ(Shown(popup), c.before >= 600 ? "FULL" : std::to_string(c.before));
        ASSERT_TRUE(RunUntil([this] { return sounds > 0; }));
        RunFrames(1);
        EXPECT_EQ(Shown(popup), c.first);
        ASSERT_TRUE(RunUntil([this] { return Closed(); }, 600));
        EXPECT_EQ(received, c.landed);
        EXPECT_EQ(sounds - received, c.passed);
        EXPECT_EQ(Shown(popup), c.last);
        EXPECT_EQ(Bank()->Coin(), std::min(c.before + 50, 600));
        Settle();
    }
}

TEST_F(PiggyBankReceiveTest, WithFewerIconsThanFlightsEveryFlightStillEndsAndThePopupCloses) {
    PiggyBankReceive* popup = Prepare();
    popup->m_CoinList.resize(2);  // five flights share two icons
    Open(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE);
    ASSERT_TRUE(RunUntil([this] { return Closed(); }, 600));
    EXPECT_EQ(Bank()->Coin(), 50);
    EXPECT_EQ(Shown(popup), "50");
}

TEST_F(PiggyBankReceiveTest, ADropIntoANearlyFullBankEndsOnTheFullLook) {
    Bank()->SetCoin(580);
    PiggyBankReceive* popup = Prepare();
    Open(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE);
    RunSeconds(0.45f);
    SaveShot("store_piggy_receive_flight");
    ASSERT_TRUE(RunUntil([popup] { return popup->m_Full->ActiveSelf(); }, 300));
    RunSeconds(0.9f);  // the passing icons on their way
    SaveShot("store_piggy_receive_full");
    EXPECT_FALSE(Closed());
    ASSERT_TRUE(RunUntil([this] { return Closed(); }, 600));
}

}  // namespace
}  // namespace screens_tests
