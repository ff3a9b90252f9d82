#pragma once
// The engine's HTTP client: requests run on a few worker threads and every request ends
// in exactly one answer, by its deadline at the latest, however the far end behaves (no
// answer, a trickle, a body too large). Answers reach the game through the hand-over the
// framework installs (its main-thread queue); while none is installed they are dropped,
// so nothing lands on a worker thread in code that expects the main thread.
//
// Addresses are checked before anything is sent: https anywhere, plain http only to this
// machine (localhost, 127.x.x.x, ::1) unless the request allows it. No redirects are
// followed, and https certificates are verified against the system's store.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpAddress {
    std::string scheme;  // "http" or "https"
    std::string host;    // a name, an IPv4 address or an IPv6 address without brackets
    int port = 0;
    std::string target;  // path and query, from the first '/'

    // An absolute http(s) address without user info, spaces or control characters.
    static std::optional<HttpAddress> Parse(std::string_view url, std::string* error = nullptr);
    bool IsLoopback() const;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/json";
    double timeoutSeconds = 10;             // from the call to the answer
    std::size_t maxResponseBytes = 256 * 1024;
    bool allowPlainHttp = false;            // plain http to other machines too
};

struct HttpResponse {
    enum class Failure { None, BadAddress, Connection, TimedOut, TooLarge, Stopped };
    Failure failure = Failure::None;
    int status = 0;  // the server's status; 0 when no answer came
    std::string body;
    std::string contentType;
    std::string retryAfter;
    std::string error;  // one line for the log when failure is not None

    // An answer came and its status is 2xx.
    bool Succeeded() const { return failure == Failure::None && status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Job = std::function<void()>;
    using Answer = std::function<void(HttpResponse)>;
    using HandOver = std::function<void(Job)>;

    static constexpr int kWorkers = 4;

    // The framework's main-thread queue; empty: answers are dropped.
    static void SetHandOver(HandOver handOver);
    // Any thread. The answer comes through the hand-over.
    static void Send(HttpRequest request, Answer answer);
    // Any thread. The answer runs on the worker (or the deadline's watch), so it can do
    // slow work (decoding) before it hands its result over with HandOverToMain.
    static void SendOnWorker(HttpRequest request, Answer answer);
    static void HandOverToMain(Job job);
    // Requests sent and not yet answered.
    static std::size_t InFlight();
    // Stops what runs, drops every answer not yet given and joins the workers (tests,
    // the engine's reset). The hand-over stays.
    static void Reset();
};

}  // namespace engine
