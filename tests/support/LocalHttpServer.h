#pragma once
// A small HTTP server on this machine for tests of clients: it listens on a free port of
// 127.0.0.1 and answers every request with what the test's handler says, including the
// misbehaviours a client must survive (never answering, a body past what it declared,
// one larger than allowed). One thread per connection; Stop (or the destructor) releases
// every waiting connection and joins them.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct HttpExchange {
    std::string method;
    std::string target;  // path and query
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool hang = false;         // read the request, then never answer
    bool declareLength = true;  // without it the body runs until the connection closes
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpExchange&)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "") const;
    int Requests() const { return requests_.load(); }
    void Stop();

private:
    void AcceptLoop();
    void Serve(int socket);
    bool ReadRequest(int socket, HttpExchange& exchange);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::thread> connections_;
    std::vector<int> sockets_;
};

}  // namespace testing_support
