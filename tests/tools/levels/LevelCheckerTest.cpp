/*
 * Runs the level checker over levels from four sources: JSON text, a level filled in by hand, the
 * shipped content and the generator. In each case the checker appends its findings to a list of
 * strings, and an empty list means the level passed. Findings start with the level's name, so the
 * tests compare whole messages.
 */
#include <gtest/gtest.h>

#include "levels/LevelChecker.h"
#include "levels/LevelGenerator.h"
#include "platform/Json.h"
#include "puzzle/LevelDefinition.h"

namespace {

// Loads the JSON through the game's own loader first, so a level that the loader refuses fails
// here and the checker is not run on it. The text must be well-formed JSON, because the parsed
// document is used at once.
std::vector<std::string> Check(const std::string& json) {
    auto doc = engine::JsonDocument::Parse(json);
    std::string error;
    auto level = puzzle::LevelDefinition::FromJson(doc->Root(), "L", &error);
    EXPECT_TRUE(level) << error;
    std::vector<std::string> problems;
    if (level) tools::CheckLevel(*level, "Game/Levels/P/L", problems);
    return problems;
}

// Authoring rules on top of what the game refuses: levels that load but must not ship.
TEST(LevelCheckerTest, NamesTheFileAndTheBrokenRule) {
    struct Case { const char* json; const char* rule; };
    // Cells are numbered row by row. In a grid 3 wide, cells 0 and 2 have cell 1 between them, so
    // that piece is split. Index [1,1] repeats 1 and leaves out 0. Each level breaks one rule
    // only, which is why exactly one problem is expected.
    Case cases[] = {
        {R"({"Key":"k","RandomSeed":1,"Width":3,"Height":2,"Blockcount":1,"Levels":[{"Array":[0,2]}],"Index":[0]})", "piece 0 is not connected"},
        {R"({"Key":"k","RandomSeed":1,"Width":3,"Height":2,"Blockcount":2,"Levels":[{"Array":[0]},{"Array":[1]}],"Index":[1,1]})",
         "Index does not hold every piece number exactly once"},
        {R"({"Key":"k","RandomSeed":1,"Width":3,"Height":2,"Blockcount":1,"Levels":[{"Array":[0]},{"Array":[1]}],"Index":[0,1]})",
         "Blockcount 1 differs from the 2 pieces"},
    };
    for (const Case& c : cases) {
        auto problems = Check(c.json);
        ASSERT_EQ(problems.size(), 1u) << c.rule;
        EXPECT_EQ(problems[0], std::string("Game/Levels/P/L: ") + c.rule);
    }
    // Cell 5 lies right below cell 2 (2 + 3), so that piece is connected. Index may be in any
    // order, and cells 3 and 4 show that the pieces need not fill the grid.
    EXPECT_TRUE(Check(R"({"Key":"k","RandomSeed":1,"Width":3,"Height":2,"Blockcount":2,"Levels":[{"Array":[0,1]},{"Array":[2,5]}],"Index":[1,0]})").empty());
}

// The loader's own rules, for a level that never went through the loader (a generated one).
TEST(LevelCheckerTest, HoldsLevelsToTheRulesTheGameRefusesThemFor) {
    puzzle::LevelDefinition level;
    level.Width = 3;
    level.Height = 2;
    level.Blockcount = 2;
    // Both pieces claim cell 1. The message blames the later piece and names the earlier one as
    // the owner.
    level.Levels = {{{0, 1}}, {{1, 2}}};
    level.Index = {0, 1};
    std::vector<std::string> problems;
    tools::CheckLevel(level, "Game/Levels/P/L", problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"Game/Levels/P/L: field Levels[1].Array: cell 1 also belongs to piece 0"}));
}

TEST(LevelCheckerTest, EveryShippedLevelPasses) {
    std::vector<std::string> problems;
    tools::CheckShippedContent(problems);
    // One failure for each problem, so a single run lists them all.
    for (auto& p : problems) ADD_FAILURE() << p;
}

TEST(LevelGeneratorTest, SameInputsGiveTheSameLevelAndItPassesTheChecker) {
    tools::LevelParams p;
    p.width = 8;
    p.height = 7;
    p.pieces = 12;
    p.minSize = 2;
    p.maxSize = 7;
    p.hinder = 2;
    p.outline = tools::Outline::Ellipse;
    p.seed = 42;
    tools::GeneratedLevel a, b;
    // The generator can report failure, and the comparisons below mean something only if both runs
    // succeeded.
    ASSERT_TRUE(tools::GenerateLevel(p, a));
    ASSERT_TRUE(tools::GenerateLevel(p, b));
    EXPECT_EQ(a.pieces, b.pieces);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.hinder, b.hinder);
    EXPECT_EQ(a.hinder.size(), 2u);
    puzzle::LevelDefinition level;
    level.Width = a.width;
    level.Height = a.height;
    // The count is taken from the result, since the checker rejects a Blockcount that differs from
    // the number of pieces.
    level.Blockcount = static_cast<int>(a.pieces.size());
    for (auto& piece : a.pieces) {
        level.Levels.push_back({piece});
        EXPECT_GE(piece.size(), 2u);
        EXPECT_LE(piece.size(), 7u);
    }
    level.Index = a.index;
    level.Hinder = a.hinder;
    std::vector<std::string> problems;
    tools::CheckLevel(level, "generated", problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
