/*
 * Covers reading JSON from text and loading it as a cached asset. JsonDocument::Parse gives an
 * owned document or null with an error text, and Root hands out Json values that are walked with
 * Find, At, Items and Members. A lookup that fails yields a Missing value instead of an error, so
 * faults in the text show up at the parse and absent data shows up as fallbacks. The asset tests
 * go through Resources::LoadJson, whose content root is global and is swapped for the test's
 * folder.
 */
#include "platform/Json.h"

#include "platform/DataFolderFixture.h"
#include "platform/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
// Callers keep the returned document for as long as they read from its root.
std::unique_ptr<JsonDocument> MustParse(std::string_view text) {
    std::string error;
    auto doc = JsonDocument::Parse(text, &error);
    EXPECT_TRUE(doc) << error;
    return doc;
}

TEST(JsonTest, ParseErrorsNameLineAndColumn) {
    // Columns count from 1. In the second member the stray bracket follows two spaces, "b", a
    // colon and a space, so it stands in column 8. Text that breaks off is reported one past its
    // end: 22 characters give column 23, and empty text gives column 1.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"{\n  \"a\": 1,\n  \"b\": ]\n}", "line 3, column 8"},
        {"[1, 2,\n]", "line 2, column 1"},
        {"{\"name\": \"unterminated", "line 1, column 23"},
        {"", "line 1, column 1"},
    };
    for (const auto& [text, position] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(JsonDocument::Parse(text, &error), nullptr);
        // Searching backwards from index 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind(position, 0), 0u) << error;
        // More than two characters must follow the position, so a bare separator would not pass as
        // an explanation.
        EXPECT_GT(error.size(), std::string(position).size() + 2) << "the error says what was wrong";
    }
}

// Found by fuzzing a level, a pack and the catalogue: a number beyond a double's range
// ended the game instead of failing its asset.
TEST(JsonTest, ANumberTooLargeForADoubleIsAnErrorNotACrash) {
    // The largest double is about 1.8e308, so 1e309 is already out of range. The number stands
    // alone, in an array and in objects, so the error has to get out of each kind of nesting.
    for (const char* text : {"1e3080", "[0, -1e999]", "{\"pixelsPerUnit\": 1e309}", "{\n \"Blockcount\": 7,\n \"Height\": 6e400\n}"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(JsonDocument::Parse(text, &error), nullptr);
        EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
    }
}

TEST(JsonTest, MissingValuesReadAsTheFallback) {
    auto doc = MustParse(R"({"Name": "Forest", "Count": 3, "Scale": 2.5, "Whole": 4.0, "Huge": 1e12,
                              "Big": 9000000000, "On": true, "Nothing": null, "Levels": [10, 20, 30]})");
    Json root = doc->Root();
    EXPECT_EQ(root.Find("Name").AsString(), "Forest");
    EXPECT_EQ(root.Find("Count").AsInt(), 3);
    EXPECT_FLOAT_EQ(root.Find("Scale").AsFloat(), 2.5f);
    EXPECT_EQ(root.Find("Scale").AsInt(-1), -1) << "a fraction is no integer";
    // 4.0 is accepted because its value is whole; it is the value that decides, not the way it is
    // written.
    EXPECT_EQ(root.Find("Whole").AsInt(-1), 4);
    EXPECT_EQ(root.Find("Huge").AsInt(-1), -1) << "does not fit an int";
    // Nine billion is beyond 32 bits, so only the 64-bit read can return it.
    EXPECT_EQ(root.Find("Big").AsInt64(), 9000000000);
    EXPECT_TRUE(root.Find("On").AsBool());
    // A written null is present, unlike a key that isn't there: both of these hold for null, while
    // a missing value doesn't exist.
    EXPECT_TRUE(root.Find("Nothing").IsNull());
    EXPECT_TRUE(root.Find("Nothing").Exists());

    // There is no "Pack", so the first Find is already missing and the two calls after it pass
    // that on. Callers can chain lookups and check once at the end.
    Json absent = root.Find("Pack").Find("Levels").At(2);
    EXPECT_FALSE(absent);
    EXPECT_EQ(absent.Kind(), JsonKind::Missing);
    EXPECT_EQ(absent.AsInt(7), 7);
    EXPECT_EQ(root.Find("Count").AsString("none"), "none");
    EXPECT_EQ(root.Find("Name").AsInt(-1), -1);
    EXPECT_FALSE(root.Find("Levels").At(3));
    EXPECT_EQ(root.Find("Count").Size(), 0u);
}

TEST(JsonTest, ArraysAndObjectsIterate) {
    auto doc = MustParse(R"({"b": [1, "x", {"c": 2}], "a": {}})");
    Json root = doc->Root();
    std::vector<JsonKind> kinds;
    for (Json item : root.Find("b").Items()) kinds.push_back(item.Kind());
    EXPECT_EQ(kinds, (std::vector<JsonKind>{JsonKind::Number, JsonKind::String, JsonKind::Object}));
    EXPECT_EQ(root.Find("b").At(2).Find("c").AsInt(), 2);

    std::vector<std::string> keys;
    for (const JsonMember& m : root.Members()) keys.emplace_back(m.key);
    // Members come sorted by key, not in the order of the text, where "b" stands first.
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    int visited = 0;
    for (Json item : root.Find("a").Items()) visited += item.Exists();
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(root.Find("b").Dump(), R"([1,"x",{"c":2}])");
}

class LoadJsonTest : public testing_support::DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        // The old root has to be read before it is replaced, or TearDown would have nothing to put
        // back for later tests.
        savedRoot_ = Resources::ContentRoot();
        Resources::SetContentRoot(root_);
        fs::create_directories(root_ + "/Levels");
    }
    void TearDown() override {
        Resources::SetContentRoot(savedRoot_);
        DataFolderFixture::TearDown();
    }
    std::string savedRoot_;
};

TEST_F(LoadJsonTest, LoadsAndCachesAnAssetByPath) {
    WriteBytes(root_ + "/Levels/L1.json", R"({"Levels": [1, 2]})");
    auto doc = Resources::LoadJson("Levels/L1");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Root().Find("Levels").Size(), 2u);
    // Compares the handles, not the contents: the second load must return the very same document.
    EXPECT_EQ(Resources::LoadJson("Levels/L1"), doc);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LoadJsonTest, BadOrMissingAssetIsNullWithAnErrorNamingIt) {
    WriteBytes(root_ + "/Levels/Broken.json", "{\"Levels\": [1, 2}");
    WriteBytes(root_ + "/secret.json", "{}");
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Levels/Missing", "Levels/Missing.json"},
        {"Levels/Broken", "Levels/Broken.json: line 1, column 17"},
        {"Levels/../../secret", "Levels/../../secret"},
    };
    for (const auto& [path, mention] : cases) {
        SCOPED_TRACE(path);
        // Cleared for each path, so an error left by the case before can't satisfy this one.
        errors_.clear();
        EXPECT_EQ(Resources::LoadJson(path), nullptr);
        EXPECT_TRUE(ErrorMentions(mention)) << (errors_.empty() ? "no error" : errors_[0]);
    }
}

}  // namespace
