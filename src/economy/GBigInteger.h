#pragma once
// A number too large for a 32-bit counter: m × 10^e with a single-precision mantissa.
// Every value is kept normalised (|m| in [1, 10), or zero as m 0 and e 0) and every
// operation returns a new value. Display strings group thousands under suffixes:
// 1.5K, 2.25M, 3.1aa, and past the last suffix 1.50E95.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class GBigInteger {
public:
    static constexpr int32_t PowLimit = 100;
    static const std::array<const char*, 31> sDisplayPostfix;

    int32_t e = 0;
    float m = 0;

    GBigInteger() = default;
    GBigInteger(float mantissa, int32_t exponent);
    GBigInteger(int32_t value) : GBigInteger(static_cast<int64_t>(value)) {}
    GBigInteger(int64_t value);
    GBigInteger(float value) : GBigInteger(static_cast<double>(value)) {}
    GBigInteger(double value);
    // "123.45" or one digit before the point with an exponent part, "1.5E+10".
    GBigInteger(std::string_view text);
    GBigInteger(const char* text) : GBigInteger(std::string_view(text)) {}
    GBigInteger(const std::string& text) : GBigInteger(std::string_view(text)) {}

    GBigInteger operator-() const;
    friend GBigInteger operator+(const GBigInteger& a, const GBigInteger& b);
    friend GBigInteger operator-(const GBigInteger& a, const GBigInteger& b);
    friend GBigInteger operator*(const GBigInteger& a, const GBigInteger& b);
    // A zero divisor gives zero.
    friend GBigInteger operator/(const GBigInteger& a, const GBigInteger& b);

    // Values closer than 1 compare equal.
    friend bool operator==(const GBigInteger& a, const GBigInteger& b);
    friend bool operator!=(const GBigInteger& a, const GBigInteger& b) { return !(a == b); }
    friend bool operator>(const GBigInteger& a, const GBigInteger& b);
    friend bool operator<(const GBigInteger& a, const GBigInteger& b);
    friend bool operator>=(const GBigInteger& a, const GBigInteger& b);
    friend bool operator<=(const GBigInteger& a, const GBigInteger& b);

    float ToFloat() const;
    // Rounded half to even; values beyond the int range give its nearest end.
    int32_t ToInt() const;
    std::string ToDisplayString(bool onlyInt) const;
    std::string ToShortDisplayString() const;

    static GBigInteger Abs(const GBigInteger& a);
    static GBigInteger Pow(const GBigInteger& a, int32_t x);
    static GBigInteger Pow(const GBigInteger& a, float x);
    static GBigInteger Pow(const GBigInteger& a, const GBigInteger& x);

private:
    // From a mantissa and exponent of any size; brings |m| into [1, 10).
    static GBigInteger Normalised(double mantissa, int64_t exponent);
    std::string Display(bool shortForm, bool onlyInt) const;
};
