/*
 * Arithmetic, comparison, parsing and printing for numbers held as a mantissa times a power of
 * ten. Constructors and operators work out a raw double mantissa and a 64-bit exponent and hand
 * both to Normalised, which restores the stored form. Comparisons subtract first and look at the
 * difference, so they share the rounding and cut-off of operator-. Powers go through base-10
 * logarithms, and printing picks its suffix from the exponent. Results whose exponent falls below
 * the int32 range become zero, and an exponent above that range is held at its maximum.
 */
#include "economy/GBigInteger.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

// Indexed by e / 3, so e = 3 to 5 gives K and e = 9 to 11 gives B. The size also sets where
// Display switches to exponent form (31 * 3 = 93). The size in the header has to match the entries
// here, as a missing one would be a null pointer.
const std::array<const char*, 31> GBigInteger::sDisplayPostfix = {
    "",   "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
    "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};

namespace {

constexpr int kPow10Min = -330, kPow10Max = 308;
// Display values below 1000 carry at most 4 digits past the cut; a float mantissa is off
// by far less than this, so 2.3 (stored as 2.2999999) still cuts to 2.3.
constexpr double kCutSlack = 1e-3;

// 10^i as a double, from a table: the hot paths (add, display) call it on every value.
double Pow10(int64_t i) {
    // Filled once, on the first call. Entries below about 10^-323 are zero and 10^308 is the last
    // power a double can hold, so the answers given outside the table, 0 and infinity, continue it
    // without a jump.
    static const auto table = [] {
        std::array<double, kPow10Max - kPow10Min + 1> t{};
        for (int k = kPow10Min; k <= kPow10Max; ++k) t[static_cast<size_t>(k - kPow10Min)] = std::pow(10.0, k);
        return t;
    }();
    if (i > kPow10Max) return std::numeric_limits<double>::infinity();
    if (i < kPow10Min) return 0;
    return table[static_cast<size_t>(i - kPow10Min)];
}

// v cut towards zero to `decimals` places.
double Cut(double v, int decimals) {
    double scale = Pow10(decimals);
    // Working on the absolute value makes negatives cut towards zero too. With 2 decimals,
    // 2.2999999 becomes 229.99999 + 0.001, floors to 230 and gives 2.3; without the slack it would
    // give 2.29.
    return std::copysign(std::floor(std::fabs(v) * scale + kCutSlack) / scale, v);
}

double Round(double v, int decimals) {
    double scale = Pow10(decimals);
    return std::nearbyint(v * scale) / scale;
}

// The shortest text that reads back as v.
std::string Shortest(double v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars writes no terminator, so the end of the text comes from result.ptr.
    return std::string(buffer, result.ptr);
}

std::string Integer(double v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(v));
    return std::string(buffer, result.ptr);
}

}  // namespace

GBigInteger GBigInteger::Normalised(double mantissa, int64_t exponent) {
    // Zero, infinity and NaN all become plain zero here, before log10 could turn them into a
    // meaningless exponent.
    if (mantissa == 0 || !std::isfinite(mantissa)) return {};
    // The decimal position of the first digit: 1500 gives p = 3 and a mantissa of 1.5, while 0.05
    // gives p = -2 and 5.
    int64_t p = static_cast<int64_t>(std::floor(std::log10(std::fabs(mantissa))));
    // Dividing by an exact power of ten keeps 1500 at 1.5 rather than 1.4999999.
    double scaled = p >= 0 ? mantissa / Pow10(p) : mantissa * Pow10(-p);
    float m = static_cast<float>(scaled);
    exponent += p;
    // Rounding to float (or log10 near a power of ten) can land just outside [1, 10).
    if (std::fabs(m) >= 10) {
        // For example, 9.99999999 rounds to 10 as a float and becomes 1 with the exponent one
        // higher.
        m /= 10;
        ++exponent;
    } else if (std::fabs(m) < 1) {
        m *= 10;
        --exponent;
    }
    // The two ends differ: below the int32 range the value vanishes to zero, above it the exponent
    // is pinned and the mantissa kept.
    if (exponent < std::numeric_limits<int32_t>::min()) return {};
    GBigInteger out;
    out.m = m;
    out.e = static_cast<int32_t>(std::min<int64_t>(exponent, std::numeric_limits<int32_t>::max()));
    return out;
}

GBigInteger::GBigInteger(float mantissa, int32_t exponent) { *this = Normalised(mantissa, exponent); }
// A float mantissa keeps about seven significant digits, so 123456789 is stored as roughly
// 1.234568e8.
GBigInteger::GBigInteger(int64_t value) { *this = Normalised(static_cast<double>(value), 0); }
GBigInteger::GBigInteger(double value) { *this = Normalised(value, 0); }

GBigInteger::GBigInteger(std::string_view text) {
    // The exponent part follows a "+" ("1.5E+10"); the mantissa text stops before the "E".
    std::string_view mantissaText = text;
    int64_t exponent = 0;
    if (size_t plus = text.find('+'); plus != std::string_view::npos) {
        std::string_view exponentText = text.substr(plus + 1);
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
        // For "1.5E+10" plus is 4, so the mantissa text is the first 3 characters. from_chars
        // leaves its target untouched when it cannot parse, so unreadable text counts as 0.
        mantissaText = text.substr(0, plus > 0 ? plus - 1 : 0);
    }
    double mantissa = 0;
    std::from_chars(mantissaText.data(), mantissaText.data() + mantissaText.size(), mantissa);
    *this = Normalised(mantissa, exponent);
}

GBigInteger GBigInteger::operator-() const { return Normalised(-static_cast<double>(m), e); }

GBigInteger operator+(const GBigInteger& a, const GBigInteger& b) {
    // Both operands are brought to b's exponent: 1.5e3 + 5e2 has k = 1 and gives 15 + 5 = 20 at
    // exponent 2, which normalises to 2e3. When a is by far the smaller one, Pow10(k) shrinks its
    // share to nothing, so only a large positive k needs a shortcut.
    int64_t k = static_cast<int64_t>(a.e) - b.e;
    if (k > 30) return a;  // b is negligible
    return GBigInteger::Normalised(a.m * Pow10(k) + b.m, b.e);
}

GBigInteger operator-(const GBigInteger& a, const GBigInteger& b) {
    int64_t k = static_cast<int64_t>(a.e) - b.e;
    if (k > 30) return a;
    return GBigInteger::Normalised(a.m * Pow10(k) - b.m, b.e);
}

GBigInteger operator*(const GBigInteger& a, const GBigInteger& b) {
    // The exponents are summed in 64 bits, so two extreme ones cannot wrap before Normalised
    // limits them.
    return GBigInteger::Normalised(static_cast<double>(a.m) * b.m, static_cast<int64_t>(a.e) + b.e);
}

GBigInteger operator/(const GBigInteger& a, const GBigInteger& b) {
    if (b.m == 0) return {};
    return GBigInteger::Normalised(static_cast<double>(a.m) / b.m, static_cast<int64_t>(a.e) - b.e);
}

bool operator==(const GBigInteger& a, const GBigInteger& b) {
    GBigInteger d = a - b;
    // A negative exponent means the difference is below 1 in size: 1.5 and 1.2 differ by 3e-1 and
    // count as equal. The ordering operators below have no such tolerance and go by the sign
    // alone.
    return d.m == 0 || d.e < 0;
}
bool operator>(const GBigInteger& a, const GBigInteger& b) { return (a - b).m > 0; }
bool operator<(const GBigInteger& a, const GBigInteger& b) { return (a - b).m < 0; }
bool operator>=(const GBigInteger& a, const GBigInteger& b) { return (a - b).m >= 0; }
bool operator<=(const GBigInteger& a, const GBigInteger& b) { return (a - b).m <= 0; }

float GBigInteger::ToFloat() const { return static_cast<float>(m * Pow10(e)); }

int32_t GBigInteger::ToInt() const {
    double v = m * Pow10(e);
    // Both ends are tested before the cast, because converting a double outside the int32 range is
    // undefined.
    if (v >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::nearbyint(v));
}

std::string GBigInteger::ToDisplayString(bool onlyInt) const { return Display(false, onlyInt); }
std::string GBigInteger::ToShortDisplayString() const { return Display(true, true); }

std::string GBigInteger::Display(bool shortForm, bool onlyInt) const {
    if (e < 0) return "0";
    if (e >= static_cast<int32_t>(sDisplayPostfix.size()) * 3) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.2fE%d", static_cast<double>(m), e);
        return buffer;
    }
    if (e >= 3) {
        // e % 3 puts v in [1, 1000) in size: 123456 is 1.23456e5, so v is 123.456, cut to one
        // decimal and printed as 123.4K. Cutting instead of rounding keeps 999990 at 999.9K, where
        // rounding would print 1000K.
        double v = m * Pow10(e % 3);
        v = Cut(v, shortForm || std::fabs(v) >= 100 ? 1 : 2);
        return Shortest(v) + sDisplayPostfix[static_cast<size_t>(e / 3)];
    }
    double a = m * Pow10(e);
    if (onlyInt || a == std::trunc(a)) return Integer(Cut(a, 0));
    // Below 1000 the fraction is rounded to nearest, not cut: 12.346 prints as 12.35.
    return Shortest(Round(a, std::fabs(a) >= 100 ? 1 : 2));
}

GBigInteger GBigInteger::Abs(const GBigInteger& a) { return Normalised(std::fabs(a.m), a.e); }

namespace {

// a^x through logarithms, so a mantissa raised to a large power cannot overflow.
GBigInteger PowByLog(const GBigInteger& a, double x, bool negative) {
    if (a.m == 0) return {};
    double log = x * (std::log10(std::fabs(static_cast<double>(a.m))) + a.e);
    // The whole part of the logarithm becomes the exponent and the rest the mantissa: 2^10 has log
    // 3.0103, so whole is 3 and 10^0.0103 gives 1.024e3. floor keeps the rest non-negative for
    // logarithms below zero as well.
    double whole = std::floor(log);
    if (!std::isfinite(whole) || whole > std::numeric_limits<int32_t>::max()) return GBigInteger(negative ? -9.999999f : 9.999999f, std::numeric_limits<int32_t>::max());
    if (whole < std::numeric_limits<int32_t>::min()) return {};
    double mantissa = std::pow(10.0, log - whole);
    return GBigInteger(static_cast<float>(negative ? -mantissa : mantissa), static_cast<int32_t>(whole));
}

GBigInteger PowInt(const GBigInteger& a, int64_t x) {
    if (x < 0) return GBigInteger(1) / PowInt(a, -x);
    if (x == 0) return GBigInteger(1);
    // Large powers are split by PowLimit: a^250 becomes (a^100)^2 * a^50. x is 64-bit, so negating
    // the smallest int32 above cannot overflow.
    if (x > GBigInteger::PowLimit) {
        GBigInteger rest = x % GBigInteger::PowLimit ? PowInt(a, x % GBigInteger::PowLimit) : GBigInteger(1);
        return PowInt(PowInt(a, GBigInteger::PowLimit), x / GBigInteger::PowLimit) * rest;
    }
    return PowByLog(a, static_cast<double>(x), a.m < 0 && x % 2 != 0);
}

}  // namespace

GBigInteger GBigInteger::Pow(const GBigInteger& a, int32_t x) { return PowInt(a, x); }

GBigInteger GBigInteger::Pow(const GBigInteger& a, float x) {
    if (!std::isfinite(x)) return {};
    if (x < 0) return GBigInteger(1) / Pow(a, -x);
    if (x == 0) return GBigInteger(1);
    // x is split at the nearest whole number, so f lies within 0.5 of zero: 2.7 becomes a^3 *
    // a^-0.3. A negative base takes its sign from the whole part, as the fraction works on the
    // absolute value.
    double n = std::nearbyint(static_cast<double>(x));
    double f = x - n;
    n = std::fmin(n, std::numeric_limits<int32_t>::max());
    // The fraction's power takes the whole of a (mantissa and exponent), or 1000^0.5 would be 100.
    GBigInteger fraction = f == 0 ? GBigInteger(1) : PowByLog(a, f, false);
    return PowInt(a, static_cast<int64_t>(n)) * fraction;
}

GBigInteger GBigInteger::Pow(const GBigInteger& a, const GBigInteger& x) { return Pow(a, x.ToFloat()); }
