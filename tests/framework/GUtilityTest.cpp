/*
 * Checks that any kind of connection counts as internet, and that the device identifier, once
 * read, no longer depends on the device.
 */
#include "framework/GUtility.h"

#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "platform/Device.h"

namespace framework_tests {
namespace {

using GUtilityTest = FrameworkFixture;

TEST_F(GUtilityTest, OnlyNoReachabilityAtAllMeansNoInternet) {
    using R = engine::NetworkReachability;
    engine::Device::SetInternetReachabilityOverride(R::NotReachable);
    EXPECT_FALSE(GUtility::HasInternet());
    engine::Device::SetInternetReachabilityOverride(R::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(GUtility::HasInternet());
    engine::Device::SetInternetReachabilityOverride(R::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(GUtility::HasInternet());
    // The override belongs to the device class and not to this test, so it is cleared to keep it
    // from reaching later tests.
    engine::Device::SetInternetReachabilityOverride(std::nullopt);
}

TEST_F(GUtilityTest, TheIdentifierIsReadOnceAndKept) {
    std::string first = GUtility::GetUDID();
    EXPECT_FALSE(first.empty());
    engine::Device::SetDataFolder((dataDir_ / "elsewhere").string());  // a device that would answer anew
    EXPECT_EQ(GUtility::GetUDID(), first);
}

}  // namespace
}  // namespace framework_tests
