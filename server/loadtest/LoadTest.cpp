// tw_loadtest: seeds players into a store and drives the service with the game's mix at
// a constant arrival rate. Sends traffic to this machine only.
//
//   tw_loadtest seed --players N [the server's store flags: --db F | --postgres U --redis U]
//   tw_loadtest run --url http://127.0.0.1:PORT [--rate R] [--duration S] [--players N]
//                   [--connections C] [--timeline FILE] [--fail-on-errors]
#include <sched.h>
#include <sys/resource.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "LatencyTable.h"
#include "LoadMix.h"
#include "Service.h"

namespace tws::load {
namespace {

using Clock = std::chrono::steady_clock;

// Requests of one case on average: sign-in, three posts, and two reads one time in five.
constexpr double kRequestsPerCase = 1 + 3 + 0.2 * 2;
// Bounds how many players are held in memory and handed to one Import call.
constexpr std::size_t kSeedBatch = 20000;

// The rate is in requests per second, not cases, and the duration is in seconds. An empty host
// means that --url was not given.
struct RunOptions {
    std::string host;
    int port = 0;
    double rate = 5000;
    int duration = 600;
    std::int64_t players = 1000000;
    int connections = 64;
    std::string timeline;
    bool failOnErrors = false;
};

// The whole text must be a number above zero: "10x" stops before the end, "0" fails the last test,
// and a number too large for 64 bits comes back as an error.
std::int64_t Number(const std::string& flag, const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value <= 0)
        throw std::invalid_argument(flag + " wants a positive number, not \"" + text + "\"");
    return value;
}

// Only this machine: the loopback range or localhost.
void ParseUrl(const std::string& url, RunOptions& options) {
    constexpr std::string_view kScheme = "http://";
    if (!url.starts_with(kScheme)) throw std::invalid_argument("--url must start with http://");
    const std::string rest = url.substr(kScheme.size());
    // Searching from the right skips the colons inside an IPv6 address: "[::1]:8080" splits into
    // "[::1]" and "8080".
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos) throw std::invalid_argument("--url needs a port");
    options.host = rest.substr(0, colon);
    // A path after the port is dropped. Without a slash, find gives npos and substr simply runs to
    // the end of the text.
    options.port = static_cast<int>(Number("--url port", rest.substr(colon + 1, rest.find('/', colon) - colon - 1)));
    if (!options.host.starts_with("127.") && options.host != "localhost" && options.host != "[::1]")
        throw std::invalid_argument("the load test only targets this machine (127.0.0.0/8, localhost, [::1])");
    // The brackets belong to the URL form; the client gets the bare address.
    if (options.host == "[::1]") options.host = "::1";
}

RunOptions ParseRun(const std::vector<std::string>& args) {
    RunOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i onto the value, so the loop's own step then passes it. The flag reference stays
        // on the flag's text, which keeps the error messages right.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--url") ParseUrl(value(), options);
        else if (flag == "--rate") options.rate = static_cast<double>(Number(flag, value()));
        else if (flag == "--duration") options.duration = static_cast<int>(Number(flag, value()));
        else if (flag == "--players") options.players = Number(flag, value());
        else if (flag == "--connections") options.connections = static_cast<int>(Number(flag, value()));
        else if (flag == "--timeline") options.timeline = value();
        else if (flag == "--fail-on-errors") options.failOnErrors = true;
        else throw std::invalid_argument("unknown flag " + flag);
    }
    if (options.host.empty()) throw std::invalid_argument("--url is required");
    return options;
}

// Calendar time, because the boards' periods depend on it; the steady clock has no date.
std::int64_t NowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Takes its own copy of the arguments, cuts --players and its number out, and leaves the rest to
// the server's ParseSettings, so seeding opens a store with the same flags as the service.
int Seed(std::vector<std::string> args) {
    std::int64_t players = 1000000;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--players") {
            players = Number("--players", args[i + 1]);
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    const auto parsed = ParseSettings(args, [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
    SetLogLevel(LogLevel::Warning);
    auto store = OpenStore(parsed.settings);
    // One moment serves both the boards and every batch, so a long import cannot straddle two
    // periods.
    const std::int64_t now = NowMicros();
    std::array<Board, 3> boards;
    // The order all-time, monthly, weekly must match the three scores given to each player below.
    // The names must be known to FindStatistic, whose result is dereferenced directly.
    for (int id = 0; id < 3; ++id)
        boards[static_cast<std::size_t>(id)] = CurrentBoard(
            *FindStatistic(std::array{"Highest Block Value", "Highest Block Value Monthly", "Highest Block Value Weekly"}
                               [static_cast<std::size_t>(id)]),
            now / 1000000);
    // A fixed seed gives the same scores for the same player count, so runs can be compared.
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::int64_t> stars(0, 3000);
    const auto started = Clock::now();
    // With 50000 players this makes batches of 20000, 20000 and 10000.
    for (std::int64_t first = 0; first < players; first += kSeedBatch) {
        std::vector<ImportedPlayer> batch;
        for (std::int64_t i = first; i < std::min(players, first + static_cast<std::int64_t>(kSeedBatch)); ++i) {
            const std::int64_t allTime = stars(random);
            // Each range ends at the score before it, as a month's best cannot beat the all-time
            // best: 2000 all-time may give 1200 monthly, and then at most 1200 weekly.
            const std::int64_t monthly = std::uniform_int_distribution<std::int64_t>(0, allTime)(random);
            // About three players in ten get -1, which no draw of a score can produce, in place of
            // a weekly score.
            const std::int64_t weekly = random() % 10 < 3 ? -1 : std::uniform_int_distribution<std::int64_t>(0, monthly)(random);
            char name[32];
            // Pads to seven digits, so player 42 becomes "Load0000042"; even the longest 64-bit
            // number fits the buffer.
            std::snprintf(name, sizeof name, "Load%07lld", static_cast<long long>(i));
            batch.push_back({"load-" + std::to_string(i), name, "DE", {allTime, monthly, weekly}});
        }
        store->Import(batch, boards, now);
    }
    std::cout << "seeded " << players << " players into the " << store->Kind() << " store in "
              << std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count() << " s\n";
    return 0;
}

// Counts the cores this process may run on, which can be fewer than the machine has; 1 if the
// system does not say.
int CpuCount() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// User plus system time of the whole process, threads included, so the difference of two calls
// gives the cost of a run.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs a fixed plan: case n is due at start + n * interval, however slowly the service answers.
// Workers draw case numbers from one shared counter, so a slow answer delays its own worker while
// the others keep to the plan. If all of them are busy, the delay shows up as start lag.
int Run(const RunOptions& options) {
    {
        // Comes before the start time is set, since building the boards may take long. The block
        // closes this connection before the workers open theirs.
        LoadMix warmUp(options.host, options.port, options.players, 0);
        if (!warmUp.WarmUp()) throw std::runtime_error("the service did not answer the warm-up");
    }
    // At 5000 requests per second this is 4.4 / 5000 s, a case every 0.88 ms.
    const auto interval = std::chrono::duration<double>(kRequestsPerCase / options.rate);
    // A short head start, so the threads can be up before the first case is due.
    const auto start = Clock::now() + std::chrono::milliseconds(100);
    const auto end = start + std::chrono::seconds(options.duration);
    const auto seconds = static_cast<std::size_t>(options.duration);
    std::atomic<std::int64_t> nextCase{0};
    std::atomic<std::int64_t> notStarted{0};
    // One table per worker, made before the threads start, so the vector does not move while they
    // hold references into it.
    std::vector<LatencyTable> tables(static_cast<std::size_t>(options.connections), LatencyTable(seconds));
    std::vector<std::thread> workers;
    const double cpuBefore = CpuSeconds();
    for (int w = 0; w < options.connections; ++w)
        workers.emplace_back([&, w] {
            // A different seed per worker (1, 7920, 15839 and so on) keeps them from playing the
            // same players in step.
            LoadMix mix(options.host, options.port, options.players, static_cast<std::uint64_t>(w) * 7919 + 1);
            LatencyTable& table = tables[static_cast<std::size_t>(w)];
            for (;;) {
                const auto due = start + std::chrono::duration_cast<Clock::duration>(interval * nextCase++);
                // Later numbers are due later still, so the worker is done.
                if (due >= end) return;
                // A service that falls behind does not stretch the run: cases due past
                // its end are counted as never started.
                if (Clock::now() >= end) {
                    // Goes on drawing numbers instead of leaving, so the rest of the plan is
                    // counted too.
                    ++notStarted;
                    continue;
                }
                // Returns at once when the case is already late; the lag measured next then shows
                // by how much.
                std::this_thread::sleep_until(due);
                const auto lag = Clock::now() - due;
                table.RecordStartLag(std::chrono::duration_cast<std::chrono::microseconds>(lag).count());
                // Uses the planned time, not the real one, so a slow spell is charged to the
                // seconds whose cases it hit.
                const auto second = static_cast<std::size_t>(std::chrono::duration_cast<std::chrono::seconds>(due - start).count());
                mix.RunCase(table, second);
            }
        });
    for (auto& worker : workers) worker.join();
    // Includes the wait for the last answers after the planned end, so the req/s column shows the
    // rate achieved, not the target.
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuBefore;
    LatencyTable all(seconds);
    for (auto& table : tables) all.Merge(std::move(table));

    std::cout << "target " << options.rate << " req/s for " << options.duration << " s over " << options.connections
              << " connections, " << options.players << " players\n\n";
    all.PrintSummary(std::cout, wall);
    if (notStarted > 0) std::cout << "cases never started because the service fell behind: " << notStarted << "\n";
    // Can pass 100 with several threads: 30 CPU seconds in 20 s of run print as 150%. A figure
    // near the cores' total suggests that the generator was the limit.
    std::cout << "generator CPU: " << static_cast<int>(100 * cpu / wall) << "% of one core, on " << CpuCount()
              << " cores it may use\n";
    if (!options.timeline.empty()) {
        std::ofstream out(options.timeline);
        all.PrintTimeline(out);
    }
    // 4xx answers do not fail a run; they appear in the table.
    const bool failed = all.Count(5) > 0 || all.Count(0) > 0 || notStarted > 0;
    return options.failOnErrors && failed ? 1 : 0;
}

}  // namespace
}  // namespace tws::load

// Exit code 0 is success, 1 an error or a run failed under --fail-on-errors, and 2 a missing or
// unknown command.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (!args.empty() && args[0] == "seed") return tws::load::Seed({args.begin() + 1, args.end()});
        if (!args.empty() && args[0] == "run") return tws::load::Run(tws::load::ParseRun({args.begin() + 1, args.end()}));
        std::cerr << "usage: tw_loadtest seed --players N [store flags] | tw_loadtest run --url http://127.0.0.1:PORT "
                     "[--rate R] [--duration S] [--players N] [--connections C] [--timeline FILE] [--fail-on-errors]\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "tw_loadtest: " << error.what() << "\n";
        return 1;
    }
}
