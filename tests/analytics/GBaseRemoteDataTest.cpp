/*
 * Exercises the typed remote variables without booting the analytics services. One test collects
 * the defaults they hand to the service, one serves a file of awkward values through fetch and
 * activation and lets each variable read its own key, and one checks that the registry keeps keys
 * unique.
 */
#include "analytics/GBaseRemoteData.h"

#include <gmock/gmock.h>

#include <fstream>
#include <limits>

#include "analytics/GRemoteConfigVariable.h"
#include "framework/FrameworkFixture.h"
#include "platform/services/Services.h"

namespace analytics_tests {
namespace {

struct Reward {
    std::string Currency;
    int32_t Amount = 0;
    bool operator==(const Reward&) const = default;
};

}  // namespace
}  // namespace analytics_tests

// The specialization has to stand outside analytics_tests, in the namespace of the primary
// template, and before the first list of Reward is used; hence the namespaces are closed and
// opened again.
template <>
struct GJsonFields<analytics_tests::Reward> {
    // The order here is the order in the JSON text, so Currency comes before Amount in the strings
    // the tests expect.
    static constexpr auto fields = std::make_tuple(GJsonField{"Currency", &analytics_tests::Reward::Currency},
                                                   GJsonField{"Amount", &analytics_tests::Reward::Amount});
};

namespace analytics_tests {
namespace {

using Link = GRemoteConfigVariable::Link;

class GBaseRemoteDataTest : public framework_tests::FrameworkFixture {
protected:
    // The service's current values become the server's, as after a fetch and activation.
    void Serve(const std::string& server) {
        // The file must be in place before the fetch, and the fetch must be answered before the
        // activation; each RunSeconds gives the pending answer time to arrive.
        std::filesystem::create_directories(dataDir_);
        std::ofstream(DataFile("remote_config.json")) << server;
        engine::IRemoteConfigSdk& sdk = engine::Services::RemoteConfig();
        sdk.FetchAsync(0, [](bool) {});
        RunSeconds(1);
        sdk.ActivateAsync([](bool) {});
        RunSeconds(1);
    }
    // The error lines since the last call.
    int TakeErrors() {
        int errors = 0;
        for (const auto& line : log_) errors += line.level == engine::LogLevel::Error;
        // Emptying the log makes the next count start from zero, so each case sees only its own
        // errors.
        log_.clear();
        return errors;
    }
};

TEST_F(GBaseRemoteDataTest, DefaultsGoToTheServiceInTheirOwnTypesAndRecordsAsJson) {
    GIntRemoteData interval("Interval", 240);
    GFloatRemoteData scale("Scale", 0.5f);
    GStringRemoteData name("Name", "tile");
    GCustomRemoteData<Link> promotion("Promotion", Link{});
    GCustomListRemoteData<Reward> rewards("Rewards", {{"Coin", 50}, {"Hint", 1}});
    engine::RemoteConfigDefaults defaults;
    for (const GBaseRemoteData* data : std::initializer_list<const GBaseRemoteData*>{&interval, &scale, &name, &promotion, &rewards})
        data->SetDefault(defaults);
    // Integers widen to 64 bits and floats to double; 0.5 is exact in both float widths, so
    // equality holds.
    EXPECT_EQ(defaults.at("Interval"), engine::RemoteConfigDefault(int64_t{240}));
    EXPECT_EQ(defaults.at("Scale"), engine::RemoteConfigDefault(0.5));
    EXPECT_EQ(defaults.at("Name"), engine::RemoteConfigDefault(std::string("tile")));
    EXPECT_EQ(defaults.at("Promotion"), engine::RemoteConfigDefault(std::string(R"({"Id":"","LogoLink":""})")));
    // A list is wrapped in an object under the key data, the same shape the server values below
    // use.
    EXPECT_EQ(defaults.at("Rewards"),
              engine::RemoteConfigDefault(std::string(R"({"data":[{"Currency":"Coin","Amount":50},{"Currency":"Hint","Amount":1}]})")));
}

TEST_F(GBaseRemoteDataTest, ServerValuesConvertOrKeepThePreviousValueWithAnErrorLine) {
    // Most starting values differ from what the server sends, so a result shows whether the value
    // was converted or the old one kept: Number must turn from true to false, while Fraction must
    // stay at 7.
    GIntRemoteData wrapped("Wrapped", 1), negative("Negative", 1), lowest("Lowest", 1), fraction("Fraction", 7);
    GLongRemoteData big("Big", 0);
    GBoolRemoteData word("Word", false), number("Number", true), unknown("Unknown", true);
    GFloatRemoteData scale("Scale", 1), huge("Huge", 1);
    GDoubleRemoteData ratio("Ratio", 0);
    GStringRemoteData text("Text", "");
    GCustomRemoteData<Link> asObject("AsObject", Link{}), asText("AsText", Link{}), partial("Partial", Link{"keep", "keep"}),
        wrongKind("WrongKind", Link{"kept", ""});
    GCustomListRemoteData<Reward> rewards("Rewards", {}), badRewards("BadRewards", {{"Coin", 1}});
    GCustomListRemoteData<int32_t> levels("Levels", {});
    // Wrapped is 2^32 + 90 and keeps its low 32 bits, 90; Lowest is 2^31 and wraps to -2147483648.
    // Big is 2^53 + 1, which a double cannot hold, so it would come back changed if read through
    // one. Fraction is not whole and Huge is beyond the float range, so both are refused. AsObject
    // and AsText carry the same record, once as an object and once as JSON text.
    Serve(R"({
        "Wrapped": 4294967386, "Negative": -1, "Lowest": 2147483648, "Fraction": 90.5,
        "Big": 9007199254740993,
        "Word": "yes", "Number": 0, "Unknown": "maybe",
        "Scale": 0.25, "Huge": 1e300, "Ratio": 0.1, "Text": 5,
        "AsObject": {"Id": "app", "LogoLink": "x"}, "AsText": "{\"Id\":\"app\",\"LogoLink\":\"x\"}",
        "Partial": {"Id": "app"}, "WrongKind": {"Id": 5},
        "Rewards": {"data": [{"Currency": "Coin", "Amount": 50}]}, "BadRewards": "{\"data\": [1]}",
        "Levels": "{\"data\": [1, 2, 3]}"
    })");
    struct Case {
        // A reference to the base class lets one table drive variables of every type, compared
        // through their text form.
        GBaseRemoteData& data;
        const char* value;  // as the log shows it
        int errors;
    };
    Case cases[] = {
        {wrapped, "90", 0},
        {negative, "-1", 0},
        {lowest, "-2147483648", 0},
        {fraction, "7", 1},
        {big, "9007199254740993", 0},
        {word, "true", 0},
        {number, "false", 0},
        {unknown, "true", 1},
        {scale, "0.25", 0},
        {huge, "1", 1},
        {ratio, "0.1", 0},
        {text, "5", 0},
        {asObject, R"({"Id":"app","LogoLink":"x"})", 0},
        {asText, R"({"Id":"app","LogoLink":"x"})", 0},
        {partial, R"({"Id":"app","LogoLink":""})", 0},  // a new record: what the server lacks is empty
        {wrongKind, R"({"Id":"kept","LogoLink":""})", 1},
        {rewards, R"({"data":[{"Currency":"Coin","Amount":50}]})", 0},
        {badRewards, R"({"data":[{"Currency":"Coin","Amount":1}]})", 1},
        {levels, R"({"data":[1,2,3]})", 0},
    };
    // Drops whatever serving the values logged, so the first case is not charged with it.
    TakeErrors();
    for (Case& c : cases) {
        c.data.OnServiceUpdated();
        EXPECT_EQ(c.data.ValueText(), c.value) << c.data.Key();
        EXPECT_EQ(TakeErrors(), c.errors) << c.data.Key();
    }
    EXPECT_EQ(static_cast<int32_t>(wrapped), 90);  // reads as its plain value
    EXPECT_EQ(levels.Value(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(asText.Value().LogoLink, "x");
}

TEST_F(GBaseRemoteDataTest, ARegistryRefusesASecondVariableWithTheSameKey) {
    GRemoteConfigVariable registry;
    GIntRemoteData first("Interval", 240), second("Interval", 60);
    registry.Add(&first);
    registry.Add(&second);
    // Stops the test here on a wrong size, before the list is indexed.
    ASSERT_EQ(registry.DataList().size(), 1u);
    // The variable added first stays; the later one with default 60 does not replace it.
    EXPECT_EQ(registry.DataList()[0], &first);
    EXPECT_TRUE(HasLine("GRemoteConfigVariable - Add\n\tkey:Interval\n\tstatus:duplicate_key, refused"));
}

}  // namespace
}  // namespace analytics_tests
