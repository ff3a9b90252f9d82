#pragma once
// One blocking connection to Redis on hiredis, with time-outs on connect and on every
// reply. A lost connection throws StoreUnavailable; Redis's own error replies throw
// std::runtime_error.
#include <memory>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace tws {

struct RedisAddress {
    std::string host = "127.0.0.1";
    int port = 6379;
    int database = 0;
};

// "redis://HOST:PORT[/DB]" or "HOST:PORT".
RedisAddress ParseRedisUrl(const std::string& url);

struct ReplyDeleter {
    void operator()(redisReply* reply) const;
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

class RedisConnection {
public:
    explicit RedisConnection(const RedisAddress& address);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    Reply Command(const std::vector<std::string>& args);
    // Sends every command before reading the first reply.
    std::vector<Reply> Pipeline(const std::vector<std::vector<std::string>>& commands);

private:
    void Append(const std::vector<std::string>& args);
    Reply Read();

    redisContext* m_Context = nullptr;
};

}  // namespace tws
