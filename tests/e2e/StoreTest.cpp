// The store in the booted game: remove ads bought while the banner shows takes the banner
// away in the frame the purchase is delivered.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameFixture.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GIAP.h"
#include "monetisation/RemoveAdPackage.h"
#include "platform/services/Services.h"

namespace {

class StoreTest : public e2e_tests::GameFixture {};

TEST_F(StoreTest, RemoveAdsTakesTheBannerAwayInTheFrameItIsDelivered) {
    std::string error;
    ASSERT_TRUE(engine::Services::UseScenario(R"({"store": {"Purchase": {"outcome": "success", "delay": 0}}})", &error)) << error;
    Main::Start();
    GAdvertisement* ads = GAdvertisement::Instance();
    ads->ShowBanner(false);
    RunSeconds(8);  // the store is up and the banner, asked for from 5 s on, has loaded
    ASSERT_TRUE(GIAP::Instance()->Controller);
    ASSERT_TRUE(ads->IsBannerShow());

    bool shownAtSuccess = true, savedAtSuccess = false;
    RemoveAdPackage::Instance()->Buy(
        [&] {
            shownAtSuccess = ads->IsBannerShow();
            savedAtSuccess = GSaveGameManager::Instance()->SyncSave()->Load(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, false);
        },
        {});
    EXPECT_FALSE(shownAtSuccess);
    EXPECT_TRUE(savedAtSuccess);
    EXPECT_TRUE(ads->IsAdsRemove());
    ads->ShowBanner(false);
    RunSeconds(6);
    EXPECT_FALSE(ads->IsBannerShow());
}

}  // namespace
