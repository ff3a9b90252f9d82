// The home frame on recording pages: the first page of an entry, the slide and the tab bar
// in time, taps on the tabs and the header, popup requests for pages, leaving mid-slide,
// and the one automatic popup per entry.
#include "screens/Home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "economy/GCurrencyManager.h"
#include "economy/GLevelLoopHooks.h"
#include "framework/GTimeFromEventHelper.h"
#include "framework/GameDefine.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/Footer.h"
#include "screens/HomeFixture.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"
#include "ui/HomeHooks.h"

namespace screens_tests {
namespace {

using std::chrono::hours;
using Log = std::vector<std::string>;

// The position in this list is the page's index and that of its tab, so MainMenu is 2.
const char* const kPages[] = {"Shop", "Package", "MainMenu", "Team", "LeaderBoard"};

// 2026-03-01 12:00:00 UTC.
const engine::DateTime kNoon{std::chrono::duration_cast<engine::DateTimeTicks>(std::chrono::seconds(1'772'366'400))};

// A chest that is ready at any time. The hook holds a plain pointer to it, so it must be cleared
// before the object goes.
class ChestReady : public IStarRewardHook {
public:
    bool Receivable() const override { return true; }
};

// The whole line has to match, argument included.
bool Has(const Log& log, const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }

class HomeTest : public HomeFixture {
protected:
    void TearDown() override {
        // The clock is shared, and HomePopupTest pins it.
        engine::Clock::Reset();
        HomeFixture::TearDown();
    }
    // Which page is shown, by the pages' own state.
    std::vector<bool> ShownPages() const {
        // The pages must be loaded, as each is used without a null check.
        std::vector<bool> shown;
        for (const char* name : kPages) shown.push_back(Screen(name)->IsActive());
        return shown;
    }
    // The left anchor of the page's content, in page widths: 0 is on screen, 1 is one page to the
    // right, and -3 is three to the left.
    float PageOffset(const char* name) const {
        return static_cast<engine::RectTransform*>(Screen(name)->Canvas()->transform()->GetChild(0))->AnchorMin().x;
    }
    float IndicatorX() const { return home()->m_Footer->m_Indicator->m_RectTransform->AnchoredPosition().x; }
    // Calls the footer's handler directly, so no layout or touch input is involved.
    void Click(int tab) { home()->OnFooterClickEvent(tab); }
};

TEST_F(HomeTest, AFirstEntryShowsTheMainMenuAtOnceWithTheHighlightOnItsTab) {
    Boot();
    EnterHome();
    EXPECT_EQ(home()->CurrentScreenIndex(), 2);
    EXPECT_EQ(ShownPages(), (std::vector<bool>{false, false, true, false, false}));
    for (int i = 0; i < 5; ++i) {
        // Pages lie side by side around the shown one, so they run from -2 for Shop to 2 for
        // LeaderBoard.
        EXPECT_EQ(PageOffset(kPages[i]), static_cast<float>(i - 2)) << kPages[i];
        EXPECT_EQ(Tab(i)->IsSelected(), i == 2);
        EXPECT_EQ(Tab(i)->m_LayoutElement->PreferredWidth(), i == 2 ? 197 : 100);
        EXPECT_EQ(Tab(i)->m_SelectCanvasGroup->Alpha(), i == 2 ? 1 : 0);
    }
    // The indicator moves 105 per tab, so tab 2 puts it at 210 and tab 4 at 420.
    EXPECT_EQ(IndicatorX(), 210);
    for (const char* page : kPages) EXPECT_EQ(Screen(page)->ParentState(), home());
    EXPECT_TRUE(Has(CallLog(), "MainMenu:Enter"));
    // All pages are loaded with the home, but only the shown one is entered.
    EXPECT_FALSE(Has(CallLog(), "Package:Enter"));
}

TEST_F(HomeTest, FromTab1ToTab4TheHighlightStepsAcrossAndThePageIsEnteredWhenTheSlideEnds) {
    Boot();
    EnterHome(HomeData{"Package", {}});
    ASSERT_EQ(home()->CurrentScreenIndex(), 1);
    // Drops the lines of the first entry, so an Enter found later belongs to the slide.
    CallLog().clear();
    double start = Now();
    // Three tabs away at 0.25 s each makes a slide of 0.75 s.
    Click(4);
    // When each tab was lit and put out, in seconds after the click.
    std::map<int, double> lit, dark;
    // All start as dark, so a tab already lit in the first pass gets a time close to 0.
    std::vector<bool> was{false, false, false, false, false};
    double entered = -1;
    bool secondPress = true;
    // 90 frames are 1.5 s, twice the length of the slide, so a late change would be seen too.
    for (int frame = 0; frame < 90; ++frame) {
        double t = Now() - start;
        for (int i = 0; i < 5; ++i) {
            bool on = Tab(i)->IsSelected();
            if (on && !was[i]) lit[i] = t;
            if (!on && was[i]) dark[i] = t;
            was[i] = on;
        }
        // Keeps only the first time the line is seen, as it stays in the log from then on.
        if (entered < 0 && Has(CallLog(), "LeaderBoard:Enter")) entered = t;
        // Frame 20 is about 0.33 s in, mid-slide, so this request must be refused. The flag starts
        // as true, so the check below fails unless the refusal really happened.
        if (frame == 20) secondPress = home()->SetScreen(0, true, false);
        RunFrames(1);
    }
    const double frame = 1.0 / 60;
    // Tab 2 is lit from 0 to 0.25 s, tab 3 from 0.25 to 0.5 s, and tab 4 from 0.5 s on. The
    // highlight thus passes every tab between start and goal instead of jumping.
    EXPECT_NEAR(lit[2], 0, frame);
    EXPECT_NEAR(dark[2], 0.25, 2 * frame);
    EXPECT_NEAR(lit[3], 0.25, 2 * frame);
    EXPECT_NEAR(dark[3], 0.5, 2 * frame);
    EXPECT_NEAR(lit[4], 0.5, 2 * frame);
    // Asked with count, since the index operator would insert an entry for a tab that was never
    // put out.
    EXPECT_EQ(dark.count(4), 0u);
    EXPECT_NEAR(dark[1], 0, frame);
    EXPECT_NEAR(entered, 0.75, 2 * frame);
    EXPECT_FALSE(secondPress);
    EXPECT_EQ(home()->CurrentScreenIndex(), 4);
    EXPECT_EQ(IndicatorX(), 420);
    EXPECT_EQ(ShownPages(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(PageOffset("LeaderBoard"), 0);
    // Package is page 1 and the shown page is 4: 1 - 4 = -3.
    EXPECT_EQ(PageOffset("Package"), -3);
    EXPECT_EQ(Tab(4)->m_LayoutElement->PreferredWidth(), 197);
    EXPECT_EQ(Tab(1)->m_LayoutElement->PreferredWidth(), 100);
}

// Haptics stand for the click here: the play count rises only for a tap that is accepted.
TEST_F(HomeTest, ATabTapClicksOnlyWhenItChangesThePage) {
    Boot();
    EnterHome();
    engine::Haptics::ResetRecord();
    Tap(Tab(2)->gameObject());  // the page shown
    EXPECT_EQ(engine::Haptics::PlayCount(), 0);
    Tap(Tab(3)->gameObject());
    EXPECT_EQ(engine::Haptics::PlayCount(), 1);
    EXPECT_TRUE(home()->IsTransitioning());
    // Refused while the slide runs, so the count stays at 1 and the goal remains tab 3.
    home()->OnFooterClickEvent(0);  // during the slide
    EXPECT_EQ(engine::Haptics::PlayCount(), 1);
    // One tab takes 0.25 s, so the slide is over by now.
    RunSeconds(0.3f);
    EXPECT_EQ(home()->CurrentScreenIndex(), 3);
    EXPECT_TRUE(Screen("Team")->IsActive());
}

TEST_F(HomeTest, LeavingTheHomeDuringASlideCancelsThePagesEntryAndFreesTheTabs) {
    Boot();
    EnterHome();
    Click(0);  // a 0.5 s slide; the fade hides the home after 0.25 s
    RunSeconds(0.1f);
    GSceneChanger::Fade("Boot");
    // Long past the end the slide would have had, so an entry that was not cancelled would show in
    // the log.
    RunSeconds(1.5f);
    Settle();
    EXPECT_FALSE(Has(CallLog(), "Shop:Enter"));
    EXPECT_FALSE(Screen("Shop")->IsActive());
    EnterHome();
    EXPECT_FALSE(home()->IsTransitioning());
    // Also proves that the cut-off slide left no lock behind, which would make this return false.
    EXPECT_TRUE(home()->SetScreen(4, true, false));
}

TEST_F(HomeTest, TheHomesDataNamesTheFirstPageAndItsArgument) {
    Boot();
    EnterHome(HomeData{"Team", 7});
    EXPECT_EQ(home()->CurrentScreenIndex(), 3);
    // The second search starts at the SetData line, so it succeeds only if the page got its
    // argument before it was entered.
    auto set = std::find(CallLog().begin(), CallLog().end(), "Team:SetData=7");
    ASSERT_NE(set, CallLog().end());
    EXPECT_NE(std::find(set, CallLog().end(), "Team:Enter"), CallLog().end());
    // A name that is no page would leave the frame empty: the usual first page instead.
    GSceneChanger::Fade("Boot");
    Settle();
    EnterHome(HomeData{"Nowhere", 7});
    EXPECT_EQ(home()->CurrentScreenIndex(), 2);
    EXPECT_TRUE(Screen("MainMenu")->IsActive());
}

TEST_F(HomeTest, WithoutDataTheFirstPageFollowsWhatThePacksAndTheChestHaveToShow) {
    // Three conditions that may hold at an entry, and the page expected for them.
    struct Case {
        const char* what;
        bool rewardWaits, chestReady, unlockWaits;
        int page;
    };
    // A waiting pack reward wins over everything and leads to page 1. Next comes the chest, which
    // keeps the main menu even when a pack has just opened. An opened pack alone leads to page 1
    // again.
    const Case cases[] = {
        {"nothing", false, false, false, 2},
        {"a pack reward", true, true, true, 1},
        {"the chest", false, true, true, 2},
        {"a pack just opened", false, false, true, 1},
    };
    for (const Case& c : cases) {
        // Each case needs untouched services and packs. The framework has already run SetUp once
        // and will run TearDown after the last case, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        Boot();
        puzzle::PackageCatalogue& catalogue = puzzle::PackageCatalogue::Shared();  // at 0 stars: only the first pack open
        if (c.rewardWaits) {
            puzzle::PackageDefinition& first = *catalogue.At(0)->m_PackageDefinition;
            // All levels cleared, so the first pack has its reward waiting.
            first.SetClearCount(first.GetTotalLevelCount());
        }
        if (c.unlockWaits) {
            // The stars must be there before RefreshState, which works out the second pack's state
            // from them.
            GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_STAR)->Add(8);
            catalogue.At(1)->RefreshState();
        }
        ChestReady chest;
        GLevelLoopHooks::StarReward = c.chestReady ? &chest : nullptr;
        EnterHome();
        // Cleared before chest goes out of scope at the end of this pass.
        GLevelLoopHooks::StarReward = nullptr;
        EXPECT_EQ(home()->CurrentScreenIndex(), c.page) << c.what;
    }
}

TEST_F(HomeTest, APopupRequestForAPageSlidesToItAndTheCoinsOpenTheShopPage) {
    Boot();
    EnterHome();
    GScenePopup::Show("Team");
    Settle();
    RunSeconds(0.3f);
    EXPECT_EQ(home()->CurrentScreenIndex(), 3);
    // A real popup would have added elements of its own to this list.
    EXPECT_EQ(GFlow::Instance()->ElementList.size(), 6u);  // no shield: the five pages and the home
    engine::Transform* coin = home()->transform()->Find("Content/Header/Coin");
    ASSERT_NE(coin, nullptr);
    Tap(coin->gameObject());
    Settle();
    // From page 3 to page 0 the slide takes 0.75 s.
    RunSeconds(1);
    EXPECT_EQ(home()->CurrentScreenIndex(), 0);
    CallLog().clear();
    Tap(coin->gameObject());  // the shop shows already
    Settle();
    EXPECT_FALSE(home()->IsTransitioning());
    EXPECT_FALSE(Has(CallLog(), "Shop:SetData"));
}

// Adds the six popups as recording screens and stops the clock at noon, so the calendar day
// changes only when a test moves the time.
class HomePopupTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        for (const char* popup : {"VipReward", "Rate", "DailyReward", "SpecialOffer", "SpecialOffer2", "PiggyBank"})
            RegisterTestScreen(popup);
        engine::Clock::Pin(kNoon);
    }
    // A minute later, enters the home and names the popups that opened, then closes them.
    Log PopupsOfAnEntry() {
        engine::Clock::Advance(std::chrono::minutes(1));
        // Lines from the previous entry would otherwise be taken for popups of this one.
        CallLog().clear();
        EnterHome();
        Settle();
        Log opened;
        // The result follows the order of this list, not that of opening. Two popups in one entry
        // would give two names and fail a comparison with a single one.
        for (const char* popup : {"VipReward", "Rate", "DailyReward", "SpecialOffer", "SpecialOffer2", "PiggyBank"}) {
            if (!Has(CallLog(), std::string(popup) + ":Enter")) continue;
            opened.push_back(popup);
            // Closed before leaving, so that it does not carry over into the next entry.
            GScenePopup::Close(Screen(popup));
            Settle();
        }
        // Back to the first screen, so that the next call is a true entry again.
        GSceneChanger::Fade("Boot");
        Settle();
        return opened;
    }
};

TEST_F(HomePopupTest, EachEntryOpensAtMostOnePopupInTheirOrderAndTheDailyOnesOnceADay) {
    Boot();
    // Asked yesterday and not rated yet, which makes the rating due today.
    Home::SetRateDate(kNoon - hours(24));
    HomeHooks::IsRate = [] { return false; };
    // This and the three hooks below are all true at once, so the results show which popup goes
    // first.
    HomeHooks::DailyRewardHasClaimReward = [] { return true; };
    HomeHooks::HasSpecialOffer = [] { return true; };
    HomeHooks::SpecialBundleIsBuyable = [] { return true; };
    HomeHooks::PiggyBankIsBuyable = [] { return true; };
    EXPECT_EQ(PopupsOfAnEntry(), (Log{"Rate"}));
    EXPECT_EQ(PopupsOfAnEntry(), (Log{"DailyReward"}));  // the rating waits for another day
    // As if the reward had been claimed, which lets the next entries get to the offers.
    HomeHooks::DailyRewardHasClaimReward = [] { return false; };
    EXPECT_EQ(PopupsOfAnEntry(), (Log{"SpecialOffer"}));
    EXPECT_EQ(PopupsOfAnEntry(), (Log{"SpecialOffer2"}));
    EXPECT_EQ(PopupsOfAnEntry(), (Log{"PiggyBank"}));
    // The offer hooks are still true, but each has had its turn today.
    EXPECT_EQ(PopupsOfAnEntry(), (Log{}));
    // The next calendar day makes them due again, starting with the rating.
    engine::Clock::Pin(kNoon + hours(24));
    EXPECT_EQ(PopupsOfAnEntry(), (Log{"Rate"}));
    HomeHooks::DailyVipRewardClaimable = [] { return true; };
    // The offers are due as well on this day, but the VIP reward goes first.
    EXPECT_EQ(PopupsOfAnEntry(), (Log{"VipReward"}));
}

TEST_F(HomePopupTest, TheOfferPopupsOpenOnlyWithSomethingToSellAndASkipUsesUpNoDay) {
    Boot();
    bool offer = false, bundle = false;
    // The hooks read the two locals by reference, so a change to them counts from the next entry
    // on.
    HomeHooks::HasSpecialOffer = [&offer] { return offer; };
    HomeHooks::SpecialBundleIsBuyable = [&bundle] { return bundle; };
    EXPECT_EQ(PopupsOfAnEntry(), (Log{}));
    offer = true;
    EXPECT_EQ(PopupsOfAnEntry(), (Log{"SpecialOffer"}));  // the same day: the skip left no marker
    // The first offer is used up for today, so this entry gets to the second one.
    bundle = true;
    EXPECT_EQ(PopupsOfAnEntry(), (Log{"SpecialOffer2"}));
    // Both still have something to sell, but each was shown today.
    EXPECT_EQ(PopupsOfAnEntry(), (Log{}));
}

TEST_F(HomePopupTest, TheRatingRequestComesOnceACalendarDay) {
    struct Case {
        const char* what;
        // Empty means that no date is saved at all, which differs from any date however old.
        std::optional<engine::DateTimeTicks> asked;  // from now
        bool opens;
    };
    // Five hours before noon is still the same day, so nothing opens. A year ago has the same day
    // and month, so the year has to count too. A date in the future also opens it: what matters is
    // that the day differs, not that it is earlier.
    const Case cases[] = {
        {"yesterday", -hours(24), true},
        {"this morning", -hours(5), false},
        {"never", std::nullopt, true},
        {"a year ago to the day", -hours(24 * 365), true},
        {"tomorrow: the clock was put back", hours(24), true},
    };
    for (const Case& c : cases) {
        TearDown();
        // Pins the clock to noon again after TearDown has released it.
        SetUp();
        Boot();
        HomeHooks::IsRate = [] { return false; };
        if (c.asked) Home::SetRateDate(kNoon + *c.asked);
        EXPECT_EQ(PopupsOfAnEntry(), c.opens ? Log{"Rate"} : Log{}) << c.what;
        if (c.opens) {
            // Opening saves the current time as the new date. The pinned clock does not run on, so
            // exact equality holds.
            EXPECT_EQ(Home::RateDate(), GTimeFromEventHelper::Now()) << c.what;
        }
    }
    HomeHooks::IsRate = [] { return true; };  // rated already
    // Two days ago would make the request due, so only IsRate holds it back.
    Home::SetRateDate(kNoon - hours(48));
    EXPECT_EQ(PopupsOfAnEntry(), (Log{}));
}

}  // namespace
}  // namespace screens_tests
