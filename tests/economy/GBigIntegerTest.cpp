/*
 * Pins down the arithmetic, text forms and edge results of a number held as a float mantissa `m`
 * and a decimal exponent `e`. The tests share no state and call the type directly. Most build
 * values in a table or list, then compare them with expected strings, parts or integers. One rule
 * runs through them: whatever way a value is built or calculated, it ends in a single normalised
 * form, on which the exponent checks rely.
 */
#include "economy/GBigInteger.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Zero has one form only, 0 with exponent 0. For other values the mantissa's size lies in [1, 10)
// and the sign sits on the mantissa, so -250 is -2.5 with exponent 2.
bool Normalised(const GBigInteger& v) {
    if (v.m == 0) return v.e == 0;
    return std::fabs(v.m) >= 1 && std::fabs(v.m) < 10;
}

TEST(GBigIntegerTest, DisplayStrings) {
    struct Case {
        GBigInteger value;
        const char* display;  // ToDisplayString(false)
        const char* onlyInt;  // ToDisplayString(true)
        const char* shortForm;
    };
    // Letter suffixes are doubled and step by three powers of ten: aa is 10^15 and zz, 25 steps
    // later, is 10^90. So 10^92 still reads 100zz, and 10^93 is the first to fall back to the
    // exponent form.
    const Case cases[] = {
        {0, "0", "0", "0"},
        {0.4, "0", "0", "0"},
        {7, "7", "7", "7"},
        {999, "999", "999", "999"},
        {123.456, "123.5", "123", "123"},
        {12.345, "12.35", "12", "12"},
        {1500, "1.5K", "1.5K", "1.5K"},
        {123456, "123.4K", "123.4K", "123.4K"},  // cut, not rounded
        {2250000, "2.25M", "2.25M", "2.2M"},
        {2300000, "2.3M", "2.3M", "2.3M"},  // stored as 2.2999999 and still cut to 2.3
        {-1500, "-1.5K", "-1.5K", "-1.5K"},
        {GBigInteger(3.1f, 15), "3.1aa", "3.1aa", "3.1aa"},
        {GBigInteger(1, 92), "100zz", "100zz", "100zz"},
        {GBigInteger(1, 93), "1.00E93", "1.00E93", "1.00E93"},
        {GBigInteger(1.5f, 95), "1.50E95", "1.50E95", "1.50E95"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToDisplayString(false), c.display) << c.display;
        EXPECT_EQ(c.value.ToDisplayString(true), c.onlyInt) << c.display;
        EXPECT_EQ(c.value.ToShortDisplayString(), c.shortForm) << c.display;
    }
}

TEST(GBigIntegerTest, ConstructionNormalisesEveryForm) {
    struct Case {
        GBigInteger value;
        float m;
        int32_t e;
    };
    const Case cases[] = {
        {1500, 1.5f, 3},
        {-250.0, -2.5f, 2},
        {GBigInteger(0.f, 7), 0, 0},
        {GBigInteger(15.f, 2), 1.5f, 3},
        {GBigInteger(0.25f, 4), 2.5f, 3},
        {int64_t{999999999}, 1.f, 9},  // the float mantissa rounds up to 10 and is brought back
        {"123.45", 1.2345f, 2},
        {"1.5E+10", 1.5f, 10},
        {"12345678901234", 1.2345679f, 13},  // more than ten digits before the point
        {"15E+10", 1.5f, 11},                // an exponent part without a point
        {"-42", -4.2f, 1},
        {"not a number", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.value.m, c.m) << c.m << "e" << c.e;
        EXPECT_EQ(c.value.e, c.e) << c.m << "e" << c.e;
    }
}

TEST(GBigIntegerTest, ArithmeticStaysNormalised) {
    // a is 9500 and b is 500. Their sum adds mantissas 9.5 and 0.5 to 10, which has to carry into
    // 1 with exponent 4.
    GBigInteger a(9.5f, 3), b(5, 2);
    const GBigInteger results[] = {a + b, a - b, b - a, a * b, a / b, -a, GBigInteger::Abs(b - a),
                                   GBigInteger(5) - GBigInteger(5), GBigInteger(9.99f, 0) + GBigInteger(0.01f, 0),
                                   GBigInteger::Pow(a, 3), GBigInteger::Pow(a, -2), GBigInteger::Pow(a, 0.5f)};
    for (const GBigInteger& r : results) EXPECT_TRUE(Normalised(r)) << r.m << "e" << r.e;
    EXPECT_EQ((a + b).ToInt(), 10000);
    EXPECT_EQ((a - b).ToInt(), 9000);
    EXPECT_EQ((a * b).ToInt(), 4750000);
    EXPECT_EQ((a / b).ToInt(), 19);
    EXPECT_EQ((GBigInteger(9.99f, 0) + GBigInteger(0.01f, 0)).e, 1);
}

TEST(GBigIntegerTest, ComparisonsTreatValuesCloserThanOneAsEqual) {
    GBigInteger big = GBigInteger(1, 40);
    EXPECT_TRUE(big + 1 == big);  // the exponent gap exceeds 30: 1 is dropped
    EXPECT_TRUE(GBigInteger(5) == GBigInteger(5.4));
    EXPECT_FALSE(GBigInteger(5) != GBigInteger(5.4));
    // 5 and 5.4 lie 0.4 apart and count as equal; 5 and 6 differ by a full 1 and do not.
    EXPECT_TRUE(GBigInteger(6) != GBigInteger(5));
    EXPECT_TRUE(GBigInteger(1500) > GBigInteger(999));
    EXPECT_TRUE(GBigInteger(-3) < GBigInteger(2));
    EXPECT_TRUE(GBigInteger(2) >= GBigInteger(2));
    EXPECT_TRUE(GBigInteger(2) <= GBigInteger(2));
}

TEST(GBigIntegerTest, EdgesHaveDefinedResults) {
    EXPECT_EQ(GBigInteger(1, 12).ToInt(), INT32_MAX);  // saturates instead of wrapping
    EXPECT_EQ(GBigInteger(-1, 12).ToInt(), INT32_MIN);
    EXPECT_EQ(GBigInteger(2.5).ToInt(), 2);  // halves to even
    EXPECT_EQ(GBigInteger(3.5).ToInt(), 4);

    // Division by zero gives the plain zero form, not infinity or NaN, and so does zero raised to
    // a negative power.
    GBigInteger zero = GBigInteger(7) / GBigInteger(0);
    EXPECT_EQ(zero.m, 0);
    EXPECT_EQ(zero.e, 0);
    EXPECT_EQ(GBigInteger::Pow(GBigInteger(0), -3).m, 0);

    GBigInteger tiny = GBigInteger::Pow(GBigInteger(2), INT_MIN);  // negating INT_MIN would overflow
    EXPECT_TRUE(Normalised(tiny));
    GBigInteger huge = GBigInteger::Pow(GBigInteger(9.9f, 0), 100);  // 9.9^100 overflows a float
    EXPECT_TRUE(std::isfinite(huge.m));
    // 100 × log10(9.9) is about 99.56, hence exponent 99; likewise 150 × log10(2) is about 45.15,
    // hence 45 below.
    EXPECT_EQ(huge.e, 99);
    EXPECT_EQ(GBigInteger::Pow(GBigInteger(2), 150).e, 45);
    EXPECT_EQ(GBigInteger::Pow(GBigInteger(-2), 3).ToInt(), -8);
    EXPECT_NEAR(GBigInteger::Pow(GBigInteger(1000), 0.5f).ToFloat(), 31.6228f, 1e-3f);
    EXPECT_NEAR(GBigInteger::Pow(GBigInteger(2), GBigInteger(10)).ToFloat(), 1024.f, 1e-2f);
}

}  // namespace
