// The splash advertisement in the booted game, read back from the analytics file: a return
// to the game once the first pack is finished shows an interstitial, and only then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameFixture.h"
#include "framework/GSession.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GSplashAd.h"
#include "monetisation/IRemoveAd.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/SaveFile.h"
#include "puzzle/PackageDefinition.h"

namespace {

class AdsOff : public IRemoveAd {
public:
    bool IsRemove() override { return true; }
};

enum class Return { FromOutside, WithAdsRemoved, FromTheStoreSheet, BeforeTheFirstPackIsDone };

struct SplashCase {
    const char* name;
    Return how;
    bool shows;
};

class SplashAdGameTest : public e2e_tests::GameFixture, public ::testing::WithParamInterface<SplashCase> {
protected:
    // The save of a player who has cleared every level of the catalogue's first pack.
    void FinishFirstPack() {
        auto pack = puzzle::PackageDefinition::Load("Pack01");
        ASSERT_TRUE(pack);
        engine::SaveFile sync("SyncData.kvd");
        sync.SetInt("UserData.Package." + pack->Id + ".ClearCount", pack->GetTotalLevelCount());
        ASSERT_TRUE(sync.Save());
    }
    // The events after the last return to the game, by name and location.
    std::vector<std::string> EventsSince(size_t line) const {
        std::ifstream in(dir_ / "analytics.jsonl");
        std::vector<std::string> events;
        size_t n = 0;
        for (std::string text; std::getline(in, text); ++n) {
            if (n < line) continue;
            auto doc = engine::JsonDocument::Parse(text);
            if (!doc) continue;
            std::string event(doc->Root().Find("event").AsString());
            std::string_view location = doc->Root().Find("parameters").Find("location").AsString();
            events.push_back(location.empty() ? event : event + " " + std::string(location));
        }
        return events;
    }
    size_t LineCount() const { return EventsSince(0).size(); }

    AdsOff adsOff_;
};

TEST_P(SplashAdGameTest, AReturnToTheGameShowsTheSplashAdOnlyOnceTheFirstPackIsDone) {
    const SplashCase& c = GetParam();
    if (c.how != Return::BeforeTheFirstPackIsDone) FinishFirstPack();
    Main::Start();
    RunSeconds(13);  // the first interstitial is asked for at 10 s and loads 1.5 s later
    ASSERT_TRUE(GAdvertisement::Instance()->IsInterstitialAvailable());
    if (c.how == Return::WithAdsRemoved) GAdvertisement::Instance()->Add(&adsOff_);
    if (c.how == Return::FromTheStoreSheet) {  // as the purchase does around its sheet
        GSession::Instance()->Block();
        GSplashAd::Instance()->IsPurchaseProcessing = [] { return true; };
    }
    size_t before = LineCount();
    engine::Engine::SendApplicationPause(true);
    RunFrames(30);
    engine::Engine::SendApplicationPause(false);
    RunSeconds(2);

    std::vector<std::string> expected;
    if (c.how != Return::FromTheStoreSheet) expected.push_back("session_increase");
    if (c.shows) expected.insert(expected.end(), {"ADS_INTERSTITIAL SplashAd", "ADS_INTERSTITIAL_SHOW"});
    EXPECT_EQ(EventsSince(before), expected);
}

INSTANTIATE_TEST_SUITE_P(Returns, SplashAdGameTest,
                         ::testing::Values(SplashCase{"FromOutside", Return::FromOutside, true},
                                           SplashCase{"WithAdsRemoved", Return::WithAdsRemoved, false},
                                           SplashCase{"FromTheStoreSheet", Return::FromTheStoreSheet, false},
                                           SplashCase{"BeforeTheFirstPackIsDone", Return::BeforeTheFirstPackIsDone, false}),
                         [](const ::testing::TestParamInfo<SplashCase>& info) { return info.param.name; });

}  // namespace
