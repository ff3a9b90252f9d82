#pragma once
// The ranks of one board in memory for the embedded store: an order-statistic tree, so
// a rank and a page are O(log n) however large the board. Order: higher value first,
// then earlier reach time, then the higher player id (the order Redis gives).
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tws {

class BoardIndex {
public:
    struct Entry {
        std::int64_t value = 0;
        std::int64_t reachedMicros = 0;
        std::uint64_t playerId = 0;  // the public id's 16 hex digits as a number
    };
    struct Ranked {
        std::int64_t playerKey;  // the store's row id
        std::int64_t value;
    };

    // Replaces the player's entry.
    void Set(std::int64_t playerKey, const Entry& entry);
    std::optional<std::int64_t> RankOf(std::int64_t playerKey) const;
    std::vector<Ranked> Range(std::int64_t start, int max) const;

private:
    struct Before {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.value != b.value) return a.value > b.value;
            if (a.reachedMicros != b.reachedMicros) return a.reachedMicros < b.reachedMicros;
            return a.playerId > b.playerId;
        }
    };
    using Tree = __gnu_pbds::tree<Entry, std::int64_t, Before, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

    Tree m_Tree;
    std::unordered_map<std::int64_t, Entry> m_ByPlayer;
};

}  // namespace tws
