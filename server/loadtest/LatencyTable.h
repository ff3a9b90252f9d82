#pragma once
// What a load run measured: per endpoint, every latency and every answer by status, and
// per second of the run, how many answers were fine, 5xx or other. Each worker keeps its
// own table; the tables are merged when the run ends.
#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tws::load {

enum class Endpoint { SignIn, Post, Top, AroundMe, Count };
const char* EndpointName(Endpoint endpoint);

struct SecondCounts {
    std::int64_t ok = 0;
    std::int64_t serverErrors = 0;
    std::int64_t other = 0;
};

class LatencyTable {
public:
    explicit LatencyTable(std::size_t seconds);

    // status 0 stands for "no answer" (refused, reset, timed out).
    void Record(Endpoint endpoint, int status, std::int64_t micros, std::size_t second);
    void RecordStartLag(std::int64_t micros) { m_StartLags.push_back(micros); }
    void Merge(LatencyTable&& other);

    void PrintSummary(std::ostream& out, double seconds) const;
    void PrintTimeline(std::ostream& out) const;
    std::int64_t Count(int statusClass) const;  // 2 for 2xx, 5 for 5xx, 0 for no answer

private:
    struct PerEndpoint {
        std::vector<std::int64_t> micros;
        std::map<int, std::int64_t> statuses;
    };
    std::array<PerEndpoint, static_cast<std::size_t>(Endpoint::Count)> m_Endpoints;
    std::vector<SecondCounts> m_Seconds;
    std::vector<std::int64_t> m_StartLags;
    std::int64_t m_SlowestServerError = 0;
};

}  // namespace tws::load
