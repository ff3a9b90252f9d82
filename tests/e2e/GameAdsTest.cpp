// The game screen with the test ad network: the free hint offered for a video when the
// player seems stuck, and the interstitial between levels as the remote values pace it. A
// frame with the offer shown is written to game_free_hint.png in the build folder.
#include <gtest/gtest.h>

#include "e2e/GameScreenFixture.h"
#include "economy/GCurrency.h"
#include "economy/GLevelLoopHooks.h"
#include "framework/GSaveGameManager.h"
#include "monetisation/GAdvertisement.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Transform.h"
#include "puzzle/Game.h"
#include "puzzle/LevelDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "ui/GButton.h"
#include "ui/GInputBlocker.h"

namespace e2e_tests {
namespace {

class GameAdsTest : public GameScreenFixture {
protected:
    static GAdvertisement* Ads() { return GAdvertisement::Instance(); }
    // A level with its offer's control at rest, once a rewarded video is ready.
    puzzle::Game* OpenWithVideo(int pack, int level) {
        puzzle::Game* game = Open(pack, level);
        if (!game || !RunUntil([] { return Ads()->IsRewardAvailable(); }, 60 * 10)) return nullptr;
        return game;
    }
    static bool Offered(const puzzle::Game& game) {
        return game.FreeHintStatus == 1 && game.ButtonFreeHint->Alpha() == 1 && game.ButtonFreeHint->BlocksRaycasts();
    }
    // A release as the controller reports it, then the offer's delay, fade and slide (1.2 s).
    void Release(puzzle::Game& game, int moveCount) {
        game.puzzleCtrl->onMouseCount(moveCount);
        RunSeconds(1.3f);
    }
    // Clears the shown level, claims and goes on with next.
    void ClearAndNext(float playTime = 0) {
        puzzle::Game* game = Shown();
        game->m_PlayTime = playTime;
        game->OnPuzzleClear(1);
        ASSERT_TRUE(RunUntil([game] { return game->RewardCoinStatus == -1; }));
        game->OnButtonClaim();
        ASSERT_TRUE(RunUntil([game] { return game->CompleteGroup->BlocksRaycasts(); }));
        game->Next();
    }
    // The level on screen once any interstitial and the change to it are over.
    int LevelAfterNext() {
        int before = Entries(GameDefine::SCENE_NAME_HOME);
        bool shown = RunUntil([] { return Shown() && Shown()->IsActive() && !Shown()->IsComplete && !GInputBlocker::IsBlocking(); }, 60 * 10);
        return shown && Entries(GameDefine::SCENE_NAME_HOME) == before ? Shown()->Data()->LevelIndex : -1;
    }
    int Interstitials() const {
        int n = 0;
        for (const TrackedEvent& e : Events("ADS_INTERSTITIAL")) n += e.parameters == "location = inter_next_game";
        return n;
    }
};

TEST_F(GameAdsTest, TheFreeHintIsOfferedAtEachMultipleOfTwiceThePiecesNeverInTheFirstPack) {
    struct Case { int pack; int periods; int extra; bool offered; };
    const Case cases[] = {{1, 1, 0, true}, {1, 2, 0, true}, {1, 1, -1, false}, {1, 0, 0, false}, {0, 1, 0, false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        puzzle::Game* game = OpenWithVideo(c.pack, 0);
        ASSERT_TRUE(game);
        float restX = game->ButtonFreeHint->transform()->Position().x;
        Release(*game, 2 * game->Level->Blockcount * c.periods + c.extra);
        EXPECT_EQ(Offered(*game), c.offered) << "pack " << c.pack << ", " << c.periods << " periods " << c.extra;
        if (c.offered) {
            EXPECT_NEAR(game->ButtonFreeHint->transform()->Position().x - restX, 0.5f, 1e-3f);
        }
    }
}

// The ring goes from whole to 0.16 over 10 s, then the offer goes for the rest of the level.
TEST_F(GameAdsTest, TheOfferShrinksItsRingForTenSecondsThenGoesForGood) {
    puzzle::Game* game = OpenWithVideo(1, 0);
    ASSERT_TRUE(game);
    int period = 2 * game->Level->Blockcount;
    Release(*game, period);
    ASSERT_TRUE(Offered(*game));
    SaveFrame("game_free_hint.png");
    RunSeconds(5 - 0.5f);  // its countdown began 0.8 s into the 1.3 s above
    EXPECT_NEAR(game->FreeHintSlider->FillAmount(), 1 - 0.84f * 0.5f, 0.02f);
    RunSeconds(5.2f);
    EXPECT_EQ(game->FreeHintStatus, 2);
    EXPECT_EQ(game->ButtonFreeHint->Alpha(), 0);
    EXPECT_FALSE(game->ButtonFreeHint->BlocksRaycasts());
    Release(*game, 2 * period);
    EXPECT_FALSE(Offered(*game));
}

TEST_F(GameAdsTest, AWatchedVideoPlacesAPieceAndTheOfferGoes) {
    puzzle::Game* game = OpenWithVideo(1, 0);
    ASSERT_TRUE(game);
    int unset = game->puzzleCtrl->NumberOfUnSetBox();
    Release(*game, 2 * game->Level->Blockcount);
    ASSERT_TRUE(Offered(*game));
    Tap(Button("FreeHint"));
    ASSERT_TRUE(RunUntil([&] { return game->puzzleCtrl->NumberOfUnSetBox() == unset - 1; }, 60 * 10));
    RunSeconds(0.5f);
    EXPECT_EQ(game->ButtonFreeHint->Alpha(), 0);
    EXPECT_EQ(Events("ADS_REWARD").size(), 1u);
}

// With the defaults: from more than 10 stars on, every fourth next shows one (each clear
// adds a star: 9 stars give 10 after the first clear, so counting starts at the second); a
// level that took four minutes shows one at once; never in the first pack, never with
// ads removed.
TEST_F(GameAdsTest, TheFourthNextWithEnoughStarsShowsAnInterstitialThenGoesOn) {
    struct Case { int pack; int stars; bool removed; float firstPlayTime; int shownOn; };
    const Case cases[] = {
        {1, 16, false, 0, 4}, {1, 9, false, 0, 0}, {0, 16, false, 0, 0}, {1, 16, true, 0, 0}, {1, 0, false, 240, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Currency("Star")->Add(c.stars);
        // The chest is left out: a clear that reaches its step would go home instead.
        GLevelLoopHooks::StarReward = nullptr;
        GSaveGameManager::Instance()->SyncSave()->Save("UserData.IAP.RemoveAd", c.removed);
        ASSERT_TRUE(Open(c.pack, 0));
        ASSERT_TRUE(RunUntil([] { return Ads()->IsInterstitialAvailable(); }, 60 * 15));
        int shownOn = 0;
        for (int next = 1; next <= 4; ++next) {
            ClearAndNext(next == 1 ? c.firstPlayTime : 0);
            if (!shownOn && Interstitials() == 1) shownOn = next;
            EXPECT_EQ(LevelAfterNext(), next) << "pack " << c.pack << ", stars " << c.stars << ", next " << next;
        }
        EXPECT_EQ(shownOn, c.shownOn) << "pack " << c.pack << ", stars " << c.stars << (c.removed ? ", ads removed" : "");
        EXPECT_EQ(Interstitials(), c.shownOn ? 1 : 0);
        if (c.shownOn == 4) {
            EXPECT_EQ(puzzle::Game::GameCountForInterstitial, 0);  // the closed ad starts the count again
        }
    }
}

// An interstitial that is ready but refused (a rewarded video is still open) holds nobody back.
TEST_F(GameAdsTest, ARefusedInterstitialLetsNextGoOnAtOnce) {
    ASSERT_TRUE(Open(1, 0));
    ASSERT_TRUE(RunUntil([] { return Ads()->IsInterstitialAvailable() && Ads()->IsRewardAvailable(); }, 60 * 15));
    ASSERT_TRUE(Ads()->ShowRewardVideo("test", {}));
    ASSERT_TRUE(Ads()->IsInterstitialAvailable());  // ready, so the screen asks for it
    ClearAndNext(240);
    EXPECT_EQ(Interstitials(), 0);
    EXPECT_TRUE(RunUntil([] { return Shown() && Shown()->Data()->LevelIndex == 1 && Shown()->IsActive(); }, 60 * 2));
}

}  // namespace
}  // namespace e2e_tests
