/*
 * Checks random picks from a list, with and without an excluded element or index, by drawing many
 * times and looking at which results appear. The generator is seeded before each test, so the
 * draws repeat from run to run.
 */
#include "framework/ArrayExtension.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Enough draws that an element with a fair chance is practically certain to turn up.
constexpr int kDraws = 3000;

class ArrayExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { ArrayExtension::Seed(11); }
};

TEST_F(ArrayExtensionTest, RandomReachesEveryElement) {
    std::vector<std::string> list{"a", "b", "c"};
    std::map<std::string, int> seen;
    for (int i = 0; i < kDraws; ++i) ++seen[ArrayExtension::Random(list)];
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ArrayExtensionTest, RandomWithExceptNeverGivesTheExceptionButEveryOther) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    std::map<std::string, int> seen;
    for (int i = 0; i < kDraws; ++i) ++seen[ArrayExtension::Random(list, "b")];
    EXPECT_EQ(seen.count("b"), 0u);
    EXPECT_EQ(seen.size(), 3u);
    // The only element cannot be avoided.
    EXPECT_EQ(ArrayExtension::Random(std::vector<std::string>{"only"}, "only"), "only");
}

TEST_F(ArrayExtensionTest, RandomOfAnEmptyListIsTheDefaultValue) {
    EXPECT_EQ(ArrayExtension::Random(std::vector<int>{}), 0);
    // With nothing to pick, the result is the type's default, not the exception that was passed
    // in.
    EXPECT_EQ(ArrayExtension::Random(std::vector<std::string>{}, "x"), "");
}

TEST_F(ArrayExtensionTest, RandomIndexMovesOffTheExcludedIndexToTheNextWrappingToZero) {
    std::vector<int> two{10, 20};
    std::vector<int> empty;
    // -1 means there is no index to give, so callers must test for it before indexing.
    EXPECT_EQ(ArrayExtension::RandomIndex(empty, 0), -1);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(ArrayExtension::RandomIndex(two, 1), 0);  // a hit on the last wraps
        EXPECT_EQ(ArrayExtension::RandomIndex(two, 0), 1);
    }
    // Three elements, 0 excluded: index 1 takes 0's share too.
    std::vector<int> three{1, 2, 3};
    int ones = 0, twos = 0;
    for (int i = 0; i < kDraws; ++i) {
        int index = ArrayExtension::RandomIndex(three, 0);
        ASSERT_NE(index, 0);
        (index == 1 ? ones : twos)++;
    }
    // Index 1 is expected in two thirds of the draws, about 2000 against 1000. Asking for more
    // than 1.5 times as many tells this apart from an even split and leaves room for chance.
    EXPECT_GT(ones, twos * 3 / 2);
}

TEST_F(ArrayExtensionTest, AnIndexOutsideTheArrayExcludesNothing) {
    std::vector<int> three{1, 2, 3};
    std::map<int, int> seen;
    for (int i = 0; i < kDraws; ++i) ++seen[ArrayExtension::RandomIndex(three, -1)];
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
