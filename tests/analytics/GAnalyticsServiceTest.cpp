#include "analytics/GAnalyticsService.h"

#include <gmock/gmock.h>

#include <fstream>

#include "AnalyticsFixture.h"
#include "framework/GUtility.h"
#include "platform/Json.h"
#include "platform/services/AnalyticsStandIn.h"

namespace analytics_tests {
namespace {

using ::testing::ElementsAre;

class GAnalyticsServiceTest : public AnalyticsFixture {};

TEST_F(GAnalyticsServiceTest, EventsBeforeTheCloudAnswersAreDroppedAndLaterOnesWrittenWithTheirParameters) {
    Script(R"({"analytics": {"CheckDependencies": {"outcome": "success", "delay": 2}}})");
    BootAnalytics();  // its session event comes first of all
    Tracking()->TrackEvent("useHint");
    RunSeconds(1.9f);
    // At 1.9 s the check, due at 2 s, is still open, so this event is lost like the one before it.
    Tracking()->TrackEvent("useRestart");
    EXPECT_TRUE(Tracked().empty());

    RunSeconds(0.2f);
    // Sent at 2.1 s, after the answer. The parameters come out sorted by key, not in the order
    // given here.
    Tracking()->TrackEvent("completeLevel", {{"name", std::string("Forest")}, {"levelIndex", int32_t{3}}, {"ratio", 0.5f}});
    EXPECT_THAT(Tracked(), ElementsAre(TrackedEvent{"login", "{}"},
                                       TrackedEvent{"completeLevel", R"({"levelIndex":3,"name":"Forest","ratio":0.5})"}));
    std::ifstream in(DataFile(engine::AnalyticsStandIn::kFileName));
    std::string first;
    std::getline(in, first);
    auto line = engine::JsonDocument::Parse(first);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Root().Find("user_id").AsString(), GUtility::GetUDID());
    // Compares only the length, 24 characters, because the time itself depends on the run.
    EXPECT_EQ(line->Root().Find("time").AsString().size(), std::string("2025-03-01T12:00:00.250Z").size());
}

TEST_F(GAnalyticsServiceTest, FiveInterstitialShowsAreWrittenAndThenBothMilestones) {
    BootAnalytics();
    RunSeconds(1);
    // The fifth show sets off both milestones, which follow its own event.
    for (int i = 0; i < 5; ++i) Tracking()->TrackAdsShow(AdsType::Interstitial);
    EXPECT_THAT(TrackedNames(), ElementsAre("login", "ADS_INTERSTITIAL_SHOW", "ADS_INTERSTITIAL_SHOW", "ADS_INTERSTITIAL_SHOW",
                                            "ADS_INTERSTITIAL_SHOW", "ADS_INTERSTITIAL_SHOW", "ad_view_5", "ad_views_inters_5"));
}

}  // namespace
}  // namespace analytics_tests
