// The game screen played through the booted game: the clear and its rewards, the way on,
// the paid hint and its tutorial, the timing and coin-progress events, the multiplier,
// sharing. The shared picture is copied to game_share.png in the build folder for a look,
// and frames of the first level (game_first_level.png), a level with a hinted piece
// (game_mid_level.png) and the clear's reward panel (game_clear_panel.png) are written there.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>

#include "economy/GCurrency.h"
#include "economy/GLevelLoopHooks.h"
#include "framework/GSaveGameManager.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Screenshot.h"
#include "platform/Text.h"
#include "puzzle/Game.h"
#include "puzzle/HintPrice.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PackageData.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "ui/GButton.h"
#include "ui/GSceneChanger.h"
#include "ui/HomeData.h"
#include "e2e/GameScreenFixture.h"

namespace e2e_tests {
namespace {

// Read through Saved, whose default of 0 makes a missing key look the same as no clears.
constexpr const char* kFirstPackClears = "UserData.Package.pack_first_steps.ClearCount";

// The index must exist in the catalogue. The reference is good only until the next SetUp, which
// resets the shared catalogue.
puzzle::PackageDefinition& Pack(int index) { return *puzzle::PackageCatalogue::Shared().At(index)->m_PackageDefinition; }

class GameScreenTest : public GameScreenFixture {};

TEST_F(GameScreenTest, AClearCountsTheLevelAndItsStarAtOnceAndClaimPaysFourCoins) {
    puzzle::Game* game = Open(0, 0);
    ASSERT_TRUE(game);
    GCurrency* star = Currency("Star");
    // Both start at -1, a value no check below accepts, so the test also fails if the clear
    // callback never runs.
    int valueAtClear = -1;
    float shownAtClear = -1;
    game->puzzleCtrl->onPuzzleClear.Add([&](int) {
        valueAtClear = star->Value();
        shownAtClear = star->Current();
    });
    ASSERT_TRUE(Solve());
    // Saved with the clear, before any flight: a save in between holds both.
    EXPECT_EQ(valueAtClear, 1);
    // Value is the balance and Current the amount shown: 1 against 0 here, the difference being
    // the star still to fly.
    EXPECT_EQ(shownAtClear, 0);
    EXPECT_EQ(Saved(kFirstPackClears), 1);
    EXPECT_EQ(star->Value(), 1);
    EXPECT_EQ(star->Fake(), 0);  // the star has landed by the time the panel waits
    EXPECT_EQ(Saved("UserData.Game.RewardCount"), 1);

    ASSERT_TRUE(ClaimAndWaitForEnd());
    EXPECT_EQ(Currency("Coin")->Value(), 4);
    ASSERT_EQ(Events("completeLevel").size(), 1u);
    EXPECT_EQ(Events("completeLevel")[0].parameters, "name = First Steps, levelIndex = 0");
    ASSERT_EQ(Events("lessThan1Minute").size(), 1u);
    EXPECT_EQ(Events("lessThan1Minute")[0].parameters, "name = Pack01_Level01");
    // One clear out of the pack's ten levels must not report the pack as complete.
    EXPECT_TRUE(Events("packCompleted").empty());
}

TEST_F(GameScreenTest, ASecondClearReportIsIgnored) {
    puzzle::Game* game = Open(0, 0);
    ASSERT_TRUE(game);
    ASSERT_TRUE(Solve());
    game->OnPuzzleClear(40);
    // Gives a wrongly started second reward the time to land, so that it would show in the counts
    // below.
    Settle();
    EXPECT_EQ(Saved(kFirstPackClears), 1);
    EXPECT_EQ(Currency("Star")->Value(), 1);
    EXPECT_EQ(Events("completeLevel").size(), 1u);
}

TEST_F(GameScreenTest, NextOpensTheFollowingLevel) {
    ASSERT_TRUE(Open(1, 3));
    ASSERT_TRUE(Solve());
    ASSERT_TRUE(ClaimAndWaitForEnd());
    Tap(Button("Next"));
    // The old screen can still be the shown one for a while, so the wait asks for level index 4
    // and not just for an active game.
    ASSERT_TRUE(RunUntil([] { return Shown() && Shown()->IsActive() && Shown()->Data() && Shown()->Data()->LevelIndex == 4; }));
    EXPECT_EQ(Shown()->Data()->PackageIndex, 1);
}

// The last level of a pack: the home opens on the pack page, handed the pack and level,
// once however often next is pressed.
TEST_F(GameScreenTest, TheEndOfAPackGoesToThePackPageOnce) {
    int last = Pack(0).GetTotalLevelCount() - 1;
    // With ten levels last is 9, and a count of 9 marks all the earlier ones cleared, so this
    // clear completes the pack.
    Pack(0).SetClearCount(last);
    puzzle::Game* game = Open(0, last);
    ASSERT_TRUE(game);
    ASSERT_TRUE(Solve());
    ASSERT_TRUE(ClaimAndWaitForEnd());
    // Called directly, not tapped, so the second call arrives before a single frame has run and
    // the screen change cannot hide the button from it.
    game->Next();
    game->Next();
    ASSERT_TRUE(RunUntil([] { return Entries(GameDefine::SCENE_NAME_HOME) > 0; }));
    // A second entry would come late, so a further 60 frames run before the count is checked.
    RunFrames(60);
    EXPECT_EQ(Entries(GameDefine::SCENE_NAME_HOME), 1);
    // The pointer form of any_cast gives null for another type, which the ASSERT can report. The
    // pack page's own data sits one level deeper, as another any inside HomeData.
    const auto* home = std::any_cast<HomeData>(&EnteredWith(GameDefine::SCENE_NAME_HOME));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->Screen, GameDefine::SCENE_NAME_PACKAGE);
    const auto* page = std::any_cast<puzzle::PackageData>(&home->ScreenData);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PackageIndex, 0);
    EXPECT_EQ(page->LevelIndex, last);
    ASSERT_EQ(Events("packCompleted").size(), 1u);
    EXPECT_EQ(Events("packCompleted")[0].parameters, "name = Pack01");
}

struct ReadyChest : IStarRewardHook {
    bool Receivable() const override { return true; }
};

TEST_F(GameScreenTest, AStarChestReadySendsThePlayerHomeInsteadOfTheNextLevel) {
    ReadyChest chest;
    GLevelLoopHooks::StarReward = &chest;
    puzzle::Game* game = Open(1, 0);
    ASSERT_TRUE(game);
    // Reports the clear directly instead of letting the bot play; the rewards follow from this
    // call. Level 0 has a successor in this pack, so only the chest can send the player home.
    game->OnPuzzleClear(3);
    ASSERT_TRUE(RunUntil([game] { return game->RewardCoinStatus == -1; }));
    game->OnButtonClaim();
    Settle();
    game->Next();
    bool home = RunUntil([] { return Entries(GameDefine::SCENE_NAME_HOME) > 0; });
    // The hook points at a local object, so it is cleared before the ASSERT below, which returns
    // from the test when it fails.
    GLevelLoopHooks::StarReward = nullptr;
    ASSERT_TRUE(home);
    // No data means the plain home, unlike the end of a pack, which hands over the pack page.
    EXPECT_FALSE(EnteredWith(GameDefine::SCENE_NAME_HOME).has_value());
}

TEST_F(GameScreenTest, ALevelThatIsNotThereGoesHome) {
    struct Case { int pack, level; };
    // One past the last of ten levels, a negative level, and a pack that does not exist.
    for (Case c : {Case{0, 10}, Case{0, -1}, Case{99, 0}}) {
        // Each case gets a fresh boot and data folder; the first round takes down what the
        // framework's own SetUp built.
        TearDown();
        SetUp();
        // Open would wait for a playable game that never comes, so the fade is started directly.
        GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0, 0, puzzle::GameData{c.pack, c.level});
        EXPECT_TRUE(RunUntil([] { return Entries(GameDefine::SCENE_NAME_HOME) == 1; })) << c.pack << "/" << c.level;
        EXPECT_EQ(Saved(kFirstPackClears), 0);
    }
}

TEST_F(GameScreenTest, TheHomeButtonLeavesEveryPackButTheFirst) {
    puzzle::Game* game = Open(0, 0);
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->ButtonHome->interactable());
    SaveFrame("game_first_level.png");
    // The pointer is taken again, as opening another level may replace the game screen.
    game = Open(2, 0);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->ButtonHome->interactable());
    Tap(game->ButtonHome);
    ASSERT_TRUE(RunUntil([] { return Entries(GameDefine::SCENE_NAME_HOME) == 1; }));
    EXPECT_EQ(Events("homeFromGame").size(), 1u);
}

// The third level of the first pack leads a player who can pay for a hint to the button.
TEST_F(GameScreenTest, TheHintTutorialShowsOnlyToAPlayerWhoCanPayAndNeverUsedAHint) {
    struct Case { int pack, level, hints, coins; bool usedHint, shown; };
    // With no hints, 24 coins are too few and 25 enough, while one hint needs no coins at all. The
    // last three rows can all pay, but fail on a hint already used, the wrong level and the wrong
    // pack.
    const Case cases[] = {
        {0, 2, 0, 24, false, false}, {0, 2, 0, 25, false, true}, {0, 2, 1, 0, false, true},
        {0, 2, 5, 0, true, false},   {0, 1, 5, 0, false, false}, {1, 2, 5, 0, false, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Adding the difference, which may be negative, brings the balance to exactly c.hints
        // whatever a fresh save starts with. Coins start at 0 and need no such correction.
        Currency("Hint")->Add(c.hints - Currency("Hint")->Value());
        Currency("Coin")->Add(c.coins);
        puzzle::Game::SetHasUseHint(c.usedHint);
        puzzle::Game* game = Open(c.pack, c.level);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->Shield->Alpha() == 1 && game->Shield->BlocksRaycasts(), c.shown)
            << c.pack << "/" << c.level << " hints " << c.hints << " coins " << c.coins;
        EXPECT_EQ(game->Finger->Alpha() == 1, c.shown);
    }
}

TEST_F(GameScreenTest, AHintCostsAHintOrTwentyFiveCoinsAndWithNeitherOpensTheShop) {
    struct Case { int hints, coins, hintsAfter, coinsAfter; bool shop; };
    // A hint in stock is spent before coins: 2 hints and 30 coins become 1 and 30. Without one, 25
    // coins drop to 0, while 24 stay untouched and the shop opens.
    const Case cases[] = {{1, 0, 0, 0, false}, {0, 25, 0, 0, false}, {0, 24, 0, 24, true}, {2, 30, 1, 30, false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Currency("Hint")->Add(c.hints - Currency("Hint")->Value());
        Currency("Coin")->Add(c.coins);
        puzzle::Game* game = Open(0, 2);
        ASSERT_TRUE(game);
        Tap(game->ButtonHint);
        // The hint's effect must have finished before the balances and the boxes are counted.
        Settle();
        EXPECT_EQ(Currency("Hint")->Value(), c.hintsAfter) << c.hints << " hints, " << c.coins << " coins";
        EXPECT_EQ(Currency("Coin")->Value(), c.coinsAfter) << c.hints << " hints, " << c.coins << " coins";
        EXPECT_EQ(Entries(GameDefine::SCENE_NAME_SHOP), c.shop ? 1 : 0);
        EXPECT_EQ(puzzle::Game::HasUseHint(), !c.shop);
        EXPECT_EQ(Events("useHint").size(), c.shop ? 0u : 1u);
        // A paid hint sets exactly one box, so one fewer than the total is left unset; the way to
        // the shop sets none.
        EXPECT_EQ(game->puzzleCtrl->NumberOfUnSetBox(), static_cast<int>(game->puzzleCtrl->boxRootWidgets.size()) - (c.shop ? 0 : 1));
        EXPECT_FALSE(game->Shield->BlocksRaycasts());  // a hint ends the tutorial
    }
    // Taken after the loop, so it shows the last case, where a hint was paid and its piece placed.
    SaveFrame("game_mid_level.png");
}

TEST_F(GameScreenTest, TheHintButtonShowsTheHintsLeftAndThePriceOnceNoneIsLeft) {
    puzzle::Game* game = Open(1, 0);
    ASSERT_TRUE(game);
    auto* price = game->ButtonHint->GetComponent<puzzle::HintPrice>();
    ASSERT_TRUE(price);
    // Ends by going from 0 back to 1, so the price has to give way to the hint count again, not
    // only the reverse.
    for (int hints : {5, 0, 1}) {
        Currency("Hint")->Add(hints - Currency("Hint")->Value());
        // The panels follow the balance on the next frame, not within Add.
        RunFrames(1);
        EXPECT_EQ(price->m_PanelHint->ActiveSelf(), hints > 0) << hints;
        EXPECT_EQ(price->m_PanelCoin->ActiveSelf(), hints == 0) << hints;
    }
}

TEST_F(GameScreenTest, ALevelClearedUnderAMinuteIsQuickAndFromAMinuteOnTooLong) {
    struct Case { float playTime; const char* event; };
    // The two sides of the limit: 59 seconds is still quick, exactly 60 is already too long.
    for (Case c : {Case{59.f, "lessThan1Minute"}, Case{60.f, "playTooLong"}}) {
        TearDown();
        SetUp();
        puzzle::Game* game = Open(1, 4);
        ASSERT_TRUE(game);
        game->m_PlayTime = c.playTime;
        game->OnPuzzleClear(7);
        ASSERT_EQ(Events(c.event).size(), 1u) << c.playTime;
        EXPECT_EQ(Events(c.event)[0].parameters, "name = Pack02_Level05");
        // A sum of 1 proves that the other event was not tracked as well.
        EXPECT_EQ(Events("lessThan1Minute").size() + Events("playTooLong").size(), 1u);
    }
}

TEST_F(GameScreenTest, TheFifthClearInARowCompletesTheCoinProgress) {
    struct Case { int before, after; bool completed; };
    // The count goes from 3 to 4 without completing; from 4 the fifth clear wraps it to 0 and
    // tracks the event.
    for (Case c : {Case{3, 4, false}, Case{4, 0, true}}) {
        TearDown();
        SetUp();
        puzzle::Game::SetRewardCount(c.before);
        puzzle::Game* game = Open(1, 0);
        ASSERT_TRUE(game);
        game->OnPuzzleClear(3);
        ASSERT_TRUE(RunUntil([game] { return game->RewardCoinStatus == -1; }));
        EXPECT_EQ(puzzle::Game::RewardCount(), c.after);
        EXPECT_EQ(Events("completeCoinProgress").size(), c.completed ? 1u : 0u);
        // A cycle just completed shows all its marks lit.
        int lit = 0;
        // Lit means exactly white; the comparison adds 1 for each such mark.
        for (engine::Image* mark : game->RewardProgress) lit += mark->GetColor() == engine::Color::White();
        // The stored count is 0 after a completed cycle, yet five marks are expected.
        EXPECT_EQ(lit, c.completed ? 5 : c.after);
    }
}

TEST_F(GameScreenTest, EachZoneNamesItsMultiplierAndAnythingElseCountsOne) {
    puzzle::Game* game = Open(1, 0);
    ASSERT_TRUE(game);
    ASSERT_EQ(game->RewardStep.size(), 5u);
    // The anchored x is a zone's left edge, so half the width is added: a zone at 100 that is 60
    // wide has its middle at 130.
    auto middleOf = [](engine::RectTransform* step) { return step->AnchoredPosition().x + step->SizeDelta().x / 2; };
    EXPECT_EQ(game->MultiplierAt(middleOf(game->RewardStep[0])), 2);
    EXPECT_EQ(game->MultiplierAt(middleOf(game->RewardStep[1])), 3);
    EXPECT_EQ(game->MultiplierAt(middleOf(game->RewardStep[2])), 5);
    EXPECT_EQ(game->MultiplierAt(game->RewardStep[1]->AnchoredPosition().x), 3);  // a zone's left edge is its own
    EXPECT_EQ(game->MultiplierAt(-100), 1);
    // The multiplier is read from the zone object's name, which must be a positive whole number
    // and nothing else; "3.5" is not cut down to 3.
    for (const char* name : {"x4", "", "-2", "0", "3.5"}) {
        game->RewardStep[1]->gameObject()->SetName(name);
        EXPECT_EQ(game->MultiplierAt(middleOf(game->RewardStep[1])), 1) << '"' << name << '"';
    }
}

// The multiplier paid after the video is the one under the needle at the tap, whatever
// the needle did while the video played.
TEST_F(GameScreenTest, ClaimXPaysTheMultiplierTappedAndTheNeedleShowsIt) {
    puzzle::Game* game = Open(1, 0);
    ASSERT_TRUE(game);
    game->OnPuzzleClear(3);
    ASSERT_TRUE(RunUntil([game] { return game->RewardCoinStatus == -1; }));
    RunFrames(10);
    EXPECT_NE(game->TextClaimX->GetText(), "CLAIM X1");
    // Waits for the moving needle to reach the zone of 3, so the tap below has a known multiplier.
    ASSERT_TRUE(RunUntil([game] { return game->TextClaimX->GetText() == "CLAIM X3"; }));
    SaveFrame("game_clear_panel.png");
    game->ButtonClaimX->onClick()();  // the tap that starts the video
    // The needle has to move on to another zone before the payout, or the test could not tell the
    // tapped multiplier from the current one.
    ASSERT_TRUE(RunUntil([game] { return game->TextClaimX->GetText() == "CLAIM X5"; }));
    game->OnButtonX();  // the video paid out
    ASSERT_TRUE(RunUntil([game] { return game->CompleteGroup->BlocksRaycasts(); }));
    // The base reward of 4 times the tapped 3; the needle's later position would have paid 20.
    EXPECT_EQ(Currency("Coin")->Value(), 12);
    EXPECT_EQ(game->TextClaimX->GetText(), "CLAIM X3");
}

TEST_F(GameScreenTest, ShareWritesTheLevelPictureIntoTheDataFolderAndSaysWhere) {
    puzzle::Game* game = Open(1, 0);
    ASSERT_TRUE(game);
    game->OnPuzzleClear(3);
    ASSERT_TRUE(RunUntil([game] { return game->RewardCoinStatus == -1; }));
    game->OnButtonClaim();
    ASSERT_TRUE(RunUntil([game] { return game->CompleteGroup->BlocksRaycasts(); }));
    Tap(Button("Share"));
    // No extra wait: the file has to be there once the frames run by Tap are over.
    ASSERT_TRUE(std::filesystem::exists(dir_ / "screenshot.png"));
    engine::PixelBuffer shot;
    ASSERT_TRUE(engine::Screenshot::LoadImage((dir_ / "screenshot.png").string(), shot));
    EXPECT_EQ(shot.width, game->ScreenshotWidth);
    EXPECT_EQ(shot.height, game->ScreenshotHeight);
    EXPECT_EQ(shot.GetPixel(shot.width / 2, shot.height / 2).a, 255);
    EXPECT_NE(shot.GetPixel(shot.width / 2, shot.height / 2), shot.GetPixel(4, 4));  // the picture, on its frame
    EXPECT_EQ(Events("useShare").size(), 1u);
    EXPECT_TRUE(game->ShareNotice->gameObject()->ActiveSelf());
    EXPECT_NE(game->ShareNotice->GetText().find(puzzle::Game::ScreenshotPath()), std::string::npos);
    // The data folder goes away at teardown, so a copy is kept, replacing the one from an earlier
    // run.
    std::filesystem::copy_file(dir_ / "screenshot.png", "game_share.png", std::filesystem::copy_options::overwrite_existing);
    // The notice, up right after the tap, must have hidden itself within these 3.2 seconds.
    RunSeconds(3.2f);
    EXPECT_FALSE(game->ShareNotice->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace e2e_tests
