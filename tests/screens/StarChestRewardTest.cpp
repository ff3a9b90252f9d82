// The star chest: the three kinds of reward, granted on entry but shown only as the
// coins fly in after the claim, a claim held back until the chest has opened, and coins
// never left held back.
#include <gtest/gtest.h>

#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "screens/RewardPopupFixture.h"
#include "screens/StarChestReward.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"

namespace screens_tests {
namespace {

// Entry wait, swell, settle and light, claim button fade.
constexpr float kOpening = 1.0f + 0.2f + 0.5f + 0.3f;

class StarChestRewardTest : public RewardPopupFixture {
protected:
    // Returns as soon as the popup is open, with the opening animation still ahead, so that tests
    // can look at the closed chest.
    StarChestReward* OpenChest() {
        GScenePopup::Show(GameDefine::SCENE_NAME_STAR_CHEST_REWARD);
        RunUntil([this] { return IsOpen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD); });
        return static_cast<StarChestReward*>(Screen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD));
    }
    // Counts hidden parents too: an object that is switched on inside a hidden parent is not
    // shown.
    bool Shown(StarChestReward* chest, const char* name) { return Find(chest, name)->ActiveInHierarchy(); }
    // Opens chests (claiming those without coins) until one holds coins.
    StarChestReward* OpenChestWithCoins() {
        // A chest without coins is claimed and settled before the next one opens, and it adds
        // hints alone. The coin value afterwards is therefore exactly what the returned chest
        // paid, which the tests below build on.
        for (;;) {
            StarChestReward* chest = OpenChest();
            RunFrames(2);
            if (chest->RewardCoin() > 0) return chest;
            RunSeconds(kOpening);
            Tap(chest, "ButtonClaim");
            Settle();
        }
    }
};

// Tries seeds from 1 up until each of the three kinds has come up, and fails at the end if 39
// seeds did not bring them all.
TEST_F(StarChestRewardTest, EachKindPaysItsOwnRewardOnEntryWithoutMovingTheCounter) {
    bool seen[3] = {false, false, false};
    for (uint32_t seed = 1; seed < 40 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        // Seeded before the chest opens, since the reward is rolled on entry; the same seed then
        // gives the same chest in each run.
        engine::Random::Seed(seed);
        int coins = Currency("Coin")->Value(), hints = Currency("Hint")->Value();
        float shown = Currency("Coin")->Current();
        StarChestReward* chest = OpenChest();
        RunFrames(2);
        int kind = chest->RewardIndex();
        seen[kind] = true;
        SCOPED_TRACE("kind " + std::to_string(kind) + ", coins " + std::to_string(chest->RewardCoin()));
        switch (kind) {
            case 0:
                // The coins-only kind pays double the mixed kind's range: 6 to 19 becomes 12 to
                // 38, in even numbers.
                EXPECT_EQ(chest->RewardCoin() % 2, 0);
                EXPECT_GE(chest->RewardCoin(), 12);
                EXPECT_LE(chest->RewardCoin(), 38);
                EXPECT_EQ(chest->RewardHint(), 0);
                break;
            case 1:
                EXPECT_EQ(chest->RewardCoin(), 0);
                EXPECT_EQ(chest->RewardHint(), 2);
                break;
            default:
                EXPECT_GE(chest->RewardCoin(), 6);
                EXPECT_LE(chest->RewardCoin(), 19);
                EXPECT_EQ(chest->RewardHint(), 1);
        }
        // The value includes the reward at once, while the same amount is held back from the
        // counter. With 20 coins and a reward of 14 the value is 34, the held part 14 and the
        // counter still 20; after the claim nothing is held and the counter reads 34.
        EXPECT_EQ(Currency("Coin")->Value(), coins + chest->RewardCoin());
        EXPECT_EQ(Currency("Coin")->Fake(), chest->RewardCoin());
        EXPECT_EQ(Currency("Coin")->Current(), shown);
        EXPECT_EQ(Currency("Hint")->Value(), hints + chest->RewardHint());
        // Asks for the object's own switch, as the rewards are not on show this early.
        EXPECT_EQ(Find(chest, "Coin")->ActiveSelf(), chest->RewardCoin() > 0);
        EXPECT_EQ(Find(chest, "Hint")->ActiveSelf(), chest->RewardHint() > 0);

        RunSeconds(kOpening);
        ASSERT_TRUE(Tap(chest, "ButtonClaim"));
        Settle();
        EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD));
        EXPECT_EQ(Currency("Coin")->Fake(), 0);
        EXPECT_EQ(Currency("Coin")->Current(), static_cast<float>(Currency("Coin")->Value()));
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(StarChestRewardTest, TheChestOpensInItsOrderAndClaimWaitsForTheButton) {
    StarChestReward* chest = OpenChestWithCoins();
    int coins = Currency("Coin")->Value();
    // Half a second in, still within the entry wait of 1 s.
    RunSeconds(0.5f);
    EXPECT_TRUE(chest->IsAnimating());
    EXPECT_TRUE(Shown(chest, "ClosedChest"));
    EXPECT_FALSE(Shown(chest, "OpenedChest"));
    EXPECT_FALSE(Shown(chest, "RewardParent"));
    // Calls the handler directly, past the button, so the handler itself has to refuse while the
    // chest is opening.
    chest->OnButtonClaim();
    // About 1.3 s in: the swell ended at 1.2 s, but the claim button is not ready until 2 s.
    RunSeconds(0.6f + 0.2f);  // past the swell
    EXPECT_FALSE(chest->IsAnimating());
    EXPECT_FALSE(Shown(chest, "ClosedChest"));
    EXPECT_TRUE(Shown(chest, "OpenedChest"));
    EXPECT_TRUE(Shown(chest, "RewardParent"));
    Tap(chest, "ButtonClaim");  // still held back by the button until the end
    EXPECT_TRUE(IsOpen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD));
    // All coins are still held, so neither of the two early claims went through.
    EXPECT_EQ(Currency("Coin")->Fake(), coins);

    RunSeconds(kOpening);
    // The second tap must change nothing: the value stays as granted on entry, because a claim
    // merely releases the held coins.
    ASSERT_TRUE(Tap(chest, "ButtonClaim", 2));
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD));
    EXPECT_EQ(Currency("Coin")->Value(), coins);
    EXPECT_EQ(Currency("Coin")->Fake(), 0);
}

TEST_F(StarChestRewardTest, ThePauseBeforeTheClaimSavesTheChestCoins) {
    StarChestReward* chest = OpenChestWithCoins();
    int coins = Currency("Coin")->Value();
    // The save holds the full value although the counter still shows 0, so the coins survive if
    // the app ends before the claim.
    EXPECT_EQ(SavedInt("Orvellis.Currency.Coin"), coins);
    EXPECT_EQ(Currency("Coin")->Current(), 0.f);
    // Going to the background does not count as a claim; the chest stays open.
    EXPECT_TRUE(IsOpen(chest->GetSceneName()));
}

TEST_F(StarChestRewardTest, LeavingWithoutTheClaimShowsTheHeldCoins) {
    OpenChestWithCoins();
    int coins = Currency("Coin")->Value();
    // Changes the scene without Back or a claim, so the held coins have to be released by the
    // chest's leaving alone.
    GSceneChanger::Fade(GameDefine::SCENE_NAME_SHOP, 0.1f, 0.1f);
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD));
    EXPECT_EQ(Currency("Coin")->Fake(), 0);
    EXPECT_EQ(Currency("Coin")->Current(), static_cast<float>(coins));
}

}  // namespace
}  // namespace screens_tests
