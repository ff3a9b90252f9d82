/*
 * Turns the argument list into Options in one pass from left to right, stopping at the first bad
 * flag with its error line, or at once for help and version. Numbers, window sizes and the backend
 * address are checked as they are read, while files and folders are taken as text and not opened.
 * A repeated flag overwrites its earlier value, so the last one wins.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "platform/HttpClient.h"
#include "platform/RenderBackend.h"

namespace app {
namespace {

constexpr int kMinWindowSize = 64;

// The whole text must be the number: "12a" leaves ptr short of end, and "", "+5" or an overflowing
// value gives an error. A number below min is refused too, but out has been written by then.
bool ParseInt(const std::string& text, int& out, int min) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min;
}

// Sizes the renderer cannot take are refused here, with the usage line.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    // For "540x960" the split is at index 3. In "540x960x2" the second part is "960x2", which
    // ParseInt refuses. The upper bound is tested last, because ParseInt checks only a minimum.
    return x != std::string::npos && ParseInt(text.substr(0, x), w, kMinWindowSize) && ParseInt(text.substr(x + 1), h, kMinWindowSize) &&
           w <= engine::RenderBackend::kMaxSize && h <= engine::RenderBackend::kMaxSize;
}

// Session tickets travel with every call: plain http only where nothing leaves the machine.
bool IsBackendAddress(const std::string& url) {
    std::optional<engine::HttpAddress> address = engine::HttpAddress::Parse(url);
    return address && (address->scheme == "https" || address->IsLoopback());
}

}  // namespace

// Kept by hand beside ParseCommandLine: a new flag needs a branch there and a line here, and the
// default window size repeats the one in Options.
std::string HelpText() {
    return "usage: tilewright [options]\n"
           "  --headless               run without a window (offscreen rendering, silent audio)\n"
           "  --frames N               headless: stop after N frames\n"
           "  --fixed-step             every frame lasts 1/60 s (repeatable runs)\n"
           "  --window WxH             window size in pixels (default 540x960)\n"
           "  --data-dir DIR           where saves and preferences live\n"
           "  --content DIR            read content from DIR\n"
           "  --screenshot PATH        write the last frame as PNG at exit\n"
           "  --screenshot-every N DIR write every Nth frame as PNG into DIR\n"
           "  --play-level PACK/LEVEL  open that level on the game screen\n"
           "  --autoplay               let the bot play\n"
           "  --script FILE            play the steps of FILE (JSON), then quit; see the README\n"
           "  --scenario FILE          script the outside services (JSON: delays, failures, hangs)\n"
           "  --remote-config FILE     the remote configuration's server values (JSON object)\n"
           "  --backend URL            the leaderboard service (https, or http on this machine)\n"
           "  --stats                  print when the first frame was shown and frame counts at exit\n"
           "  --help, --version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of r, so a branch can refuse and leave in one statement; the options read so
    // far travel with it.
    auto fail = [&r](std::string line) {
        r.action = ParseResult::Error;
        r.error = std::move(line);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as a flag. It
        // is taken even if it looks like one: "--data-dir --headless" names a folder "--headless".
        // After the last argument it returns false and leaves out alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v, v2;
        // Order matters: "--help --bogus" gives Help, as the rest is never read, while "--bogus
        // --help" gives Error.
        if (a == "--help" || a == "-h") {
            r.action = ParseResult::Help;
            return r;
        } else if (a == "--version") {
            r.action = ParseResult::Version;
            return r;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--frames") {
            // The minimum of 1 keeps -1 out, which in Options means playing until quit.
            if (!value(v) || !ParseInt(v, o.frames, 1)) return fail("tilewright: --frames needs a positive number of frames");
        } else if (a == "--window") {
            if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
                return fail("tilewright: --window needs WxH from " + std::to_string(kMinWindowSize) + "x" + std::to_string(kMinWindowSize) +
                            " to " + std::to_string(engine::RenderBackend::kMaxSize) + "x" + std::to_string(engine::RenderBackend::kMaxSize) +
                            ", for example 540x960");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("tilewright: --data-dir needs a folder");
        } else if (a == "--content") {
            // An empty value is refused because an empty contentDir means that the flag was not
            // given.
            if (!value(o.contentDir) || o.contentDir.empty()) return fail("tilewright: --content needs a folder");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("tilewright: --screenshot needs a file path");
        } else if (a == "--screenshot-every") {
            // Takes two arguments, the count first: "30 shots" sets 30 and "shots". A bad count
            // stops the test before the folder is consumed.
            if (!value(v) || !ParseInt(v, o.screenshotEvery, 1) || !value(o.screenshotDir))
                return fail("tilewright: --screenshot-every needs a frame count and a folder");
        } else if (a == "--play-level") {
            if (!value(o.playLevel) || o.playLevel.find('/') == std::string::npos)
                return fail("tilewright: --play-level needs PACK/LEVEL");
        } else if (a == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("tilewright: --script needs a file of steps");
        } else if (a == "--scenario") {
            if (!value(o.scenarioFile) || o.scenarioFile.empty()) return fail("tilewright: --scenario needs a file");
        } else if (a == "--backend") {
            if (!value(o.backend) || !IsBackendAddress(o.backend))
                return fail("tilewright: --backend needs an https address, or http on this machine (http://127.0.0.1:8080)");
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfigFile) || o.remoteConfigFile.empty()) return fail("tilewright: --remote-config needs a file");
        } else {
            return fail("tilewright: unknown option " + a + " (see --help)");
        }
    }
    // With no arguments the loop does nothing, and the result is Run with the defaults of Options.
    return r;
}

}  // namespace app
