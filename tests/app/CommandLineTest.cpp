// The command line as a table of good and bad values. A bad value is refused with one
// line naming its flag, which main() prints before it exits 2.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Every flag goes into a single call, so the test also checks how many arguments each one takes: a
// flag that took one too many or too few would shift all that follow it.
TEST(CommandLineTest, GoodValuesReachTheOptions) {
    // --screenshot-every takes two values, the interval 5 and the folder "shots", while
    // --headless, --autoplay and --fixed-step take none.
    app::ParseResult r = app::ParseCommandLine({"--headless", "--frames", "12", "--window", "64x100", "--data-dir", "d",
                                                "--content", "c", "--screenshot", "s.png", "--screenshot-every", "5",
                                                "shots", "--play-level", "Pack03/Level07", "--autoplay", "--fixed-step",
                                                "--backend", "http://127.0.0.1:8080"});
    // Stops the test here when parsing failed, since the options below would then only add noise
    // to the printed error.
    ASSERT_EQ(r.action, app::ParseResult::Run) << r.error;
    const app::Options& o = r.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.fixedStep);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.windowWidth, 64);
    EXPECT_EQ(o.windowHeight, 100);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.screenshotEvery, 5);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.playLevel, "Pack03/Level07");
    EXPECT_EQ(o.backend, "http://127.0.0.1:8080");
    EXPECT_EQ(app::ParseCommandLine({"--version"}).action, app::ParseResult::Version);
    // Help wins although a valid --frames stands before it, so the action is not simply Run once
    // an ordinary flag has been read.
    EXPECT_EQ(app::ParseCommandLine({"--frames", "1", "--help"}).action, app::ParseResult::Help);
}

TEST(CommandLineTest, BadValuesAreOneLineNamingTheFlag) {
    struct Case {
        Args args;
        // The text the error must contain. It need not be the first argument: for "--headless
        // --bogus" it is the second.
        std::string flag;
    };
    // Number cases cover trailing letters, a sign, zero, an empty value, a leading space and a
    // value past the 32-bit limit (99999999999 against 2147483647). A flag as the last argument
    // stands for a missing value.
    const std::vector<Case> cases = {
        {{"--frames", "12abc"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", ""}, "--frames"},
        {{"--frames", " 12"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--window", "1x1"}, "--window"},
        {{"--window", "0x0"}, "--window"},
        {{"--window", "540x"}, "--window"},
        {{"--window", "540x960x2"}, "--window"},
        {{"--window", "-540x960"}, "--window"},
        {{"--window", ""}, "--window"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--content", ""}, "--content"},
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshot-every", "5"}, "--screenshot-every"},
        {{"--screenshot-every", "-1", "shots"}, "--screenshot-every"},
        {{"--play-level", "Pack03"}, "--play-level"},
        {{"--headless", "--bogus"}, "--bogus"},
        {{"--backend"}, "--backend"},
        {{"--backend", "ftp://127.0.0.1"}, "--backend"},
        {{"--backend", "http://scores.example.org"}, "--backend"},
    };
    for (const Case& c : cases) {
        app::ParseResult r = app::ParseCommandLine(c.args);
        std::string shown;
        // Brackets keep empty values and stray spaces visible in a failure message: {"--frames", "
        // 12"} shows as [--frames][ 12].
        for (const auto& a : c.args) shown += "[" + a + "]";
        EXPECT_EQ(r.action, app::ParseResult::Error) << shown;
        EXPECT_NE(r.error.find(c.flag), std::string::npos) << shown << ": " << r.error;
        // A line break anywhere fails, even a trailing one, so the parser must leave ending the
        // line to its caller.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << shown << ": " << r.error;
    }
}

}  // namespace
