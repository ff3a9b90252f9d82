/*
 * Turns command-line arguments and a few environment variables into one Settings value, and prints
 * the help text from the same defaults. Values are layered: the defaults of Settings, then the
 * environment, then the flags from left to right, so a later source overwrites an earlier one. Bad
 * input ends parsing with std::invalid_argument, and the rule that spans two settings is checked
 * once everything has been read.
 */
#include "Settings.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tws {
namespace {

// Parses the whole text as a decimal number within lowest and highest, both included. T sets the
// type the value is stored in, so the bounds must fit it too.
template <typename T>
T Number(const std::string& flag, const std::string& text, T lowest, T highest) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports empty, non-numeric and overflowing text through error, but stops quietly
    // at the first character it cannot use. The end test catches that: "80x" parses as 80 with end
    // at the x, and is refused.
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest)
        throw std::invalid_argument(flag + " wants a number from " + std::to_string(lowest) + " to " +
                                    std::to_string(highest) + ", not \"" + text + "\"");
    return value;
}

// Takes just the first line, without its newline, so a file saved by an editor with a trailing
// line break gives the same secret. An empty file gives an empty secret, which leaves social
// sign-in off.
std::string ReadSecretFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::invalid_argument("cannot read the social secret file " + path);
    std::string secret;
    std::getline(in, secret);
    return secret;
}

// A variable that is not set leaves the default alone; one that is set replaces it, even with an
// empty string.
void ReadEnvironment(Settings& s, const Environment& environment) {
    if (auto url = environment("TW_POSTGRES_URL")) s.postgresUrl = *url;
    if (auto url = environment("TW_REDIS_URL")) s.redisUrl = *url;
    if (auto secret = environment("TW_SOCIAL_SECRET")) s.socialSecret = *secret;
}

void Check(const Settings& s) {
    // Both empty selects SQLite and both set selects PostgreSQL with Redis; one alone is refused.
    // UsesPostgres() looks at the PostgreSQL URL only and relies on this.
    if (s.postgresUrl.empty() != s.redisUrl.empty())
        throw std::invalid_argument("--postgres and --redis go together: PostgreSQL keeps the record, Redis the ranks");
}

}  // namespace

ParsedSettings ParseSettings(const std::vector<std::string>& args, const Environment& environment) {
    ParsedSettings parsed;
    Settings& s = parsed.settings;
    // Read before the flags so that a flag wins over its environment variable.
    ReadEnvironment(s, environment);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Fetches the argument after the flag and moves i onto it, so the loop does not read it as
        // a flag. With "--port 9000" at i = 0 it returns args[1] and the next round starts at 2.
        // It must be called once per flag that takes a value; flag still refers to the original
        // argument, so error messages name it correctly.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
            return args[++i];
        };
        // Accepts 0, which turns the limit off. A value of 120 also sets the burst, since Burst()
        // is a quarter of the rate: 30.
        auto rate = [&](RateSetting& setting) { setting.perMinute = Number<int>(flag, value(), 0, 10000000); };
        // Durations are given in large units and stored in seconds: "--session-hours 2" becomes
        // 7200 and "--grace-days 7" becomes 604800. The 64-bit type is needed for the upper end,
        // as 3650 days are 315360000 seconds and the bounds may grow. Showing the help does not
        // end the loop, so a bad flag after --help still throws.
        if (flag == "--help" || flag == "-h") parsed.showHelp = true;
        else if (flag == "--host") s.host = value();
        else if (flag == "--port") s.port = Number<int>(flag, value(), 0, 65535);
        else if (flag == "--db") s.sqlitePath = value();
        else if (flag == "--postgres") s.postgresUrl = value();
        else if (flag == "--redis") s.redisUrl = value();
        else if (flag == "--postgres-schema") s.postgresSchema = value();
        else if (flag == "--redis-prefix") s.redisPrefix = value();
        else if (flag == "--social-secret-file") s.socialSecret = ReadSecretFile(value());
        else if (flag == "--session-hours") s.sessionSeconds = Number<std::int64_t>(flag, value(), 1, 24 * 365) * 3600;
        else if (flag == "--grace-days") s.graceSeconds = Number<std::int64_t>(flag, value(), 0, 3650) * 24 * 3600;
        else if (flag == "--threads") s.threads = Number<int>(flag, value(), 1, 1024);
        else if (flag == "--pool") s.poolSize = Number<int>(flag, value(), 1, 1024);
        else if (flag == "--max-body") s.maxBodyBytes = Number<std::size_t>(flag, value(), 256, 1 << 20);
        else if (flag == "--rate-signin-address") rate(s.signInPerAddress);
        else if (flag == "--rate-signin-player") rate(s.signInPerPlayer);
        else if (flag == "--rate-write-address") rate(s.writesPerAddress);
        else if (flag == "--rate-write-player") rate(s.writesPerPlayer);
        else if (flag == "--durable-commits") s.durableCommits = true;
        else if (flag == "--test-clock") s.testClock = true;
        else if (flag == "--log-level") {
            if (!ParseLogLevel(value(), s.logLevel)) throw std::invalid_argument("--log-level is info, warning or error");
        } else
            throw std::invalid_argument("unknown flag " + flag + " (see --help)");
    }
    // Runs after the loop because the two URLs may come in either order, or one from the
    // environment and one from a flag.
    Check(s);
    return parsed;
}

std::string SettingsHelp() {
    // A fresh Settings, so the text shows the built-in defaults and not the values in force.
    // Stored seconds are divided back into the units of the flags: 86400 seconds print as 24
    // hours.
    const Settings d;
    std::ostringstream out;
    out << "tilewright-server: the leaderboard backend of Tilewright (JSON over HTTP under /v1)\n\n"
        << "With no database named it keeps everything in one SQLite file (--db).\n\n"
        << "  --host ADDR               address to listen on (" << d.host << ")\n"
        << "  --port P                  port to listen on (" << d.port << ")\n"
        << "  --db FILE                 embedded SQLite store (" << d.sqlitePath << ")\n"
        << "  --postgres URL            PostgreSQL connection (or TW_POSTGRES_URL); needs --redis\n"
        << "  --redis URL               Redis for the ranks, redis://HOST:PORT[/DB] (or TW_REDIS_URL)\n"
        << "  --postgres-schema NAME    schema for the tables (" << d.postgresSchema << ")\n"
        << "  --redis-prefix TEXT       prefix of every Redis key (" << d.redisPrefix << ")\n"
        << "  --social-secret-file F    file whose first line is the social token secret\n"
        << "                            (or TW_SOCIAL_SECRET); without one, social sign-in is off\n"
        << "  --session-hours N         lifetime of a session ticket (" << d.sessionSeconds / 3600 << ")\n"
        << "  --grace-days N            days a past weekly or monthly board stays in Redis ("
        << d.graceSeconds / 86400 << ")\n"
        << "  --threads N               request threads; one per open connection (" << d.threads << ")\n"
        << "  --pool N                  database connections (" << d.poolSize << ")\n"
        << "  --max-body BYTES          largest request body (" << d.maxBodyBytes << ")\n"
        << "  --rate-signin-address N   sign-ins per minute per address (" << d.signInPerAddress.perMinute << ")\n"
        << "  --rate-signin-player N    sign-ins per minute per device or social id ("
        << d.signInPerPlayer.perMinute << ")\n"
        << "  --rate-write-address N    writes per minute per address (" << d.writesPerAddress.perMinute << ")\n"
        << "  --rate-write-player N     writes per minute per player (" << d.writesPerPlayer.perMinute << ")\n"
        << "                            a rate of 0 turns that limit off\n"
        << "  --durable-commits         wait for PostgreSQL to flush each commit to disk (off: a crash\n"
        << "                            may lose the last moment of writes, which clients post again)\n"
        << "  --test-clock              honour the X-Test-Now header (tests only, never in production)\n"
        << "  --log-level L             info, warning or error (info)\n"
        << "  --help                    this text\n";
    return out.str();
}

}  // namespace tws
