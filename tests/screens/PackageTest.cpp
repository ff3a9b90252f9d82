// The pack page through its entries: where it scrolls, what its rows show, the reward of
// a finished pack, the announcement of a newly opened one, buying and starting packs.
#include <gtest/gtest.h>

#include "framework/GameDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ScrollList.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "puzzle/GameData.h"
#include "puzzle/PackageCellView.h"
#include "screens/BuyPackage.h"
#include "screens/PackageFixture.h"
#include "screens/PackageReward.h"
#include "screens/PackageUnlock.h"
#include "monetisation/GButtonReward.h"
#include "ui/GButton.h"
#include "ui/GFlow.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"

namespace screens_tests {
namespace {

using puzzle::Package;
using puzzle::TypeOfState;

constexpr int kFirstPackLevels = 10;  // Pack01; every later pack has 25
constexpr const char* kReward = GameDefine::SCENE_NAME_PACKAGE_REWARD;
constexpr const char* kUnlock = GameDefine::SCENE_NAME_PACKAGE_UNLOCK;
constexpr const char* kBuy = GameDefine::SCENE_NAME_BUY_PACKAGE;

class PackageTest : public PackageFixture {
protected:
    // Reads the live balance from the currency itself, so a test sees a payment or a reward as
    // soon as it is booked.
    int Coins() { return Currency(GameDefine::CURRENCY_NAME_COIN)->Value(); }
    // Adds the difference to the present balance, so the result is the asked amount whatever was
    // there before: from 0, SetCoins(250) adds 250; from a higher balance the difference is
    // negative.
    void SetCoins(int coins) { Currency(GameDefine::CURRENCY_NAME_COIN)->Add(coins - Coins()); }
    // The first pack played to its end, one star a level.
    void FinishFirstPack() {
        // Ten cleared levels and ten stars also pass the 8 stars that pack 2 asks for.
        SetClearCount("Pack01", kFirstPackLevels);
        SetStars(kFirstPackLevels);
    }
    // The cast gives null both when no such screen is shown and when the screen is of another
    // type, so one ASSERT_TRUE on the result covers both.
    template <class Popup>
    Popup* Open(const char* name) const { return dynamic_cast<Popup*>(Shown(name)); }
    // Asks the scroller for the row's position instead of holding a number, so the expectations
    // stay right when row heights or spacing change.
    float ScrollOf(int index) const { return Page()->m_Scroller->PositionOfIndex(index); }
};

// Thirteen stars are the 10 of pack 1 plus 3 of pack 2. They lie between the thresholds of 8 and
// 33, so pack 2 is open and pack 3 still locked. Indices count from 0: Entry(1) and Row(1) are
// pack 2.
TEST_F(PackageTest, TheFirstEntryJumpsToThePlayablePackAndEveryRowShowsItsFace) {
    Boot();
    SetClearCount("Pack01", kFirstPackLevels);
    // The reward is taken before the page is entered. A finished pack with its reward still
    // waiting would be a different case, the one the reward tests below set up.
    puzzle::PackageDefinition::Load("Pack01")->ReceiveReward();
    SetClearCount("Pack02", 3);
    SetStars(13);
    OpenPage();

    // Pack 2 is the first playable one: in view and highlighted, nothing offered.
    EXPECT_FLOAT_EQ(Page()->m_Scroller->ScrollPosition(), ScrollOf(1));
    EXPECT_EQ(Page()->m_HighlightIndex, 1);
    EXPECT_TRUE(Entry(1).m_IsHighlight);
    EXPECT_EQ(Shown(kReward), nullptr);
    EXPECT_EQ(Shown(kUnlock), nullptr);
    EXPECT_TRUE(HomeShowEnter());

    puzzle::PackageCellView* open = Row(1);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->gameObject()->Name(), "Mountain Dusk");
    EXPECT_TRUE(open->m_Normal->ActiveSelf());
    EXPECT_FALSE(open->m_LockByStar->ActiveSelf());
    EXPECT_EQ(open->m_Progress->GetText(), "3/25");
    EXPECT_FLOAT_EQ(open->m_Slider->Value(), 3);
    EXPECT_FLOAT_EQ(open->m_Slider->MaxValue(), 25);
    EXPECT_TRUE(open->m_Highlight->gameObject()->ActiveSelf());

    // Thresholds and prices are running sums: pack 3 needs 8 + 25 stars or 120 + 80 coins.
    puzzle::PackageCellView* locked = Row(2);
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->m_LockByStar->ActiveSelf());
    EXPECT_EQ(locked->m_TextStar->GetText(), "33");
    EXPECT_EQ(locked->m_TextCoin->GetText(), "200");
    EXPECT_EQ(Entry(0).m_State, TypeOfState::Complete);
    EXPECT_TRUE(Entry(0).m_CompleteActive);
}

// Level index 3 is the fourth level of pack 2, so the saved count is already 4 while the page
// first shows the count before it, 3, and then moves to 4.
TEST_F(PackageTest, AClearedLevelInTheMiddleOfAPackAnimatesItsBarOneStep) {
    Boot();
    SetStars(12);
    OpenPage();
    // A level of pack 2 cleared: the game marks the page dirty and comes back with the pack.
    SetClearCount("Pack02", 4);
    Package::IsDirty = true;
    GSceneChanger::Fade(GameDefine::SCENE_NAME_PACKAGE, 0.1f, 0.1f, puzzle::PackageData{1, 3});
    // Catches the page at the start of the animation. Settling here instead would run on to 4/25
    // and the old value could no longer be seen.
    ASSERT_TRUE(RunUntil([this] { return Page() && Entry(1).m_ProgressText == "3/25"; }));
    EXPECT_FLOAT_EQ(Entry(1).m_SliderValue, 3);
    ASSERT_TRUE(RunUntil([] { return Entry(1).m_SliderValue > 3.2f; }));
    // The wait stops at the first frame above 3.2, so a bar that jumped straight to 4 would fail
    // here. Only a bar that moves in small steps is found between 3.2 and 3.9.
    EXPECT_LT(Entry(1).m_SliderValue, 3.9f);
    Settle();
    EXPECT_FLOAT_EQ(Entry(1).m_SliderValue, 4);
    EXPECT_EQ(Entry(1).m_ProgressText, "4/25");
    EXPECT_EQ(Shown(kReward), nullptr);
}

TEST_F(PackageTest, FinishingAPackFillsItsBarAndItsRewardIsTakenOnce) {
    Boot();
    FinishFirstPack();
    // The level index counts from 0, so the last of ten levels is 9.
    OpenPage(0, kFirstPackLevels - 1);
    // The bar waited one step short and has filled; the reward opens and spends the token.
    ASSERT_TRUE(Open<PackageReward>(kReward));
    EXPECT_FLOAT_EQ(Entry(0).m_SliderValue, kFirstPackLevels);
    EXPECT_FALSE(HomeShowEnter());
    EXPECT_EQ(Open<PackageReward>(kReward)->RewardText->GetText(), "10");

    Tap(Find(kReward, "Content/NoThanks"));
    Settle();
    EXPECT_EQ(Shown(kReward), nullptr);
    EXPECT_EQ(Coins(), GameDefine::PACKAGE_CLEAR_COIN);
    EXPECT_TRUE(Entry(0).m_PackageDefinition->RewardReceived());
    EXPECT_EQ(Entry(0).m_State, TypeOfState::Complete);
    EXPECT_TRUE(Entry(0).m_CompleteActive);

    // Entered again: nothing more to take.
    OpenPage();
    EXPECT_EQ(Shown(kReward), nullptr);
    EXPECT_EQ(Coins(), GameDefine::PACKAGE_CLEAR_COIN);
}

// Each case gives its answers in order and checks the coins at the end. The base reward is 10 and
// a watched video makes it 5 x 10 = 50. Where two answers are given, the first alone decides: a
// sum would show as 60.
TEST_F(PackageTest, TheRewardPopupAnswersOncePerOpeningWithTheMultiplierOfItsFirstAnswer) {
    using Answer = void (*)(PackageReward&);
    const Answer noThanks = [](PackageReward& r) { r.OnButtonNoThanks(); };
    // Calls the success callback directly, with no video played. That lets a case deliver the
    // success after the popup has already been answered.
    const Answer videoWatched = [](PackageReward& r) { r.ButtonReward->Reward.OnSuccess(); };
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        int coins;
    };
    const Case cases[] = {
        {"no thanks", {noThanks}, 10},
        {"claim x5", {videoWatched}, 50},
        {"no thanks, then a late video success", {noThanks, videoWatched}, 10},
        {"claim x5, then no thanks", {videoWatched, noThanks}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once and will run TearDown once more at the
        // end, so this pair keeps the calls balanced while giving every case a new game with no
        // coins or rewards left from the one before.
        TearDown();
        SetUp();
        Boot();
        FinishFirstPack();
        OpenPage(0, kFirstPackLevels - 1);
        PackageReward* reward = Open<PackageReward>(kReward);
        ASSERT_TRUE(reward);
        // The answers follow each other with no frame between them, so the second one arrives
        // before the popup has had time to close.
        for (Answer answer : c.answers) answer(*reward);
        RunSeconds(0.2f);  // the multiplied reward closes 0.1 s after its video
        Settle();
        EXPECT_EQ(Shown(kReward), nullptr);
        EXPECT_EQ(Coins(), c.coins);
    }
}

// Five stars are short of the 8 that pack 2 needs, so the first entry must announce nothing. The
// second entry, with the threshold reached, announces it, and the third must stay silent again.
TEST_F(PackageTest, APackOpenedByStarsIsAnnouncedOnceAndPlayScrollsToIt) {
    struct Case {
        bool play;
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.play ? "play" : "back");
        TearDown();
        SetUp();
        Boot();
        SetStars(5);
        OpenPage();
        EXPECT_EQ(Shown(kUnlock), nullptr);
        // Eight stars later pack 2 opens at the next refresh.
        SetStars(8);
        Package::IsDirty = true;
        OpenPage();
        PackageUnlock* unlock = Open<PackageUnlock>(kUnlock);
        ASSERT_TRUE(unlock);
        EXPECT_FALSE(HomeShowEnter());
        EXPECT_EQ(unlock->TextPackageName->GetText(), "You've unlocked\n<color=#FBE84F>Mountain Dusk</color>\nPlay it now.");
        if (c.play) unlock->OnButtonPlay();
        else unlock->Back();
        // After Back this late Play must not scroll to the pack, which the highlight check below
        // would reveal.
        unlock->OnButtonPlay();  // a second answer of the same opening changes nothing
        Settle();
        EXPECT_EQ(Shown(kUnlock), nullptr);
        // One comparison covers both cases: after Play the highlight must be on pack 2, after Back
        // it must not be.
        EXPECT_EQ(Page()->m_HighlightIndex == 1, c.play);
        if (c.play) {
            EXPECT_FLOAT_EQ(Page()->m_Scroller->ScrollPosition(), ScrollOf(1));
        }
        // The announcement has cleared this flag. It is set again by hand so that the last check
        // can tell whether the next entry cleared it once more.
        HomeShowEnter() = true;
        OpenPage();
        EXPECT_EQ(Shown(kUnlock), nullptr);
        EXPECT_TRUE(HomeShowEnter());
    }
}

TEST_F(PackageTest, BuyingAPackTakesItsPriceOnceOpensItAndStartsItsFirstLevel) {
    Boot();
    // Enough for two purchases at 120, so the balance alone cannot stop the second tap: one charge
    // leaves 130, two would leave 10.
    SetCoins(250);
    OpenPage();
    Tap(Row(1)->m_LockByStar.Get());
    Settle();
    BuyPackage* buy = Open<BuyPackage>(kBuy);
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->Content->GetText(), "Collect <sprite=0> 8\nto unlock this package\nor");
    EXPECT_EQ(buy->ButtonMessage->GetText(), "120");

    buy->OnButtonBuy();
    buy->OnButtonBuy();  // a double tap
    EXPECT_EQ(Coins(), 130);
    EXPECT_TRUE(Entry(1).m_PackageDefinition->IsUnlock());
    // The popup is gone before the fade to the game begins.
    ASSERT_TRUE(RunUntil([] { return GFlow::Instance()->IsTransitioning(); }));
    EXPECT_EQ(Shown(kBuy), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Shown(GameDefine::SCENE_NAME_GAME) != nullptr; }));
    ASSERT_TRUE(Started());
    EXPECT_EQ(Started()->PackageIndex, 1);
    EXPECT_EQ(Started()->LevelIndex, 0);
    Settle();
    // Checked again after the fade, so a charge made late, on the way into the game, would be
    // noticed too.
    EXPECT_EQ(Coins(), 130);
    EXPECT_EQ(Tracked(), std::vector<std::string>{"coinUnlockPack02"});
    EXPECT_EQ(Entry(1).m_State, TypeOfState::Normal);
    // Bought, it is not announced as newly opened.
    int index;
    // Only the returned answer matters here. The index is an output argument and is not read.
    EXPECT_FALSE(puzzle::PackageCatalogue::Shared().FindUnlockCellItem(index));
}

// The two cases sit on either side of the price of 120: with 119 coins nothing is taken and the
// pack stays locked, with 120 the balance ends at exactly 0.
TEST_F(PackageTest, TooFewCoinsCloseTheOfferAndThenShowTheShopWhileExactlyThePriceStartsThePack) {
    struct Case {
        int coins;
        const char* next;  // the screen shown after the offer has closed
        int coinsAfter;
        bool unlocked;
    };
    const Case cases[] = {
        {119, GameDefine::SCENE_NAME_SHOP, 119, false},
        {120, GameDefine::SCENE_NAME_GAME, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        TearDown();
        SetUp();
        Boot();
        SetCoins(c.coins);
        OpenPage();
        // Calls the page's handler for a locked row directly, as the tap on the row itself is
        // covered by the test above.
        Page()->OnClickItemLockByStar(1);
        Settle();
        Open<BuyPackage>(kBuy)->OnButtonBuy();
        ASSERT_TRUE(RunUntil([this, &c] { return Shown(c.next) != nullptr; }));
        EXPECT_EQ(Shown(kBuy), nullptr);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Entry(1).m_PackageDefinition->IsUnlock(), c.unlocked);
    }
}

// Four cleared levels are the indices 0 to 3, so the next one to play has index 4.
TEST_F(PackageTest, TappingAnOpenPackStartsItsNextLevel) {
    Boot();
    SetClearCount("Pack01", 4);
    OpenPage();
    Tap(Row(0)->m_Normal.Get());
    ASSERT_TRUE(RunUntil([this] { return Shown(GameDefine::SCENE_NAME_GAME) != nullptr; }));
    ASSERT_TRUE(Started());
    EXPECT_EQ(Started()->PackageIndex, 0);
    EXPECT_EQ(Started()->LevelIndex, 4);
    Settle();
    EXPECT_EQ(Page(), nullptr);
}

TEST_F(PackageTest, AFinishedPackWhoseRewardWaitsGivesTheRewardWhenTapped) {
    Boot();
    OpenPage();
    // Finished elsewhere while the page stayed as it was.
    SetClearCount("Pack01", kFirstPackLevels);
    // The page was opened while the pack was unfinished and has not been refreshed, so this is the
    // handler of an open pack. It has to look at the saved progress at the moment of the tap, or
    // it would start a level of a finished pack.
    Page()->OnClickItemNormal(0);
    Settle();
    EXPECT_TRUE(Open<PackageReward>(kReward));
    EXPECT_EQ(Shown(GameDefine::SCENE_NAME_GAME), nullptr);
}

TEST_F(PackageTest, TheLastRowIsComingSoonAndRowsFollowTheirPacksAsTheListScrolls) {
    Boot();
    OpenPage();
    engine::ScrollList* list = Page()->m_Scroller.Get();
    int packs = puzzle::PackageCatalogue::Shared().Count();
    // One cell more than there are packs. With indices from 0, the packs take 0 to packs - 1 and
    // the extra row has the index packs.
    EXPECT_EQ(list->NumberOfCells(), packs + 1);
    list->SetScrollPosition(list->ScrollSize());
    // Gives the list frames to place the rows for its new position before they are looked up.
    RunFrames(2);
    engine::ScrollListCell* last = list->GetCellViewAtDataIndex(packs);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->gameObject()->Name(), GameDefine::PACKAGE_COMING_SOON_NAME);
    // The argument includes inactive children, so a button that is merely hidden would fail the
    // check as well.
    EXPECT_EQ(last->GetComponentInChildren<GButton>(true), nullptr);
    // Rows that scrolled away were handed on: the first pack has none, the last its own.
    EXPECT_FALSE(Entry(0).m_HasView);
    ASSERT_TRUE(Row(packs - 1));
    EXPECT_EQ(Row(packs - 1)->gameObject()->Name(), Entry(packs - 1).m_Name);
    // Row and entry must point at each other. A reused row that kept the link to its former pack
    // would show one pack and act for another.
    EXPECT_EQ(Entry(packs - 1).m_View.Get(), Row(packs - 1));

    Tap(last->gameObject());
    Settle();
    EXPECT_TRUE(Page());
    EXPECT_EQ(Shown(GameDefine::SCENE_NAME_GAME), nullptr);
    EXPECT_EQ(Shown(kBuy), nullptr);
}

// The popup is opened directly with pack index 0 instead of by finishing a pack, which allows it
// to be opened twice. The second round repeats the checks of the starting pose, and these fail if
// the lid, its turn or the coins keep their end values.
TEST_F(PackageTest, TheChestBouncesThenThrowsItsLidAndTheCoinsRiseAndAReopenedChestIsClosedAgain) {
    Boot();
    OpenPage();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        GScenePopup::Show(kReward, puzzle::PackageRewardData{0, {}});
        // Stops as soon as the popup is shown, and the times below count from here. Settling first
        // could let the animation run past the poses to be checked.
        ASSERT_TRUE(RunUntil([this] { return Shown(kReward) != nullptr; }));
        PackageReward* reward = Open<PackageReward>(kReward);
        EXPECT_EQ(reward->RectLid->AnchoredPosition(), engine::Vector2{});
        EXPECT_EQ(reward->RectLid->LocalRotationZ(), 0);
        EXPECT_EQ(reward->RewardValue->Alpha(), 0);
        RunSeconds(0.55f);
        EXPECT_LT(reward->RectBody->LocalScale().y, 0.95f);  // squashed onto the floor
        // The lid has not left its place yet: the squash comes before the throw.
        EXPECT_EQ(reward->RectLid->AnchoredPosition(), engine::Vector2{});
        // Now 0.55 + 0.4 = 0.95 s into the opening.
        RunSeconds(0.4f);
        // Thrown up and to the right, turning clockwise; the coins have risen.
        EXPECT_GT(reward->RectLid->AnchoredPosition().x, 100);
        EXPECT_GT(reward->RectLid->AnchoredPosition().y, 50);
        EXPECT_LT(reward->RectLid->LocalRotationZ(), -30);
        EXPECT_FLOAT_EQ(reward->RewardValue->Alpha(), 1);
        EXPECT_EQ(static_cast<engine::RectTransform*>(reward->RewardValue->transform())->AnchoredPosition(), reward->To);
        reward->OnButtonNoThanks();
        Settle();
    }
}

}  // namespace
}  // namespace screens_tests
