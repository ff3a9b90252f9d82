/*
 * Checks how a time span becomes "HH:MM:SS" text: hours keep growing past a day, a part of a
 * second is cut off, and a negative span reads as zero.
 */
#include "framework/GTimeSpanText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

TEST(GTimeSpanTextTest, ShowsTotalHoursMinutesAndSecondsRoundedDown) {
    using namespace std::chrono;
    GTimeSpanText::Buffer buffer{};
    auto text = [&buffer](engine::DateTimeTicks span) { return std::string(GTimeSpanText::Format(span, buffer)); };
    const engine::DateTimeTicks just = duration_cast<engine::DateTimeTicks>(milliseconds(999));
    EXPECT_EQ(text(hours(48) - seconds(1)), "47:59:59");
    // 6 h less 1 s plus 0.999 s is 05:59:59.999, and the fraction is dropped.
    EXPECT_EQ(text(hours(6) - seconds(1) + just), "05:59:59");  // not rounded up
    EXPECT_EQ(text(hours(123) + minutes(4) + seconds(5)), "123:04:05");
    EXPECT_EQ(text(engine::DateTimeTicks::zero()), "00:00:00");
    EXPECT_EQ(text(-seconds(5)), "00:00:00");
}
