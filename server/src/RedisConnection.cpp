/*
 * Parses a Redis address and talks to the server through hiredis in two halves: Append queues a
 * command, Read takes the next reply. Command does one of each, while Pipeline queues its whole
 * list first. Replies come back in sending order with nothing to identify them, so every Append
 * needs its own Read. An exception can break that pairing, after which the connection must not be
 * used again.
 */
#include "RedisConnection.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <stdexcept>

#include "Store.h"

namespace tws {
namespace {

constexpr timeval kTimeout{1, 0};

// The whole text must be a number: an empty port or "63x" throws instead of being read in part.
int Number(std::string_view text, const std::string& url) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("not a Redis address: " + url);
    return value;
}

}  // namespace

RedisAddress ParseRedisUrl(const std::string& url) {
    std::string_view rest = url;
    if (rest.starts_with("redis://")) rest.remove_prefix(8);
    RedisAddress address;
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        address.database = Number(rest.substr(slash + 1), url);
        rest = rest.substr(0, slash);
    }
    if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        address.port = Number(rest.substr(colon + 1), url);
        rest = rest.substr(0, colon);
    }
    if (!rest.empty()) address.host = std::string(rest);
    return address;
}

void ReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }

RedisConnection::RedisConnection(const RedisAddress& address) {
    m_Context = redisConnectWithTimeout(address.host.c_str(), address.port, kTimeout);
    if (!m_Context || m_Context->err) {
        const std::string message = m_Context ? m_Context->errstr : "out of memory";
        // A constructor that throws gets no destructor call, so the context is freed here, after
        // its error text has been copied.
        redisFree(m_Context);
        throw StoreUnavailable("redis: " + message);
    }
    redisSetTimeout(m_Context, kTimeout);
    if (address.database != 0) Command({"SELECT", std::to_string(address.database)});
}

RedisConnection::~RedisConnection() { redisFree(m_Context); }

// Passing lengths lets arguments be empty or hold zero bytes. hiredis copies them into its output
// buffer, which redisGetReply sends once Read needs a reply.
void RedisConnection::Append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    argv.reserve(args.size());
    lengths.reserve(args.size());
    for (const auto& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    if (redisAppendCommandArgv(m_Context, static_cast<int>(args.size()), argv.data(), lengths.data()) != REDIS_OK)
        throw StoreUnavailable(std::string("redis: ") + m_Context->errstr);
}

Reply RedisConnection::Read() {
    void* raw = nullptr;
    if (redisGetReply(m_Context, &raw) != REDIS_OK || !raw)
        throw StoreUnavailable(std::string("redis: ") + m_Context->errstr);
    Reply reply(static_cast<redisReply*>(raw));
    if (reply->type == REDIS_REPLY_ERROR) {
        const std::string message(reply->str, reply->len);
        // A Redis that is still loading its data set is down for us, not broken.
        if (message.starts_with("LOADING")) throw StoreUnavailable("redis: " + message);
        throw std::runtime_error("redis: " + message);
    }
    return reply;
}

Reply RedisConnection::Command(const std::vector<std::string>& args) {
    Append(args);
    return Read();
}

std::vector<Reply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    for (const auto& command : commands) Append(command);
    std::vector<Reply> replies;
    replies.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) replies.push_back(Read());
    return replies;
}

}  // namespace tws
