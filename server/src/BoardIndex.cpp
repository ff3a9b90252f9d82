/*
 * Keeps two structures in step, a map from player key to current entry and a tree sorted by entry,
 * so a rank lookup goes from key to entry to position.
 */
#include "BoardIndex.h"

namespace tws {

void BoardIndex::Set(std::int64_t playerKey, const Entry& entry) {
    auto [it, added] = m_ByPlayer.try_emplace(playerKey, entry);
    if (!added) {
        // The tree finds nodes by entry, so the old one must go before the map overwrites it.
        m_Tree.erase(it->second);
        it->second = entry;
    }
    m_Tree.insert({entry, playerKey});
}

std::optional<std::int64_t> BoardIndex::RankOf(std::int64_t playerKey) const {
    const auto it = m_ByPlayer.find(playerKey);
    if (it == m_ByPlayer.end()) return std::nullopt;
    return static_cast<std::int64_t>(m_Tree.order_of_key(it->second));
}

std::vector<BoardIndex::Ranked> BoardIndex::Range(std::int64_t start, int max) const {
    std::vector<Ranked> ranked;
    if (start >= static_cast<std::int64_t>(m_Tree.size())) return ranked;
    for (auto it = m_Tree.find_by_order(static_cast<std::size_t>(start)); it != m_Tree.end() && static_cast<int>(ranked.size()) < max; ++it)
        ranked.push_back({it->second, it->first.value});
    return ranked;
}

}  // namespace tws
