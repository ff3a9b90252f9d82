/*
 * Counts requests per key in token buckets, spread over sixteen shards with a mutex each so that
 * unrelated keys seldom wait for one another. Take refills a bucket before judging it. Both
 * helpers rely on Take holding the shard's lock.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tws {

RateLimiter::RateLimiter(double perMinute, double burst)
    : m_PerMicro(perMinute / 60e6), m_Burst(std::max(1.0, burst)) {}

// A clock that steps back counts as zero elapsed time and leaves updatedMicros alone, so no span
// is credited twice.
void RateLimiter::Refill(Bucket& bucket, std::int64_t nowMicros) const {
    const auto elapsed = std::max<std::int64_t>(0, nowMicros - bucket.updatedMicros);
    bucket.tokens = std::min(m_Burst, bucket.tokens + static_cast<double>(elapsed) * m_PerMicro);
    bucket.updatedMicros = std::max(bucket.updatedMicros, nowMicros);
}

// A full bucket equals a newly made one, so erasing it changes no answer.
void RateLimiter::DropFullBuckets(Shard& shard, std::int64_t nowMicros) const {
    for (auto it = shard.buckets.begin(); it != shard.buckets.end();) {
        Refill(it->second, nowMicros);
        it = it->second.tokens >= m_Burst ? shard.buckets.erase(it) : std::next(it);
    }
}

std::optional<int> RateLimiter::Take(std::string_view key, std::int64_t nowMicros) {
    if (m_PerMicro <= 0) return std::nullopt;
    Shard& shard = m_Shards[std::hash<std::string_view>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    if (shard.buckets.size() > kPruneAbove) DropFullBuckets(shard, nowMicros);
    auto [it, added] = shard.buckets.try_emplace(std::string(key), Bucket{m_Burst, nowMicros});
    Bucket& bucket = it->second;
    Refill(bucket, nowMicros);
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return std::nullopt;
    }
    // At 60 per minute, 0.25 tokens left means 750000 microseconds, reported as 1 second.
    const double waitMicros = (1.0 - bucket.tokens) / m_PerMicro;
    return std::max(1, static_cast<int>(std::ceil(waitMicros / 1e6)));
}

}  // namespace tws
