/*
 * Collects the answers of a load run and prints them as a Markdown table and a per-second list.
 * Record files an answer under its endpoint and under the second it belongs to; Merge adds another
 * table's samples to this one, so threads can fill separate tables without a lock and be joined at
 * the end. Latencies stay as raw microseconds and are sorted at print time, so a percentile is a
 * real sample, at the price of one stored number per request.
 */
#include "LatencyTable.h"

#include <algorithm>
#include <iomanip>

namespace tws::load {
namespace {

// Picks the nearest sample by rounding; the input must be ascending, and microseconds come out as
// milliseconds. With 5 samples, p 0.95 gives 0.95 * 4 + 0.5 = 4.3, so index 4, the largest.
double Percentile(const std::vector<std::int64_t>& sorted, double p) {
    // Without this, size() - 1 would wrap around on an empty list.
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return static_cast<double>(sorted[index]) / 1000.0;
}

template <typename T>
void Append(std::vector<T>& to, std::vector<T>&& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

const char* EndpointName(Endpoint endpoint) {
    switch (endpoint) {
        case Endpoint::SignIn: return "POST /v1/login/device";
        case Endpoint::Post: return "POST /v1/player/statistics";
        case Endpoint::Top: return "GET /v1/leaderboards/{s}?max=10";
        case Endpoint::AroundMe: return "GET /v1/leaderboards/{s}/around-me";
        case Endpoint::Count: break;
    }
    return "?";
}

// The extra slot takes whatever falls at or past the end, and keeps the clamp in Record valid even
// for 0 seconds.
LatencyTable::LatencyTable(std::size_t seconds) : m_Seconds(seconds + 1) {}

// The endpoint must not be Count, which would index past the array. A late second lands in the
// last slot; 3xx, 4xx and status 0 all count as other.
void LatencyTable::Record(Endpoint endpoint, int status, std::int64_t micros, std::size_t second) {
    auto& per = m_Endpoints[static_cast<std::size_t>(endpoint)];
    per.micros.push_back(micros);
    ++per.statuses[status];
    auto& counts = m_Seconds[std::min(second, m_Seconds.size() - 1)];
    if (status >= 200 && status < 300) ++counts.ok;
    else if (status >= 500) {
        ++counts.serverErrors;
        m_SlowestServerError = std::max(m_SlowestServerError, micros);
    }
    else ++counts.other;
}

void LatencyTable::Merge(LatencyTable&& other) {
    for (std::size_t i = 0; i < m_Endpoints.size(); ++i) {
        Append(m_Endpoints[i].micros, std::move(other.m_Endpoints[i].micros));
        for (const auto& [status, count] : other.m_Endpoints[i].statuses) m_Endpoints[i].statuses[status] += count;
    }
    // Seconds that one table lacks are left out, so merge tables built with the same length.
    for (std::size_t s = 0; s < m_Seconds.size() && s < other.m_Seconds.size(); ++s) {
        m_Seconds[s].ok += other.m_Seconds[s].ok;
        m_Seconds[s].serverErrors += other.m_Seconds[s].serverErrors;
        m_Seconds[s].other += other.m_Seconds[s].other;
    }
    Append(m_StartLags, std::move(other.m_StartLags));
    m_SlowestServerError = std::max(m_SlowestServerError, other.m_SlowestServerError);
}

std::int64_t LatencyTable::Count(int statusClass) const {
    std::int64_t total = 0;
    // Integer division gives the class: 503 / 100 is 5, and the 0 of a missing answer stays 0.
    for (const auto& per : m_Endpoints)
        for (const auto& [status, count] : per.statuses)
            if (status / 100 == statusClass) total += count;
    return total;
}

void LatencyTable::PrintSummary(std::ostream& out, double seconds) const {
    out << "| endpoint | requests | req/s | p50 ms | p95 ms | p99 ms | max ms | answers by status |\n"
        << "|---|---:|---:|---:|---:|---:|---:|---|\n";
    std::vector<std::int64_t> all;
    std::map<int, std::int64_t> allStatuses;
    // Takes the latencies by value because it sorts them. The run's seconds must not be zero.
    const auto row = [&](const std::string& name, std::vector<std::int64_t> micros,
                         const std::map<int, std::int64_t>& statuses) {
        std::sort(micros.begin(), micros.end());
        out << "| " << name << " | " << micros.size() << " | " << std::fixed << std::setprecision(0)
            << static_cast<double>(micros.size()) / seconds << std::setprecision(2) << " | "
            << Percentile(micros, 0.50) << " | " << Percentile(micros, 0.95) << " | " << Percentile(micros, 0.99)
            << " | " << (micros.empty() ? 0.0 : static_cast<double>(micros.back()) / 1000.0) << " | ";
        for (const auto& [status, count] : statuses) out << (status == 0 ? "no answer" : std::to_string(status)) << ": " << count << " ";
        out << "|\n";
    };
    for (std::size_t i = 0; i < m_Endpoints.size(); ++i) {
        row(EndpointName(static_cast<Endpoint>(i)), m_Endpoints[i].micros, m_Endpoints[i].statuses);
        all.insert(all.end(), m_Endpoints[i].micros.begin(), m_Endpoints[i].micros.end());
        for (const auto& [status, count] : m_Endpoints[i].statuses) allStatuses[status] += count;
    }
    // Percentiles of the endpoints cannot be combined, so the total row is worked out from the
    // pooled samples.
    row("all", std::move(all), allStatuses);
    auto lags = m_StartLags;
    std::sort(lags.begin(), lags.end());
    out << "\nschedule lag of case starts (generator behind its plan): p50 " << Percentile(lags, 0.5) << " ms, p99 "
        << Percentile(lags, 0.99) << " ms, max " << (lags.empty() ? 0.0 : static_cast<double>(lags.back()) / 1000.0)
        << " ms\n";
    if (Count(5) > 0) out << "slowest 5xx answer: " << static_cast<double>(m_SlowestServerError) / 1000.0 << " ms\n";
}

void LatencyTable::PrintTimeline(std::ostream& out) const {
    out << "second ok 5xx other\n";
    for (std::size_t s = 0; s < m_Seconds.size(); ++s)
        out << s << " " << m_Seconds[s].ok << " " << m_Seconds[s].serverErrors << " " << m_Seconds[s].other << "\n";
}

}  // namespace tws::load
