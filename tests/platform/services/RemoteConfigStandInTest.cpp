/*
 * Checks how configuration values move from defaults through a fetch to activation, and how a text
 * value is read as other types. A fetch takes its values from a JSON file that plays the server;
 * they replace the defaults only after an activation. Each asynchronous call goes through a helper
 * that runs two seconds of engine time and returns the answer, or nothing if none came, which is
 * how slow and hanging calls are told from failed ones. The order defaults, fetch, activate
 * matters to what a lookup returns.
 */
#include "platform/services/RemoteConfigStandIn.h"

#include <gmock/gmock.h>

#include <memory>
#include <mutex>
#include <optional>

#include "platform/services/ServicesFixture.h"

namespace services_tests {
namespace {

using engine::ConfigValue;
using engine::ConfigValueSource;

TEST(ConfigValueTest, TextReadsAsABooleanOrANumberOnlyWhenItIsOne) {
    struct Case {
        const char* text;
        std::optional<bool> boolean;
        std::optional<int64_t> whole;
        std::optional<double> number;
    };
    // An empty optional means the text does not read as that type; it differs from false or 0.
    // "90" is a number but no boolean, while "1" is both. A whole number must fit 64 bits:
    // 9223372036854775808 is one above the largest int64_t, so only the double reading remains.
    // -4294967206 would become 90 if cut to 32 bits, so that row catches a narrowing conversion.
    // Leading blanks and trailing letters void the whole text.
    const Case cases[] = {
        {"90", std::nullopt, 90, 90.0},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"TRUE", true, std::nullopt, std::nullopt},
        {"off", false, std::nullopt, std::nullopt},
        {"-4294967206", std::nullopt, -4294967206LL, -4294967206.0},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},  // one past 64 bits
        {"90.5", std::nullopt, std::nullopt, 90.5},
        {" 90", std::nullopt, std::nullopt, std::nullopt},
        {"90s", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ConfigValue v(c.text, ConfigValueSource::Remote);
        EXPECT_EQ(v.BooleanValue(), c.boolean) << c.text;
        EXPECT_EQ(v.LongValue(), c.whole) << c.text;
        EXPECT_EQ(v.DoubleValue(), c.number) << c.text;
    }
    EXPECT_EQ(ConfigValue::FromDefault(true).StringValue(), "true");
    EXPECT_EQ(ConfigValue::FromDefault(int64_t{240}).StringValue(), "240");
    // Compared exactly: the text made from a double must keep enough digits to give the same
    // double back.
    EXPECT_EQ(ConfigValue::FromDefault(0.1).DoubleValue(), 0.1);
}

class RemoteConfigStandInTest : public ServicesFixture {
protected:
    engine::IRemoteConfigSdk& Sdk() { return engine::Services::RemoteConfig(); }
    // Runs one call to its answer (the stand-in's delays are under a second).
    // The answer may come after the wait, so it lands in state of its own.
    std::optional<bool> Await(const std::function<void(std::function<void(bool)>)>& call) {
        struct Answer {
            std::mutex m;
            std::optional<bool> value;
        };
        // Shared with the callback, so an answer arriving after this function has returned still
        // writes to live memory.
        auto answer = std::make_shared<Answer>();
        call([answer](bool result) {
            std::lock_guard lock(answer->m);
            answer->value = result;
        });
        // Without an answer inside these two seconds the optional stays empty, so callers can see
        // three results: true, false and none.
        RunSeconds(2);
        std::lock_guard lock(answer->m);
        return answer->value;
    }
    std::optional<bool> Defaults() {
        return Await([this](auto done) { Sdk().SetDefaultsAsync({{"Interval", int64_t{240}}, {"Name", std::string("app")}}, done); });
    }
    std::optional<bool> Fetch() {
        return Await([this](auto done) { Sdk().FetchAsync(0, done); });
    }
    std::optional<bool> Activate() {
        return Await([this](auto done) { Sdk().ActivateAsync(done); });
    }
};

TEST_F(RemoteConfigStandInTest, FetchedValuesCountOnlyOnceActivatedAndKeysTheServerLacksKeepTheirDefaults) {
    WriteDataFile("remote_config.json",
                  R"({"Interval": 90, "Flag": true, "Promotion": {"Id": "app", "LogoLink": "x"}, "Text": "as is"})");
    EXPECT_EQ(Defaults(), true);
    EXPECT_EQ(Fetch(), true);
    EXPECT_EQ(Sdk().GetValue("Interval").StringValue(), "240");  // fetched, not yet active
    EXPECT_EQ(Sdk().GetValue("Interval").Source(), ConfigValueSource::Default);

    EXPECT_EQ(Activate(), true);
    EXPECT_EQ(Sdk().GetValue("Interval").LongValue(), 90);
    EXPECT_EQ(Sdk().GetValue("Interval").Source(), ConfigValueSource::Remote);
    EXPECT_EQ(Sdk().GetValue("Flag").BooleanValue(), true);
    // An object is handed out as compact JSON text without the file's spaces, while a plain string
    // comes without its quotes.
    EXPECT_EQ(Sdk().GetValue("Promotion").StringValue(), R"({"Id":"app","LogoLink":"x"})");
    EXPECT_EQ(Sdk().GetValue("Text").StringValue(), "as is");
    EXPECT_EQ(Sdk().GetValue("Name").StringValue(), "app");
    EXPECT_EQ(Sdk().GetValue("Name").Source(), ConfigValueSource::Default);
    // A key found neither in the defaults nor on the server still yields a value, marked by its
    // source as Static.
    EXPECT_EQ(Sdk().GetValue("Nobody").Source(), ConfigValueSource::Static);
    EXPECT_EQ(Sdk().LastFetchFailureReason(), "None");
}

TEST_F(RemoteConfigStandInTest, WithoutAFileTheServerHasNoValuesAndABrokenOneFailsTheFetch) {
    EXPECT_EQ(Fetch(), true);
    EXPECT_TRUE(Errors().empty());

    // The closing brace is missing, so the text does not parse. The missing file before it counted
    // as a server without values and logged nothing.
    WriteDataFile("remote_config.json", R"({"Interval": 9)");
    EXPECT_EQ(Fetch(), false);
    EXPECT_EQ(Sdk().LastFetchFailureReason(), "Error");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], ::testing::StartsWith("RemoteConfigStandIn - fetch failed: " + DataFile("remote_config.json").string()));

    // This parses as JSON but is an array, so it is refused for its shape. The fixture keeps
    // earlier errors, hence the look at the last one.
    WriteDataFile("remote_config.json", "[90]");
    EXPECT_EQ(Fetch(), false);
    EXPECT_THAT(Errors().back(), ::testing::EndsWith("the server's values are one JSON object"));
}

TEST_F(RemoteConfigStandInTest, TheScenarioFailsSlowsOrHangsEachCall) {
    // Each fetch takes the next entry of the list: a failure, then a slow answer, then a hang.
    Script(R"({"remote_config": {"Fetch": [{"outcome": "failure", "reason": "Throttled"},
                                           {"outcome": "slow", "delay": 3},
                                           {"outcome": "hang"}]}})");
    EXPECT_EQ(Fetch(), false);
    EXPECT_EQ(Sdk().LastFetchFailureReason(), "Throttled");
    EXPECT_EQ(Fetch(), std::nullopt);  // not after 2 s
    // The slow answer is due 3 s after its request. The helper used up 2 s, and 1.1 s more brings
    // the total to 3.1 s, after which nothing is queued.
    RunSeconds(1.1f);
    EXPECT_EQ(engine::Services::Dispatcher().Pending(), 0u);
    EXPECT_EQ(Fetch(), std::nullopt);
    RunSeconds(600);
    EXPECT_EQ(engine::Services::Dispatcher().Pending(), 0u);  // a hang leaves nothing behind
}

TEST_F(RemoteConfigStandInTest, AServerFileNamedAtStartIsReadInsteadAndMustExist) {
    testing_support::ScratchFolder scratch;
    auto file = scratch / "server.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // service looks for it.
    std::ofstream(file) << R"({"Interval": 45})";
    std::string error;
    ASSERT_TRUE(engine::Services::Configure({"", file.string()}, &error)) << error;
    // Both files exist with different values, so reading 45 shows that the named file wins over
    // the one in the data folder.
    WriteDataFile("remote_config.json", R"({"Interval": 90})");
    Fetch();
    Activate();
    EXPECT_EQ(Sdk().GetValue("Interval").LongValue(), 45);

    std::filesystem::remove(file);
    EXPECT_FALSE(engine::Services::Configure({"", file.string()}, &error));
    EXPECT_EQ(error, file.string() + ": no such file");
}

}  // namespace
}  // namespace services_tests
