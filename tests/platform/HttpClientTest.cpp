// The engine's HTTP client against a server on this machine: what reaches the answer,
// and that every way a far end can misbehave ends in exactly one answer, in time.
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "support/LocalHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::HttpReply;
using testing_support::LocalHttpServer;

// Answers handed over to "the main thread": the test's own.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpClient::SetHandOver([this](HttpClient::Job job) {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            arrived_.notify_all();
        });
    }
    void TearDown() override {
        HttpClient::Reset();
        HttpClient::SetHandOver({});
    }

    // Sends and waits for the answer (at most seconds of real time).
    std::optional<HttpResponse> Fetch(HttpRequest request, double seconds = 5) {
        auto answers = std::make_shared<std::vector<HttpResponse>>();
        HttpClient::Send(std::move(request), [answers](HttpResponse r) { answers->push_back(std::move(r)); });
        RunHandOvers(seconds, [&] { return !answers->empty(); });
        if (answers->empty()) return std::nullopt;
        RunHandOvers(0.2, [] { return false; });  // a second answer would come by now
        EXPECT_EQ(answers->size(), 1u) << "one request, one answer";
        return answers->front();
    }

    template <class Done>
    void RunHandOvers(double seconds, Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::unique_lock lock(mutex_);
        while (!done()) {
            if (jobs_.empty() && !arrived_.wait_until(lock, deadline, [this] { return !jobs_.empty(); })) return;
            HttpClient::Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    static HttpRequest Get(const std::string& url, double timeout = 5) {
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = timeout;
        return request;
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<HttpClient::Job> jobs_;
};

TEST(HttpAddressTest, OnlyPlainAbsoluteHttpAddressesParse) {
    struct Case {
        const char* url;
        bool parses;
        const char* host = "";
        int port = 0;
        const char* target = "";
        bool loopback = false;
    };
    const Case cases[] = {
        {"https://lb.example.org", true, "lb.example.org", 443, "/", false},
        {"HTTP://127.0.0.1:8080/v1/health?x=1#top", true, "127.0.0.1", 8080, "/v1/health?x=1", true},
        {"http://localhost:9/v1", true, "localhost", 9, "/v1", true},
        {"http://[::1]:8080/a", true, "::1", 8080, "/a", true},
        {"http://127.0.0.1.example.org/", true, "127.0.0.1.example.org", 80, "/", false},
        {"ftp://example.org/", false},
        {"//example.org/", false},
        {"https://user:secret@example.org/", false},
        {"https://example.org:0/", false},
        {"https://example.org:65536/", false},
        {"https://example.org:/", false},
        {"https://exa mple.org/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"https:///path", false},
        {"https://exa_mple.org/", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto address = engine::HttpAddress::Parse(c.url, &error);
        ASSERT_EQ(address.has_value(), c.parses) << c.url << " " << error;
        if (!address) {
            EXPECT_FALSE(error.empty()) << c.url;
            continue;
        }
        EXPECT_EQ(address->host, c.host) << c.url;
        EXPECT_EQ(address->port, c.port) << c.url;
        EXPECT_EQ(address->target, c.target) << c.url;
        EXPECT_EQ(address->IsLoopback(), c.loopback) << c.url;
    }
}

TEST_F(HttpClientTest, TheRequestGoesOutAndTheAnswerComesBackOnTheHandOver) {
    testing_support::HttpExchange seen;
    LocalHttpServer server([&](const testing_support::HttpExchange& e) {
        seen = e;
        HttpReply reply{201, R"({"ok":true})"};
        return reply;
    });
    HttpRequest request = Get(server.Url("/v1/player/statistics?x=1"));
    request.method = "POST";
    request.body = R"({"value":12})";
    request.headers.emplace_back("Authorization", "Bearer abc");
    auto thread = std::this_thread::get_id();
    std::thread::id answeredOn;
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    HttpClient::Send(request, [answer, &answeredOn](HttpResponse r) {
        answeredOn = std::this_thread::get_id();
        *answer = std::move(r);
    });
    RunHandOvers(5, [&] { return answer->has_value(); });
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ(answeredOn, thread);
    EXPECT_TRUE((*answer)->Succeeded());
    EXPECT_EQ((*answer)->status, 201);
    EXPECT_EQ((*answer)->body, R"({"ok":true})");
    EXPECT_EQ((*answer)->contentType, "application/json");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/v1/player/statistics?x=1");
    EXPECT_EQ(seen.body, R"({"value":12})");
    EXPECT_EQ(seen.headers["authorization"], "Bearer abc");
    EXPECT_EQ(seen.headers["content-type"], "application/json");
}

TEST_F(HttpClientTest, AServerErrorIsAnAnswerNotASuccess) {
    LocalHttpServer server([](const auto&) { return HttpReply{401, R"({"code":"session_expired"})"}; });
    auto answer = Fetch(Get(server.Url("/v1/x")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->failure, HttpResponse::Failure::None);
    EXPECT_EQ(answer->status, 401);
    EXPECT_FALSE(answer->Succeeded());
    EXPECT_EQ(answer->body, R"({"code":"session_expired"})");
}

TEST_F(HttpClientTest, EveryMisbehaviourEndsInOneFailedAnswerInTime) {
    const std::string big(5000, 'x');
    LocalHttpServer server([&](const testing_support::HttpExchange& e) {
        HttpReply reply;
        if (e.target == "/hang") reply.hang = true;
        if (e.target == "/declared-big") reply.body = big;
        if (e.target == "/undeclared-big") {
            reply.body = big;
            reply.declareLength = false;
        }
        return reply;
    });
    LocalHttpServer gone([](const auto&) { return HttpReply{}; });
    std::string refused = gone.Url("/");
    gone.Stop();
    struct Case {
        std::string url;
        HttpResponse::Failure failure;
    };
    const Case cases[] = {
        {server.Url("/hang"), HttpResponse::Failure::TimedOut},
        {server.Url("/declared-big"), HttpResponse::Failure::TooLarge},
        {server.Url("/undeclared-big"), HttpResponse::Failure::TooLarge},
        {refused, HttpResponse::Failure::Connection},
        {"http://scores.example.org/v1", HttpResponse::Failure::BadAddress},  // plain http off this machine
        {"gopher://127.0.0.1/", HttpResponse::Failure::BadAddress},
    };
    for (const Case& c : cases) {
        HttpRequest request = Get(c.url, 0.5);
        request.maxResponseBytes = 1000;
        auto started = std::chrono::steady_clock::now();
        auto answer = Fetch(request, 3);
        ASSERT_TRUE(answer) << c.url << ": no answer";
        EXPECT_EQ(answer->failure, c.failure) << c.url;
        EXPECT_FALSE(answer->Succeeded()) << c.url;
        EXPECT_FALSE(answer->error.empty()) << c.url;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.url;
    }
    EXPECT_EQ(HttpClient::InFlight(), 0u);
}

TEST_F(HttpClientTest, ResetDropsWhatIsStillOnItsWay) {
    LocalHttpServer server([](const auto&) {
        HttpReply reply;
        reply.hang = true;
        return reply;
    });
    bool answered = false;
    HttpClient::Send(Get(server.Url("/"), 30), [&answered](HttpResponse) { answered = true; });
    while (server.Requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(HttpClient::InFlight(), 1u);
    HttpClient::Reset();
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    RunHandOvers(0.3, [] { return false; });
    EXPECT_FALSE(answered);
}

}  // namespace
