/*
 * Checks how levels are read from JSON, how pack progress is kept in the save store, and how a
 * shipped pack loads. The level tests feed small documents to LevelDefinition::FromJson and
 * compare the whole error text, so a change of wording or of the order of checks shows up here.
 * The progress tests need a live GSaveGameManager, because a pack's clear count, reward and unlock
 * state are read back through it and not from the pack object.
 */
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/GSaveGameManager.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "puzzle/PackageDefinition.h"

using namespace puzzle;

namespace {

// Returns an empty string when the level is accepted, otherwise the reader's error. The text "bad
// json" means that the document did not parse at all, so a typing slip in a test case can't pass
// for a refused field.
std::string LoadError(const std::string& json) {
    auto doc = engine::JsonDocument::Parse(json);
    if (!doc) return "bad json";
    std::string error;
    auto level = LevelDefinition::FromJson(doc->Root(), "L", &error);
    return level ? "" : error;
}

TEST(LevelDefinitionTest, MalformedLevelsNameTheField) {
    struct Case { const char* json; const char* error; };
    Case cases[] = {
        {R"({"RandomSeed":1,"Width":3,"Height":2,"Blockcount":1,"Levels":[{"Array":[0]}],"Index":[0]})", "field Key: missing"},
        {R"({"Key":"k","RandomSeed":"x","Width":3,"Height":2,"Blockcount":1,"Levels":[{"Array":[0]}],"Index":[0]})",
         "field RandomSeed: expected an integer"},
        {R"({"Key":"k","RandomSeed":1,"Width":3,"Height":2,"Blockcount":1,"Levels":[{"Array":[0,6]}],"Index":[0]})",
         "field Levels[0].Array[1]: cell 6 outside the grid of 6 cells"},
        {R"({"Key":"k","RandomSeed":1,"Width":3,"Height":2,"Blockcount":1,"Levels":[{"Array":[0]}],"Index":[0],"Hinder":[-1]})",
         "field Hinder[0]: cell -1 outside the grid of 6 cells"},
        {R"({"Key":"k","RandomSeed":1,"Width":0,"Height":2,"Blockcount":1,"Levels":[],"Index":[]})",
         "field Width: the grid must have at least one cell"},
        {R"({"Key":"k","RandomSeed":1,"Width":3,"Height":2,"Blockcount":1,"Levels":{},"Index":[0]})", "field Levels: expected an array"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadError(c.json), c.error) << c.json;
    // A grid of 3 by 2 has cells 0 to 5, so 5 is the highest index allowed and 6, refused above,
    // the first one outside. Hinder may be left out.
    EXPECT_EQ(LoadError(R"({"Key":"k","RandomSeed":1,"Width":3,"Height":2,"Blockcount":1,"Levels":[{"Array":[5,4]}],"Index":[0]})"), "");
}

// Levels that parse but cannot be played, and grids whose cell count overflows 32 bits.
TEST(LevelDefinitionTest, UnplayableLevelsAreRefusedNamingTheField) {
    struct Case { const char* size; const char* pieces; const char* error; };
    // In 32 bits 65536 * 65536 wraps to 0, and 65537 * 65535 wraps to -1 when signed. 30000 *
    // 30000 = 900000000 does fit and is refused all the same, since each side is checked against
    // 64 by itself.
    Case cases[] = {
        {R"("Width":65536,"Height":65536)", R"("Blockcount":1,"Levels":[{"Array":[0]}])", "field Width: 65536 columns, more than the 64 a board can have"},
        {R"("Width":65537,"Height":65535)", R"("Blockcount":1,"Levels":[{"Array":[70000]}])", "field Width: 65537 columns, more than the 64 a board can have"},
        {R"("Width":30000,"Height":30000)", R"("Blockcount":1,"Levels":[{"Array":[0]}])", "field Width: 30000 columns, more than the 64 a board can have"},
        {R"("Width":3,"Height":65)", R"("Blockcount":1,"Levels":[{"Array":[0]}])", "field Height: 65 rows, more than the 64 a board can have"},
        {R"("Width":3,"Height":2)", R"("Blockcount":0,"Levels":[])", "field Levels: no pieces"},
        {R"("Width":3,"Height":2)", R"("Blockcount":-1,"Levels":[{"Array":[0]}])", "field Blockcount: -1 is not between 1 and the number of pieces (1)"},
        {R"("Width":3,"Height":2)", R"("Blockcount":3,"Levels":[{"Array":[0]},{"Array":[1]}])", "field Blockcount: 3 is not between 1 and the number of pieces (2)"},
        {R"("Width":3,"Height":2)", R"("Blockcount":2,"Levels":[{"Array":[0,1]},{"Array":[2,1]}])", "field Levels[1].Array: cell 1 also belongs to piece 0"},
        {R"("Width":3,"Height":2)", R"("Blockcount":1,"Levels":[{"Array":[0,0]}])", "field Levels[0].Array: cell 0 is listed twice"},
        {R"("Width":3,"Height":2)", R"("Blockcount":2,"Levels":[{"Array":[0]},{"Array":[]}])", "field Levels[1].Array: piece 1 has no cell"},
        {R"("Width":3,"Height":2)", R"("Blockcount":1,"Levels":[{"Array":[0,1]}],"Hinder":[1])", "field Levels[0].Array: cell 1 is blocked (in Hinder)"},
    };
    for (const Case& c : cases) {
        // Only the size and piece fields vary; Key, RandomSeed and Index stay valid so that they
        // can't be the cause of the error.
        std::string json = std::string(R"({"Key":"k","RandomSeed":1,)") + c.size + "," + c.pieces + R"(,"Index":[0]})";
        EXPECT_EQ(LoadError(json), c.error) << json;
    }
}

// Gives each test a pack with the id p1, a scratch data folder and a woken save manager. The
// manager is released in TearDown, before the folder object is destroyed.
class PackageProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = std::make_unique<GSaveGameManager>();
        store_->OnAwake();
        pack_.Id = "p1";
    }
    void TearDown() override { store_.reset(); }
    testing_support::ScratchDataFolder data_;
    std::unique_ptr<GSaveGameManager> store_;
    PackageDefinition pack_;
};

TEST_F(PackageProgressTest, ProgressFollowsTheSaveStore) {
    EXPECT_EQ(pack_.ClearCount(), 0);
    EXPECT_FALSE(pack_.IsUnlock());
    EXPECT_TRUE(pack_.IsComplete()) << "a pack with no levels is complete from the start";
    // The two entries are empty pointers; completion depends on how many levels there are and not
    // on their contents.
    pack_.Levels.resize(2);
    EXPECT_FALSE(pack_.IsComplete());
    pack_.Clear();
    pack_.Clear();
    EXPECT_TRUE(pack_.IsComplete());
    pack_.Clear();
    EXPECT_TRUE(pack_.IsComplete()) << "a clear count past the level count is complete too";
    // The count is not capped at the level count: three clears of a two-level pack are stored as
    // 3, under a key that contains the pack's id.
    EXPECT_EQ(store_->SyncSave()->Load("UserData.Package.p1.ClearCount", int32_t{0}), 3);
    EXPECT_TRUE(pack_.ReceiveReward());
    // The reward can be taken once, so the second call answers false. UnLock may be repeated and
    // answers true both times.
    EXPECT_FALSE(pack_.ReceiveReward());
    EXPECT_TRUE(pack_.UnLock());
    EXPECT_TRUE(pack_.UnLock());
    EXPECT_TRUE(pack_.IsUnlock());
}

TEST_F(PackageProgressTest, ShippedPackLoadsItsLevelsInOrder) {
    auto pack = PackageDefinition::Load("Pack01");
    ASSERT_TRUE(pack);
    ASSERT_EQ(pack->GetTotalLevelCount(), 10);
    // A level is held by pointer and is tested before the lines below read through it.
    ASSERT_TRUE(pack->Levels[0]);
    EXPECT_EQ(pack->Levels[0]->name(), "Level01");
    EXPECT_EQ(pack->Levels[0]->ClearCountKey(), "UserData.Level." + pack->Levels[0]->Key + ".ClearCount");
    EXPECT_FALSE(pack->Levels[0]->IsClear());
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    // An unknown pack gives an empty result and at least one log line, not an exception.
    EXPECT_FALSE(PackageDefinition::Load("NoSuchPack"));
    // The sink writes to a local vector by reference, so it has to be replaced before that vector
    // goes out of scope.
    engine::Log::SetSink({});
    EXPECT_FALSE(lines.empty());
}

}  // namespace
