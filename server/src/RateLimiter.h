#pragma once
// Token buckets by key (an address, a player, a device id). Each key may spend `burst`
// requests at once and earns them back at `perMinute`. Buckets that have filled up again
// are dropped now and then, so memory follows the number of recently active keys.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tws {

class RateLimiter {
public:
    // perMinute 0 lets everything through.
    RateLimiter(double perMinute, double burst);

    // Spends one request of `key`; when none is left, the whole seconds until one is.
    std::optional<int> Take(std::string_view key, std::int64_t nowMicros);

private:
    struct Bucket {
        double tokens;
        std::int64_t updatedMicros;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };

    void Refill(Bucket& bucket, std::int64_t nowMicros) const;
    void DropFullBuckets(Shard& shard, std::int64_t nowMicros) const;

    static constexpr std::size_t kShards = 16;
    static constexpr std::size_t kPruneAbove = 50000;  // buckets per shard

    double m_PerMicro;
    double m_Burst;
    std::array<Shard, kShards> m_Shards;
};

}  // namespace tws
