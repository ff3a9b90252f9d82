// A player who bought "Remove Ads" and lost the save: the store's books bring the purchase
// back at start, the banner stays away and rewarded videos still play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/GameFixture.h"
#include "framework/GameDefine.h"
#include "framework/GSaveGameManager.h"
#include "monetisation/GAdvertisement.h"
#include "platform/services/StoreLedger.h"

namespace {

class RestoreTest : public e2e_tests::GameFixture {};

TEST_F(RestoreTest, RemoveAdsOwnedInTheLedgerComesBackWithoutTheSave) {
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / engine::StoreLedger::kFileName)
        << R"({"next": 2, "owned": [{"product": "com.removead", "transaction": "txn-000001"}], "open": [],
              "finished": [{"transaction": "txn-000001", "product": "com.removead", "at": "2026-01-01T00:00:00Z"}]})";
    Main::Start();
    RunSeconds(8);  // the restore answers; the banner would be asked for at 5 s
    EXPECT_TRUE(GSaveGameManager::Instance()->SyncSave()->Load(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, false));

    GAdvertisement* ads = GAdvertisement::Instance();
    EXPECT_TRUE(ads->IsAdsRemove());
    ads->ShowBanner(false);
    RunFrames(2);
    EXPECT_FALSE(ads->IsBannerShow());

    ASSERT_TRUE(ads->IsRewardAvailable());
    int rewarded = -1;
    ASSERT_TRUE(ads->ShowRewardVideo("restore_test", [&rewarded](bool result) { rewarded = result; }));
    RunSeconds(20);
    EXPECT_EQ(rewarded, 1);
}

}  // namespace
