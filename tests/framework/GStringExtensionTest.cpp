/*
 * Checks joining, splitting and cutting text, with most attention to empty pieces and missing
 * separators. It needs no engine, so it uses plain gtest cases.
 */
#include "framework/GStringExtension.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

TEST(GStringExtensionTest, MergeJoinsWithTheSeparatorAndAnEmptyListGivesEmptyText) {
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(GStringExtension::Merge(list, ", "), "a, b, c");
    EXPECT_EQ(GStringExtension::Merge(std::vector<std::string>{"one"}, "-"), "one");
    EXPECT_EQ(GStringExtension::Merge({}, ", "), "");
}

TEST(GStringExtensionTest, SplitUndoesMergeAndKeepsEmptyPieces) {
    using List = std::vector<std::string>;
    // The empty list merges to empty text, which must split back into no pieces, not one empty
    // piece. A list holding a single empty text would merge to the same thing, so it cannot make
    // the round trip and is left out.
    for (const List& list : {List{"a", "b", "c"}, List{"one"}, List{"a", "", "b"}, List{}})
        EXPECT_EQ(GStringExtension::Split(GStringExtension::Merge(list, "\n"), '\n'), list);
    EXPECT_EQ(GStringExtension::Split("a,", ','), (List{"a", ""}));
}

struct CutCase {
    const char* text;
    char c;
    const char* fromLast;
    const char* toLast;
};

// Found by gtest through the argument's type, so a failing case is named by its text.
void PrintTo(const CutCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class GStringCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(GStringCutTest, CutsAtTheLastOccurrence) {
    const CutCase& c = GetParam();
    EXPECT_EQ(GStringExtension::SubStringFromLast(c.text, c.c), c.fromLast);
    EXPECT_EQ(GStringExtension::SubStringToLast(c.text, c.c), c.toLast);
}

// Without the separator the two cuts differ: the part after it is empty, but the part before it is
// the whole text.
INSTANTIATE_TEST_SUITE_P(Cases, GStringCutTest,
                         ::testing::Values(CutCase{"widgets/Box/Small", '/', "Small", "widgets/Box"},
                                           CutCase{"NoSlash", '/', "", "NoSlash"},
                                           CutCase{"ends/", '/', "", "ends"},
                                           CutCase{"/starts", '/', "starts", ""},
                                           CutCase{"", '/', "", ""}));

}  // namespace
