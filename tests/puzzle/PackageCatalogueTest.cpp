/*
 * Builds small catalogues in memory and checks how stars, purchases, clear counts and rewards move
 * packs between locked, normal and complete; two tests at the end cover the loaded catalogue and
 * the JSON entry parser. Build fills the pack list and has the catalogue initialise it; a test
 * then changes the stars or a pack's progress, calls RefreshAll, and reads the states or the Find
 * lookups. New stars alone do not move a state, so a check made before the refresh still sees the
 * old one. The save store and the currency manager must exist before a catalogue is built, because
 * the states depend on both.
 */
#include "puzzle/PackageCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "economy/GCurrencyManager.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "support/ScratchFolder.h"

using namespace puzzle;

namespace {

// A catalogue built in code over packs of `levels` empty level slots each, with the
// save store and the Star currency the states read.
class PackageCatalogueTest : public ::testing::Test {
protected:
    // A pack's figures before initialisation. The catalogue rewrites them in place, so a Star
    // entry given 10 can read 20 through At.
    struct Entry {
        TypeOfPackage type;
        int star, coin;
    };

    void SetUp() override {
        data_.emplace("tw_catalogue");
        store_ = std::make_unique<GSaveGameManager>();
        store_->OnAwake();
        currencies_ = std::make_unique<GCurrencyManager>();
        // Added before OnAwake, so the currency is present when the manager awakes. SetStars and
        // Stars look it up by this name and use the result without a null check.
        currencies_->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_STAR, 0, 0));
        currencies_->OnAwake();
    }
    // Releases in the reverse order of SetUp. The catalogue is a plain member and outlives all
    // three, so nothing may refresh it after this point.
    void TearDown() override {
        currencies_.reset();
        store_.reset();
        data_.reset();
    }

    // Appends without clearing the list, so a second call in one test would keep the earlier packs
    // and start the ids at p0 again.
    void Build(std::initializer_list<Entry> entries, int levels = 3) {
        int n = 0;
        for (const Entry& e : entries) {
            PackageCellData cell;
            cell.m_Type = e.type;
            cell.m_Name = "Pack " + std::to_string(n);
            cell.m_Star = e.star;
            cell.m_Coin = e.coin;
            cell.m_PackageDefinition = std::make_shared<PackageDefinition>();
            cell.m_PackageDefinition->Id = "p" + std::to_string(n++);
            // Both lists get the same length, so every level slot has a name slot. With the
            // default of 3, a clear count of 3 means the whole pack is cleared.
            cell.m_PackageDefinition->Levels.resize(static_cast<size_t>(levels));
            cell.m_PackageDefinition->levelNames.resize(static_cast<size_t>(levels));
            catalogue_.m_PackageDataList.push_back(std::move(cell));
        }
        // Sums the thresholds and works out the first states, which is why tests can read m_State
        // straight after Build.
        catalogue_.InitializeDataList();
    }
    // The currency is changed by a difference: with 12 stars held, SetStars(20) adds 8.
    void SetStars(int32_t n) { currencies_->Get(GameDefine::CURRENCY_NAME_STAR)->Add(n - Stars()); }
    int32_t Stars() const { return currencies_->Get(GameDefine::CURRENCY_NAME_STAR)->Value(); }
    // Needs a valid index, since At gives null outside the list.
    PackageDefinition& Pack(int i) { return *catalogue_.At(i)->m_PackageDefinition; }
    void RefreshAll() {
        for (auto& e : catalogue_.m_PackageDataList) e.RefreshState();
    }
    // Runs one of the Find lookups and checks that its return value and its index agree. The start
    // value 99 catches a lookup that returns false without writing the index; a proper miss leaves
    // -1.
    int Found(bool (PackageCatalogue::*lookup)(int&) const) const {
        int index = 99;
        bool found = (catalogue_.*lookup)(index);
        EXPECT_EQ(found, index >= 0);
        return index;
    }

    std::optional<testing_support::ScratchDataFolder> data_;
    std::unique_ptr<GSaveGameManager> store_;
    std::unique_ptr<GCurrencyManager> currencies_;
    PackageCatalogue catalogue_;
};

TEST_F(PackageCatalogueTest, StarPacksSumTheirThresholdsAndPricesVipPacksKeepTheirOwn) {
    Build({{TypeOfPackage::Star, 0, 0}, {TypeOfPackage::Vip, 5, 50}, {TypeOfPackage::Star, 10, 100}, {TypeOfPackage::Star, 10, 200}});
    // The Star packs run up a total: 0, then 0 + 10 = 10, then 10 + 10 = 20 stars, and 0, 100, 300
    // coins. The Vip pack keeps 5 and 50 and adds nothing to the packs after it.
    int stars[] = {0, 5, 10, 20}, coins[] = {0, 50, 100, 300};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(catalogue_.At(i)->m_Star, stars[i]) << i;
        EXPECT_EQ(catalogue_.At(i)->m_Coin, coins[i]) << i;
    }
    EXPECT_EQ(catalogue_.At(4), nullptr);
    EXPECT_EQ(catalogue_.At(-1), nullptr);
}

TEST_F(PackageCatalogueTest, StarsOpenAPackAtItsNextRefreshAndItsOpeningIsNewsOnce) {
    Build({{TypeOfPackage::Star, 0, 0}, {TypeOfPackage::Vip, 5, 50}, {TypeOfPackage::Star, 10, 100}, {TypeOfPackage::Star, 10, 200}});
    // Open at the first refresh, the first pack and the Vip pack are never news.
    EXPECT_EQ(Found(&PackageCatalogue::FindUnlockCellItem), -1);
    // Open with 0 stars, although its own threshold is 5.
    EXPECT_EQ(catalogue_.At(1)->m_State, TypeOfState::Normal);

    // The summed thresholds are 10 for pack 2 and 20 for pack 3, so 12 stars open the first of
    // them and not the second.
    SetStars(12);
    EXPECT_EQ(catalogue_.At(2)->m_State, TypeOfState::Lock) << "stars count at the next refresh, not at once";
    RefreshAll();
    EXPECT_EQ(catalogue_.At(2)->m_State, TypeOfState::Normal);
    EXPECT_EQ(catalogue_.At(3)->m_State, TypeOfState::Lock);
    EXPECT_EQ(Found(&PackageCatalogue::FindUnlockCellItem), 2);
    catalogue_.At(2)->m_IsStartUnlock = true;  // announced

    SetStars(20);
    RefreshAll();
    EXPECT_EQ(catalogue_.At(3)->m_State, TypeOfState::Normal);
    EXPECT_TRUE(catalogue_.WillShowUnlockPackage());
    // Pack 2 is still open but already marked as announced, so the lookup passes over it and finds
    // pack 3.
    EXPECT_EQ(Found(&PackageCatalogue::FindUnlockCellItem), 3);
    catalogue_.At(3)->m_IsStartUnlock = true;
    EXPECT_FALSE(catalogue_.WillShowUnlockPackage());
}

TEST_F(PackageCatalogueTest, ABoughtPackIsOpenWhateverTheStars) {
    Build({{TypeOfPackage::Star, 0, 0}, {TypeOfPackage::Star, 30, 100}});
    EXPECT_EQ(catalogue_.At(1)->m_State, TypeOfState::Lock);
    // The stars stay at 0 against a threshold of 30, so the purchase alone must open the pack at
    // the next refresh.
    Pack(1).UnLock();
    RefreshAll();
    EXPECT_EQ(catalogue_.At(1)->m_State, TypeOfState::Normal);
}

TEST_F(PackageCatalogueTest, AClearedPackWaitsForItsRewardThenIsComplete) {
    Build({{TypeOfPackage::Star, 0, 0}, {TypeOfPackage::Star, 0, 0}});
    EXPECT_EQ(Found(&PackageCatalogue::FindFirstPlayableItem), 0);
    // Equals the number of levels, so the pack is cleared. Its state stays Normal until the reward
    // is taken, and the reward lookup finds it in between.
    Pack(0).SetClearCount(3);
    RefreshAll();
    EXPECT_EQ(catalogue_.At(0)->m_State, TypeOfState::Normal);
    EXPECT_EQ(Found(&PackageCatalogue::FindRewardCellItem), 0);
    EXPECT_EQ(Found(&PackageCatalogue::FindFirstPlayableItem), 1) << "a cleared pack is not playable";

    EXPECT_TRUE(Pack(0).ReceiveReward());
    EXPECT_FALSE(Pack(0).ReceiveReward()) << "the reward is taken once";
    RefreshAll();
    EXPECT_EQ(catalogue_.At(0)->m_State, TypeOfState::Complete);
    EXPECT_FALSE(catalogue_.WillShowRewardPackage());

    // A clear count past the end (a save from a longer pack) counts as cleared, not playable.
    Pack(1).SetClearCount(7);
    RefreshAll();
    EXPECT_EQ(Found(&PackageCatalogue::FindRewardCellItem), 1);
    Pack(1).ReceiveReward();
    RefreshAll();
    // Both packs are cleared and rewarded by now, so nothing is left to play.
    EXPECT_EQ(Found(&PackageCatalogue::FindFirstPlayableItem), -1);
}

TEST_F(PackageCatalogueTest, TheShippedCatalogueLoadsEveryPackWithItsSums) {
    auto shipped = PackageCatalogue::Load();
    // An assertion rather than an expectation, because the lines below use At without a null
    // check.
    ASSERT_EQ(shipped->Count(), 10);
    EXPECT_EQ(shipped->At(0)->m_PackageDefinition->name(), "Pack01");
    EXPECT_EQ(shipped->At(0)->m_State, TypeOfState::Normal);
    EXPECT_EQ(shipped->At(1)->m_State, TypeOfState::Lock);
    for (int i = 1; i < shipped->Count(); ++i) {
        // A Vip pack keeps its own price and may break the rising order, so it is not tested
        // itself. It still serves as the left neighbour of the Star pack after it.
        if (shipped->At(i)->m_Type != TypeOfPackage::Star) continue;
        EXPECT_GT(shipped->At(i)->m_Star, shipped->At(i - 1)->m_Star) << i;
    }
}

TEST(PackageCellDataTest, AnEntryThatIsNoPlayablePackIsRefusedWithItsField) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"m_Type":"Gold","m_Name":"a","m_Star":0,"m_Coin":0,"m_PackageDefinition":"Pack01"})", "field m_Type: expected \"Star\" or \"Vip\""},
        {R"({"m_Type":"Star","m_Star":0,"m_Coin":0,"m_PackageDefinition":"Pack01"})", "field m_Name: expected a text"},
        {R"({"m_Type":"Star","m_Name":"a","m_Star":1.5,"m_Coin":0,"m_PackageDefinition":"Pack01"})",
         "fields m_Star and m_Coin: expected whole numbers"},
        {R"({"m_Type":"Vip","m_Name":"a","m_Star":0,"m_Coin":0,"m_PackageDefinition":"Nowhere"})", "field m_PackageDefinition: no pack \"Nowhere\""},
    };
    for (const Case& c : cases) {
        auto doc = engine::JsonDocument::Parse(c.json);
        // The text must parse as JSON, so that the refusal below comes from the field checks and
        // not from the syntax.
        ASSERT_TRUE(doc) << c.json;
        std::string error;
        EXPECT_EQ(PackageCellData::FromJson(doc->Root(), &error), nullptr) << c.json;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
