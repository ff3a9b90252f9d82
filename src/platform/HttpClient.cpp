/*
 * Checks an address, sends the request on a small pool of threads and lets a call be answered no
 * more than once. Send puts a Call both in a queue, from which a worker takes it to Execute, and
 * in an active list, which the watch thread scans for passed deadlines. Worker and watch both
 * finish through Deliver, where the Call's answered flag lets the first one through. The pool's
 * mutex guards the lists and a Call's own mutex guards its flag and client; the two are never held
 * together, and answers run with neither held.
 */
#include "platform/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Log.h"

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

bool IsUnsafeUrlByte(char c) {
    // Compared as unsigned, so the ranges mean the same whether or not char is signed. Line breaks
    // fall under 0x20 and non-ASCII bytes above 0x7F, so such characters must arrive
    // percent-encoded.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`' || c == '{' ||
           c == '}' || c == '|' || c == '^';
}

bool IsHostByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsIpv6Byte(char c) { return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9') || c == ':' || c == '.'; }

// Changes ASCII letters only, whatever the locale. Parse relies on it: the host byte checks accept
// lower case alone, and IsLoopback compares exact text.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<HttpAddress> Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

// One request on its way: the worker that sends it and the watch that ends it at its
// deadline share it; whichever answers first answers, the other's result is dropped.
struct Call {
    HttpRequest request;
    HttpClient::Answer answer;
    bool onWorker = false;
    SteadyClock::time_point deadline;
    // Guards answered, client and the moving out of answer. The request, deadline and onWorker are
    // set before the Call is shared and stay unchanged, so they are read without it.
    std::mutex mutex;
    bool answered = false;
    httplib::ClientImpl* client = nullptr;  // while the worker sends
};

// An exception that left a thread's function would end the whole program, so whatever an answer
// throws on a worker or the watch stops here and is logged.
void RunGuarded(const HttpClient::Job& job) {
    try {
        job();
    } catch (const std::exception& e) {
        Log::Error(std::string("HttpClient - an answer failed: ") + e.what());
    } catch (...) {
        Log::Error("HttpClient - an answer failed");
    }
}

HttpResponse Failed(HttpResponse::Failure failure, std::string error) {
    HttpResponse response;
    response.failure = failure;
    response.error = std::move(error);
    return response;
}

class Pool {
public:
    ~Pool() { Reset(); }

    void SetHandOver(HttpClient::HandOver handOver) {
        std::lock_guard lock(handOverMutex_);
        handOver_ = std::move(handOver);
    }

    void HandOverToMain(HttpClient::Job job) {
        HttpClient::HandOver handOver;
        {
            std::lock_guard lock(handOverMutex_);
            // Copied under the lock and called after it is released, so a slow hand-over blocks
            // nobody and one that calls SetHandOver does not deadlock.
            handOver = handOver_;
        }
        if (handOver) handOver(std::move(job));
    }

    void Send(HttpRequest request, HttpClient::Answer answer, bool onWorker) {
        auto call = std::make_shared<Call>();
        // The clock starts here, so time spent waiting in the queue counts against the limit. A
        // negative timeout becomes 0, which ends the call as timed out.
        call->deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                  std::chrono::duration<double>(std::max(0.0, request.timeoutSeconds)));
        call->request = std::move(request);
        call->answer = std::move(answer);
        call->onWorker = onWorker;
        std::lock_guard lock(mutex_);
        // A request sent while Reset is running is dropped without an answer; this also keeps
        // StartThreads from touching the threads that Reset is joining.
        if (stopping_) return;
        // Comes before the push because StartThreads compares the calls already waiting with the
        // idle workers. The new threads block on the mutex until the call is queued.
        StartThreads();
        queue_.push_back(call);
        active_.push_back(call);
        work_.notify_one();
        // The watch may be asleep until a later deadline, or with no deadline at all, so it has to
        // wake and work out its next one.
        watch_.notify_one();
    }

    std::size_t InFlight() {
        std::lock_guard lock(mutex_);
        return active_.size();
    }

    // Must be called from outside the pool's own threads, since it joins them. Once they have
    // ended, the pool is open again and the next Send starts new ones.
    void Reset() {
        std::vector<std::shared_ptr<Call>> dropped;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
            dropped.swap(active_);
        }
        for (auto& call : dropped) {
            std::lock_guard lock(call->mutex);
            // Marking the call first makes the worker's later Deliver do nothing. A worker that
            // has not yet registered its client sees the flag in Execute and returns without
            // sending.
            call->answered = true;
            if (call->client) call->client->stop();
        }
        work_.notify_all();
        watch_.notify_all();
        for (std::thread& t : workers_) t.join();
        workers_.clear();
        if (watcher_.joinable()) watcher_.join();
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }

private:
    void StartThreads() {  // under mutex_
        if (!watcher_.joinable()) watcher_ = std::thread([this] { WatchLoop(); });
        // One idle worker and an empty queue give 0 >= 1, so that worker is reused; one idle
        // worker with a call already waiting gives 1 >= 1, so another starts, up to kWorkers.
        if (workers_.size() < static_cast<std::size_t>(HttpClient::kWorkers) && queue_.size() >= idle_)
            workers_.emplace_back([this] { WorkerLoop(); });
    }

    void WorkerLoop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            --idle_;
            if (stopping_) return;
            std::shared_ptr<Call> call = queue_.front();
            queue_.pop_front();
            lock.unlock();
            HttpResponse response = Execute(*call);
            Deliver(call, std::move(response));
            lock.lock();
            // Removed only after Deliver, so InFlight still counts a call while its answer runs on
            // the worker. If the watch ended the call, it is already gone and this does nothing.
            std::erase(active_, call);
        }
    }

    // Ends every call whose deadline has passed, at that deadline.
    void WatchLoop() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            auto next = SteadyClock::time_point::max();
            std::vector<std::shared_ptr<Call>> expired;
            auto now = SteadyClock::now();
            for (auto& call : active_) {
                if (call->deadline <= now) expired.push_back(call);
                else next = std::min(next, call->deadline);
            }
            if (expired.empty()) {
                // With no active call there is no deadline to wait for, only a notification. After
                // any wake the loop scans afresh, so an early or spurious one is harmless.
                if (next == SteadyClock::time_point::max()) watch_.wait(lock);
                else watch_.wait_until(lock, next);
                continue;
            }
            for (auto& call : expired) std::erase(active_, call);
            lock.unlock();
            for (auto& call : expired) {
                // The time-out is delivered before the client is stopped. In the other order the
                // worker could see its broken connection first and answer with a connection
                // failure.
                Deliver(call, Failed(HttpResponse::Failure::TimedOut, "no answer within the time limit"));
                std::lock_guard callLock(call->mutex);
                // The worker clears this pointer under the same mutex before its client is
                // destroyed, so a non-null pointer here is still alive.
                if (call->client) call->client->stop();
            }
            lock.lock();
        }
    }

    void Deliver(const std::shared_ptr<Call>& call, HttpResponse response) {
        HttpClient::Answer answer;
        {
            std::lock_guard lock(call->mutex);
            if (call->answered) return;
            call->answered = true;
            answer = std::move(call->answer);
        }
        // An empty answer is allowed: the request is still sent and its result is discarded.
        if (!answer) return;
        auto job = [answer = std::move(answer), response = std::move(response)]() mutable { answer(std::move(response)); };
        if (call->onWorker) RunGuarded(job);
        else HandOverToMain(std::move(job));
    }

    static HttpResponse Execute(Call& call) {
        const HttpRequest& request = call.request;
        std::string error;
        std::optional<HttpAddress> address = HttpAddress::Parse(request.url, &error);
        if (!address) return Failed(HttpResponse::Failure::BadAddress, error);
        if (address->scheme == "http" && !address->IsLoopback() && !request.allowPlainHttp)
            return Failed(HttpResponse::Failure::BadAddress, "plain http is only for this machine");
        // A call may have used up its time in the queue; it is then answered without opening a
        // connection.
        auto remaining = call.deadline - SteadyClock::now();
        if (remaining <= SteadyClock::duration::zero())
            return Failed(HttpResponse::Failure::TimedOut, "no answer within the time limit");

        std::unique_ptr<httplib::ClientImpl> client;
        if (address->scheme == "https") {
            auto tls = std::make_unique<httplib::SSLClient>(address->host, address->port);
            tls->enable_server_certificate_verification(true);
            client = std::move(tls);
        } else {
            client = std::make_unique<httplib::ClientImpl>(address->host, address->port);
        }
        // These limits apply to separate steps, not to the whole exchange: a server that trickles
        // bytes keeps satisfying the read limit. The watch's stop is what holds such a call to its
        // deadline.
        auto limit = std::chrono::duration_cast<std::chrono::microseconds>(remaining);
        client->set_connection_timeout(limit);
        client->set_read_timeout(limit);
        client->set_write_timeout(limit);
        // A redirect comes back as its 3xx status. Following it would contact an address that has
        // not been through the checks above.
        client->set_follow_location(false);
        client->set_keep_alive(false);

        httplib::Request req;
        req.method = request.method;
        req.path = address->target;
        for (const auto& [name, value] : request.headers) req.headers.emplace(name, value);
        if (!request.body.empty() || request.method == "POST" || request.method == "PUT") {
            req.body = request.body;
            req.headers.emplace("Content-Type", request.contentType);
        }
        bool tooLarge = false;
        std::string body;
        // Refuses by the headers, before any body is read: with a limit of 262144, a declared
        // length of 262145 or one that is not a plain number cancels the request. A missing length
        // passes, and the receiver below counts instead.
        req.response_handler = [&](const httplib::Response& head) {
            std::string length = head.get_header_value("Content-Length");
            std::size_t declared = 0;
            auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), declared);
            tooLarge = !length.empty() && (ec != std::errc() || end != length.data() + length.size() ||
                                           declared > request.maxResponseBytes);
            return !tooLarge;
        };
        req.content_receiver = [&](const char* data, std::size_t size, uint64_t, uint64_t) {
            // Checked before appending, so the stored body never exceeds the limit, even when the
            // length was absent or understated.
            if (body.size() + size > request.maxResponseBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        };
        {
            std::lock_guard lock(call.mutex);
            // The check and the registration share one lock, so an ending call either finds the
            // client to stop or is noticed here. Deliver drops the empty response, as the call is
            // already answered.
            if (call.answered) return {};
            call.client = client.get();
        }
        httplib::Response res;
        httplib::Error result = httplib::Error::Success;
        bool sent = client->send(req, res, result);
        {
            std::lock_guard lock(call.mutex);
            call.client = nullptr;
        }
        // Tested before sent, because a refusal by either handler also makes send fail and would
        // otherwise be reported as a connection failure.
        if (tooLarge) return Failed(HttpResponse::Failure::TooLarge, "the answer is larger than allowed");
        if (!sent) {
            // The socket's own time-outs are the time left, so a read that gives up at them
            // ends a moment before the deadline: that is the deadline too.
            constexpr auto kDeadlineMargin = std::chrono::milliseconds(100);
            // With a 10 second limit, a failure at 9.95 seconds counts as timed out, while a
            // connection refused at 0.05 seconds stays a connection failure.
            if (SteadyClock::now() + kDeadlineMargin >= call.deadline || result == httplib::Error::ConnectionTimeout)
                return Failed(HttpResponse::Failure::TimedOut, "no answer within the time limit");
            return Failed(HttpResponse::Failure::Connection, httplib::to_string(result));
        }
        HttpResponse response;
        response.status = res.status;
        response.body = std::move(body);
        response.contentType = res.get_header_value("Content-Type");
        response.retryAfter = res.get_header_value("Retry-After");
        return response;
    }

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable watch_;
    std::deque<std::shared_ptr<Call>> queue_;
    std::vector<std::shared_ptr<Call>> active_;  // sent and not yet answered by a worker or the watch
    std::vector<std::thread> workers_;
    std::thread watcher_;
    std::size_t idle_ = 0;
    bool stopping_ = false;

    std::mutex handOverMutex_;
    HttpClient::HandOver handOver_;
};

// Built on first use and destroyed at program exit, where the destructor joins the threads; a
// std::thread destroyed while joinable would end the program.
Pool& Shared() {
    static Pool pool;
    return pool;
}

}  // namespace

std::optional<HttpAddress> HttpAddress::Parse(std::string_view url, std::string* error) {
    if (std::any_of(url.begin(), url.end(), IsUnsafeUrlByte))
        return Refuse(error, "the address has spaces, control or unsafe characters");
    HttpAddress address;
    std::size_t sep = url.find("://");
    if (sep == std::string_view::npos) return Refuse(error, "the address has no scheme");
    address.scheme = Lower(url.substr(0, sep));
    if (address.scheme != "http" && address.scheme != "https") return Refuse(error, "only http and https addresses");
    std::string_view rest = url.substr(sep + 3);
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view tail = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    if (authority.find('@') != std::string_view::npos) return Refuse(error, "the address carries user info");

    std::string_view port;
    bool hasPort = false;
    if (authority.starts_with('[')) {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return Refuse(error, "the address's IPv6 host is not closed");
        // The brackets are left out: "[::1]:8080" gives the host "::1" and leaves ":8080" for the
        // port.
        address.host = Lower(authority.substr(1, close - 1));
        if (address.host.empty() || !std::all_of(address.host.begin(), address.host.end(), IsIpv6Byte))
            return Refuse(error, "the address's IPv6 host is malformed");
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return Refuse(error, "the address's host is malformed");
        hasPort = !after.empty();
        if (hasPort) port = after.substr(1);
    } else {
        std::size_t colon = authority.find(':');
        address.host = Lower(authority.substr(0, colon));
        hasPort = colon != std::string_view::npos;
        if (hasPort) port = authority.substr(colon + 1);
        if (address.host.empty() || !std::all_of(address.host.begin(), address.host.end(), IsHostByte))
            return Refuse(error, "the address's host is malformed");
    }
    address.port = address.scheme == "https" ? 443 : 80;
    if (hasPort) {
        int value = 0;
        auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The whole text must be digits, so "80a" is refused, and so is a colon with nothing after
        // it.
        if (ec != std::errc() || ptr != port.data() + port.size() || value < 1 || value > 65535)
            return Refuse(error, "the address's port is not a number from 1 to 65535");
        address.port = value;
    }
    // The fragment is cut off, as it is not sent to a server. A bare host gets the target "/".
    tail = tail.substr(0, tail.find('#'));
    address.target = tail.starts_with('/') ? std::string(tail) : "/" + std::string(tail);
    return address;
}

bool HttpAddress::IsLoopback() const {
    if (host == "localhost" || host == "::1") return true;
    if (!host.starts_with("127.")) return false;
    // The prefix alone would also match a name such as "127.example.com"; requiring digits and
    // dots leaves that out.
    return std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

void HttpClient::SetHandOver(HandOver handOver) { Shared().SetHandOver(std::move(handOver)); }
void HttpClient::Send(HttpRequest request, Answer answer) { Shared().Send(std::move(request), std::move(answer), false); }
void HttpClient::SendOnWorker(HttpRequest request, Answer answer) {
    Shared().Send(std::move(request), std::move(answer), true);
}
void HttpClient::HandOverToMain(Job job) { Shared().HandOverToMain(std::move(job)); }
std::size_t HttpClient::InFlight() { return Shared().InFlight(); }
void HttpClient::Reset() { Shared().Reset(); }

}  // namespace engine
