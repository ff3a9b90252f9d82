/*
 * Answers HTTP requests on loopback with replies made by a handler. The constructor opens the
 * listener and starts the accept thread, which gives each connection a thread of its own that
 * reads one request, calls the handler, replies and closes. Those threads and Stop share the
 * socket list under mutex_, while stopping_ ends the accept loop and frees hanging replies.
 * Handlers run on the connection threads, possibly several at once, so data they share with the
 * test needs its own synchronisation.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace testing_support {

namespace {

// A status not listed still gets a valid status line, so 503 is sent as "503 Status".
const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

void SendAll(int socket, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has already hung up into an error return; without it SIGPIPE could end the whole test
        // process.
        ssize_t n = send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, when the listener and port are set and all members exist for the new thread to
    // use.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() { Stop(); }

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Stop() {
    // The exchange makes a second call return at once, as when the destructor follows an explicit
    // Stop.
    if (stopping_.exchange(true)) return;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    // The acceptor is joined first because it adds to connections_, which is walked below without
    // the lock.
    if (acceptor_.joinable()) acceptor_.join();
    {
        std::lock_guard lock(mutex_);
        // Wakes threads blocked in recv, which would otherwise hold up the joins.
        for (int s : sockets_) shutdown(s, SHUT_RDWR);
    }
    // Taking the lock after stopping_ was set means a hanging reply has either seen the flag or is
    // already waiting for this call. The joins stay outside the lock, since Serve needs it to
    // finish.
    released_.notify_all();
    for (std::thread& t : connections_) t.join();
}

void LocalHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms timeout lets the loop look at stopping_ again even when no client connects.
        if (poll(&p, 1, 50) <= 0) continue;
        int s = accept(listener_, nullptr, nullptr);
        if (s < 0) continue;
        std::lock_guard lock(mutex_);
        sockets_.push_back(s);
        connections_.emplace_back([this, s] { Serve(s); });
    }
}

bool LocalHttpServer::ReadRequest(int socket, HttpExchange& exchange) {
    std::string data;
    size_t headerEnd;
    char buffer[4096];
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
    }
    size_t lineEnd = data.find("\r\n");
    std::string line = data.substr(0, lineEnd);
    // The target lies between the first and last space: in "GET /a?b=1 HTTP/1.1" they are at 3 and
    // 10, so six characters from 4 give "/a?b=1".
    size_t a = line.find(' '), b = line.rfind(' ');
    exchange.method = line.substr(0, a);
    exchange.target = line.substr(a + 1, b - a - 1);
    for (size_t at = lineEnd + 2; at < headerEnd;) {
        size_t end = data.find("\r\n", at);
        std::string header = data.substr(at, end - at);
        size_t colon = header.find(':');
        std::string value = header.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // Lower-case keys make the lookup below independent of the client's spelling; a repeated
        // header keeps its last value.
        exchange.headers[Lower(header.substr(0, colon))] = value;
        at = end + 2;
    }
    size_t length = exchange.headers.count("content-length") ? std::strtoul(exchange.headers["content-length"].c_str(), nullptr, 10) : 0;
    // The reads for the header may already have brought in part of the body, so the loop below
    // fetches just the rest.
    exchange.body = data.substr(headerEnd + 4);
    while (exchange.body.size() < length) {
        ssize_t n = recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        exchange.body.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

void LocalHttpServer::Serve(int socket) {
    HttpExchange exchange;
    if (ReadRequest(socket, exchange)) {
        // Counted before the handler runs; a connection that closes halfway through its request is
        // not counted.
        ++requests_;
        HttpReply reply = handler_(exchange);
        if (reply.hang) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return stopping_.load(); });
        } else {
            std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
            head += "Content-Type: " + reply.contentType + "\r\nConnection: close\r\n";
            if (reply.declareLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            SendAll(socket, head + "\r\n" + reply.body);
        }
    }
    shutdown(socket, SHUT_RDWR);
    close(socket);
    std::lock_guard lock(mutex_);
    std::erase(sockets_, socket);
}

}  // namespace testing_support
