// The game's bootstrap as the engine runs it: one Main::Start before the first frame.
#include "app/Main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

#include "analytics/GCloudServices.h"
#include "analytics/GRemoteConfigService.h"
#include "analytics/GRemoteConfigVariable.h"
#include "analytics/GameDefineRemote.h"
#include "e2e/GameFixture.h"
#include "economy/DailyQuestService.h"
#include "economy/DailyRewardService.h"
#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "economy/StarRewardService.h"
#include "economy/VipDailyRewardService.h"
#include "framework/GCheat.h"
#include "framework/GSaveGameManager.h"
#include "framework/GSession.h"
#include "framework/GTrackingManager.h"
#include "framework/GUpdateManager.h"
#include "monetisation/BundlePackageService.h"
#include "monetisation/CoinPackageService.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GIAP.h"
#include "monetisation/GSplashAd.h"
#include "monetisation/PiggyBankService.h"
#include "monetisation/RemoveAdPackage.h"
#include "monetisation/SpecialOfferService.h"
#include "online/GBackendManager.h"
#include "online/GLeaderBoard.h"
#include "online/UserService.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SaveFile.h"
#include "ui/GAudio.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GLoadingManager.h"
#include "ui/GVibrate.h"

namespace {

// Each test calls Main::Start itself and then examines what the bootstrap left behind. The helpers
// turn the update manager's phase lists into class names, so a test can compare a whole phase with
// a literal list and a mismatch prints readable text. The other tests read the remote constants in
// list order, repeat launch and quit to follow the session count through the save file, and call
// Start twice to see that the second call changes nothing.
class MainStartTest : public e2e_tests::GameFixture {
protected:
    // The names of the services in one of the update manager's lists, in call order.
    template <class I>
    static std::vector<std::string> Names(std::span<I* const> list) {
        std::vector<std::string> names;
        // The lists hold phase interface pointers, so this casts sideways to the shared base and
        // needs a service to derive from both. An entry that doesn't gives null, which passes
        // through the casts in Name and makes its typeid throw std::bad_typeid, failing the test.
        for (I* i : list) names.push_back(Name(dynamic_cast<GSingletonBase*>(i)));
        return names;
    }
    // The first matching cast wins, so a service deriving from another one listed here must be
    // tested before its base.
    static std::string Name(GSingletonBase* s) {
        if (dynamic_cast<GAdvertisement*>(s)) return "GAdvertisement";
        if (dynamic_cast<GSplashAd*>(s)) return "GSplashAd";
        if (dynamic_cast<GCheat*>(s)) return "GCheat";
        if (dynamic_cast<GSaveGameManager*>(s)) return "GSaveGameManager";
        if (dynamic_cast<GSession*>(s)) return "GSession";
        if (dynamic_cast<GTrackingManager*>(s)) return "GTrackingManager";
        if (dynamic_cast<GAudio*>(s)) return "GAudio";
        if (dynamic_cast<GInputBlocker*>(s)) return "GInputBlocker";
        if (dynamic_cast<GFlow*>(s)) return "GFlow";
        if (dynamic_cast<GLoadingManager*>(s)) return "GLoadingManager";
        if (dynamic_cast<GVibrate*>(s)) return "GVibrate";
        if (dynamic_cast<GCloudServices*>(s)) return "GCloudServices";
        if (dynamic_cast<GRemoteConfigService*>(s)) return "GRemoteConfigService";
        if (dynamic_cast<GRemoteConfigVariable*>(s)) return "GRemoteConfigVariable";
        if (dynamic_cast<GCurrencyEffect*>(s)) return "GCurrencyEffect";
        if (dynamic_cast<GCurrencyManager*>(s)) return "GCurrencyManager";
        if (dynamic_cast<GIAP*>(s)) return "GIAP";
        if (dynamic_cast<RemoveAdPackage*>(s)) return "RemoveAdPackage";
        if (dynamic_cast<DailyRewardService*>(s)) return "DailyRewardService";
        if (dynamic_cast<DailyQuestService*>(s)) return "DailyQuestService";
        if (dynamic_cast<StarRewardService*>(s)) return "StarRewardService";
        if (dynamic_cast<VipDailyRewardService*>(s)) return "VipDailyRewardService";
        if (dynamic_cast<CoinPackageService*>(s)) return "CoinPackageService";
        if (dynamic_cast<BundlePackageService*>(s)) return "BundlePackageService";
        if (dynamic_cast<SpecialOfferService*>(s)) return "SpecialOfferService";
        if (dynamic_cast<PiggyBankService*>(s)) return "PiggyBankService";
        if (dynamic_cast<GLeaderBoard*>(s)) return "GLeaderBoard";
        if (dynamic_cast<GBackendManager*>(s)) return "GBackendManager";
        if (dynamic_cast<UserService*>(s)) return "UserService";
        // A service without a line above gets the compiler's own type name, which differs between
        // toolchains. Give a new service its line here before naming it in an expected list.
        return typeid(*s).name();
    }
    std::optional<testing_support::ScratchDataFolder> data_;
};

using NameList = std::vector<std::string>;

TEST_F(MainStartTest, EveryPhaseReachesTheServicesInTheTablesOrderAndPreStartByKey) {
    Main::Start();
    GUpdateManager* m = GUpdateManager::Instance();
    ASSERT_NE(m, nullptr);
    // Vector equality checks order, length and duplicates together, so adding, removing or moving
    // a service in a phase means editing its list here.
    EXPECT_EQ(Names(m->AwakeList()),
              (NameList{"GAdvertisement", "GAudio", "GCurrencyEffect", "GCurrencyManager", "GFlow", "GInputBlocker",
                        "GRemoteConfigVariable", "GSaveGameManager", "GTrackingManager"}));
    EXPECT_EQ(Names(m->InitializeList()),
              (NameList{"GAudio", "GCurrencyManager", "GIAP", "GLeaderBoard", "GBackendManager", "GSession", "GSplashAd",
                        "GVibrate", "CoinPackageService", "BundlePackageService", "RemoveAdPackage", "UserService",
                        "DailyRewardService", "DailyQuestService", "StarRewardService", "VipDailyRewardService",
                        "PiggyBankService"}));
    // This order is independent of the awake order: GSaveGameManager awakes before
    // GTrackingManager but comes after it here.
    EXPECT_EQ(Names(m->PreStartList()),
              (NameList{"GCheat", "GTrackingManager", "GSaveGameManager", "GAdvertisement", "GLeaderBoard"}));
    EXPECT_EQ(Names(m->StartList()),
              (NameList{"GAdvertisement", "GCurrencyManager", "GRemoteConfigService", "GIAP", "GLeaderBoard",
                        "GLoadingManager", "GSession",
                        "SpecialOfferService", "DailyQuestService", "StarRewardService"}));
    EXPECT_NE(GCheat::Instance(), nullptr);
    EXPECT_NE(GSaveGameManager::Instance(), nullptr);
    EXPECT_NE(GSession::Instance(), nullptr);
    EXPECT_NE(GTrackingManager::Instance(), nullptr);
    // GCloudServices is in none of the four lists above, so only this check notices when it isn't
    // created.
    EXPECT_NE(GCloudServices::Instance(), nullptr);
    EXPECT_NE(VipDailyRewardService::Instance(), nullptr);
    EXPECT_EQ(engine::Engine::TargetFrameRate(), 60);
}

TEST_F(MainStartTest, TheRemoteConstantsFollowThePromotionInDeclarationOrder) {
    Main::Start();
    std::vector<std::string> keys;
    // Keys are collected unsorted, so the comparison covers the order as well as the set.
    for (GBaseRemoteData* data : GRemoteConfigVariable::Instance()->DataList()) keys.push_back(data->Key());
    EXPECT_EQ(keys, (NameList{"Promotion", "InterstitialIntervalShowNextGame", "InterstitialDisableRewardCount",
                              "NumberOfGameToShowInterstitial", "NumberOfGameToShowInterstitialStarCondition"}));
}

TEST_F(MainStartTest, EachLaunchIsASessionThatTheQuitSaves) {
    // Both launches share one data folder. The file must hold 1 after the first and 2 after the
    // second, which takes a second launch that loads the first one's total and adds to it.
    for (int launch = 1; launch <= 2; ++launch) {
        Main::Start();
        RunFrames(30);
        // The pause goes out while the services still exist, since it is what makes them write the
        // save; the engine reset and Main::Stop follow it.
        engine::Engine::SendApplicationPause(true);
        engine::Engine::Reset();
        Main::Stop();
        // A separate SaveFile reads back from disk, so the check doesn't depend on values held in
        // memory by the stopped game. A missing key reads as 0, which matches neither launch.
        engine::SaveFile sync("SyncData.kvd");
        sync.Load();
        EXPECT_EQ(sync.GetInt("Orvellis.Session.Total", 0), launch);
    }
}

TEST_F(MainStartTest, ASecondStartIsRefusedAndKeepsTheRunningServices) {
    Main::Start();
    // Kept from the first start, to compare with the instance found after the second.
    GSession* session = GSession::Instance();
    std::vector<std::string> lines;
    engine::Log::SetEnabled(true);
    // Installed after the first start, so only lines logged during the second call are collected.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    Main::Start();
    // The sink holds a reference to the local vector, so it is removed before the checks and can't
    // outlive the test.
    engine::Log::SetSink({});
    EXPECT_EQ(lines, (NameList{"Main - Start\n\tstatus:already_started"}));
    EXPECT_EQ(GSession::Instance(), session);
    // Still 1: a second start that ran through would have counted another session.
    EXPECT_EQ(session->Session(), 1);
}

}  // namespace
