/*
 * Builds one document through chained calls, compares the exact text and then parses it to check
 * that the values survive. The writer puts in the commas itself.
 */
#include "platform/JsonWriter.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/Json.h"

namespace {

TEST(JsonWriterTest, WritesNestedValuesWithCommasEscapesAndTypedNumbersThatReadBack) {
    engine::JsonWriter w;
    w.BeginObject()
        .Key("text").String("line\none \"quoted\" \\ tab\t\x01")
        .Key("list").BeginArray().Int(-3).Double(2).Double(0.1).Bool(true).Null().BeginObject().EndObject().EndArray()
        .Key("nan").Double(std::numeric_limits<double>::quiet_NaN())
        .EndObject();
    EXPECT_EQ(w.Text(), R"({"text":"line\none \"quoted\" \\ tab\t\u0001","list":[-3,2.0,0.1,true,null,{}],"nan":null})");

    auto doc = engine::JsonDocument::Parse(w.Text());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Root().Find("text").AsString(), "line\none \"quoted\" \\ tab\t\x01");
    EXPECT_TRUE(doc->Root().Find("list").At(0).IsInt());
    EXPECT_EQ(doc->Root().Find("list").At(1).Dump(), "2.0");  // a decimal stays one
}

}  // namespace
