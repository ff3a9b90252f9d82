/*
 * Checks that stored preferences survive a save and reload, keep integers and texts apart, and
 * belong to the current data folder. Each test starts from a reload in the fixture's folder, so
 * values held in memory by an earlier test do not leak in.
 */
#include "platform/Preferences.h"

#include "platform/DataFolderFixture.h"
#include "platform/Device.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public testing_support::DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        Preferences::Reload();
    }
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndAFreshRead) {
    Preferences::SetInt("InterAdView", 3);
    Preferences::SetString("OfferClock", "5250215937219430400");
    Preferences::SetInt("Patch1", 1);
    Preferences::DeleteKey("Patch1");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(fs::exists(DataFile(Preferences::kFileName)));

    // Set after the save, so the reload must drop it.
    Preferences::SetInt("unsaved", 1);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("InterAdView"), 3);
    EXPECT_EQ(Preferences::GetString("OfferClock"), "5250215937219430400");
    EXPECT_FALSE(Preferences::HasKey("Patch1"));
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

TEST_F(PreferencesTest, AnIntegerAndATextDoNotReadAsEachOther) {
    Preferences::SetString("count", "5");
    Preferences::SetInt("label", 5);
    // A value of the other type yields the caller's default, with no conversion, although HasKey
    // still reports the key.
    EXPECT_EQ(Preferences::GetInt("count", -1), -1);
    EXPECT_EQ(Preferences::GetString("label", "none"), "none");
    EXPECT_TRUE(Preferences::HasKey("count"));
}

TEST_F(PreferencesTest, SaveWithoutChangesWritesNothing) {
    EXPECT_EQ(Preferences::GetInt("anything", 4), 4);
    EXPECT_TRUE(Preferences::Save());
    // Saving with nothing changed reports success yet creates no file.
    EXPECT_FALSE(fs::exists(DataFile(Preferences::kFileName)));
}

TEST_F(PreferencesTest, EachDataFolderHasItsOwnPreferences) {
    Preferences::SetInt("ShowedInputNamePanel", 1);
    ASSERT_TRUE(Preferences::Save());

    Device::SetDataFolder(root_ + "/other");
    // Changing the folder is enough to switch the values; no reload is called.
    EXPECT_FALSE(Preferences::HasKey("ShowedInputNamePanel"));
    Device::SetDataFolder(root_ + "/data");
    EXPECT_EQ(Preferences::GetInt("ShowedInputNamePanel"), 1);
}

}  // namespace
