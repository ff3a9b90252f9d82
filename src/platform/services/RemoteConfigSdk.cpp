/*
 * Converts configuration values between typed defaults and text. FromDefault writes a typed
 * default as text and the typed readers parse text_ on each call, so defaults and server values
 * follow the same reading rules. Text that does not fit the wanted type gives nullopt, not a
 * partial value.
 */
#include "platform/services/RemoteConfigSdk.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower on a negative char is undefined.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

template <class N>
std::optional<N> WholeNumber(const std::string& text) {
    N value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12abc" yields 12 with ptr short
    // of end and is refused. A leading space or plus sign is refused too.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string DoubleText(double value) {
    // The shortest text that reads back as the same double fits in 32 characters; 1.0 becomes "1",
    // which LongValue accepts too.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

ConfigValue ConfigValue::FromDefault(const RemoteConfigDefault& value) {
    std::string text = std::visit([](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, int64_t>) return std::to_string(v);
        else if constexpr (std::is_same_v<V, double>) return DoubleText(v);
        else return v;
    }, value);
    return ConfigValue(std::move(text), ConfigValueSource::Default);
}

std::optional<bool> ConfigValue::BooleanValue() const {
    static constexpr std::array<const char*, 4> kTrue = {"true", "1", "yes", "on"};
    static constexpr std::array<const char*, 4> kFalse = {"false", "0", "no", "off"};
    std::string word = Lower(text_);
    if (std::find(kTrue.begin(), kTrue.end(), word) != kTrue.end()) return true;
    if (std::find(kFalse.begin(), kFalse.end(), word) != kFalse.end()) return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::LongValue() const { return WholeNumber<int64_t>(text_); }

std::optional<double> ConfigValue::DoubleValue() const {
    auto value = WholeNumber<double>(text_);
    // from_chars reads "inf" and "nan" as numbers, hence this extra test.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace engine
