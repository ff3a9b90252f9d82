/*
 * Checks how the time of an event is stored as text and how waiting times are worked out from it.
 * Each test pins the clock, records an event under a preference key, and may move the clock before
 * asking how long ago it was. Text that cannot be read counts as an event that never happened,
 * which lets the next one go ahead.
 */
#include "framework/GTimeFromEventHelper.h"

#include <gtest/gtest.h>

#include <ostream>

#include "framework/FrameworkFixture.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"

namespace framework_tests {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// 2026-03-01 12:00:00 UTC.
const engine::DateTime kNoon{std::chrono::duration_cast<engine::DateTimeTicks>(seconds(1'772'366'400))};

class GTimeFromEventHelperTest : public FrameworkFixture {
protected:
    void SetNow(engine::DateTime now) { engine::Clock::Pin(now); }
};

TEST_F(GTimeFromEventHelperTest, TheStoredTextIsTicksSinceYearOnePlusTheUtcBit) {
    SetNow(kNoon);
    GTimeFromEventHelper::OnEventExecute("Event.Gift");
    // Ticks are 100 ns. Noon is 1,772,366,400 s after 1970, plus 62,135,596,800 s from year one to
    // 1970, which gives 63,907,963,200 s or 639079632000000000 ticks.
    EXPECT_EQ(engine::Preferences::GetString("Event.Gift"), "5250765650427387904");  // 639079632000000000 + 2^62
    EXPECT_EQ(GTimeFromEventHelper::GetDateTimeExecuteEvent("Event.Gift"), kNoon);
}

TEST_F(GTimeFromEventHelperTest, AKeyNeverRecordedMeetsTheConditionAndHasZeroTimeSince) {
    SetNow(kNoon);
    EXPECT_TRUE(GTimeFromEventHelper::MeetConditionToExecuteNextEvent("Event.Never", 24));
    EXPECT_EQ(GTimeFromEventHelper::TimeFromEvent("Event.Never"), engine::DateTimeTicks::zero());
}

struct WaitCase {
    engine::DateTimeTicks elapsed;
    bool meets;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << std::chrono::duration_cast<std::chrono::minutes>(c.elapsed).count() << " min";
}

// The fixture already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MeetConditionTest : public GTimeFromEventHelperTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(MeetConditionTest, TwentyFourHoursMustHaveFullyPassed) {
    SetNow(kNoon);
    GTimeFromEventHelper::OnEventExecute("Event.Popup");
    // Moves the clock on by the case's span while the stored time stays at noon.
    SetNow(kNoon + GetParam().elapsed);
    EXPECT_EQ(GTimeFromEventHelper::MeetConditionToExecuteNextEvent("Event.Popup", 24), GetParam().meets);
    EXPECT_EQ(GTimeFromEventHelper::TimeFromEvent("Event.Popup"), GetParam().elapsed);
}

// An elapsed time of zero meets the condition, just as a missing record does. 23 h 54 min does
// not, so hours are not rounded up, and exactly 24 h is enough.
INSTANTIATE_TEST_SUITE_P(Hours, MeetConditionTest,
                         ::testing::Values(WaitCase{engine::DateTimeTicks::zero(), true},  // just recorded
                                           WaitCase{hours(23) + minutes(54), false},        // 23.9 h
                                           WaitCase{hours(24), true},                       // 24.0 h
                                           WaitCase{hours(50), true}));

TEST_F(GTimeFromEventHelperTest, ATextThatIsNotATickNumberReadsAsNeverRecorded) {
    SetNow(kNoon);
    // The last two are numbers but not usable times. 2^63 - 1 without the UTC bit leaves
    // 4611686018427387903 ticks, far past the year 9999, and 2^63 + 2^62 does not fit a signed
    // 64-bit integer.
    for (const char* bad : {"", "soon", "12x", "-5", "9223372036854775807", "13835058055282163712"}) {
        engine::Preferences::SetString("Event.Bad", bad);
        EXPECT_TRUE(GTimeFromEventHelper::MeetConditionToExecuteNextEvent("Event.Bad", 24)) << bad;
        EXPECT_EQ(GTimeFromEventHelper::TimeFromEvent("Event.Bad"), engine::DateTimeTicks::zero()) << bad;
    }
}

TEST_F(GTimeFromEventHelperTest, TextRoundTripsAndPlainTicksWithoutTheUtcBitAreRead) {
    EXPECT_EQ(GTimeFromEventHelper::FromBinaryText(GTimeFromEventHelper::ToBinaryText(kNoon)), kNoon);
    // The same noon as above without the added 2^62, so the bit is optional when reading.
    EXPECT_EQ(GTimeFromEventHelper::FromBinaryText("639079632000000000"), kNoon);
}

}  // namespace
}  // namespace framework_tests
