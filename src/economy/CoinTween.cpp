#include "economy/CoinTween.h"

#include <memory>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"

const std::vector<engine::Vector3>& CoinTween::PositionList() {
    if (!hasPositions_) {
        hasPositions_ = true;
        m_PositionList.reserve(m_Path.size());
        // One position per waypoint, so event indices match; a missing one repeats the last.
        for (const auto& waypoint : m_Path)
            m_PositionList.push_back(waypoint ? waypoint->Position()
                                              : (m_PositionList.empty() ? engine::Vector3::Zero() : m_PositionList.back()));
    }
    return m_PositionList;
}

void CoinTween::TweenCoin(engine::RectTransform* target, float delay, Action complete) {
    StartCoroutine(IETweenCoin(target, delay, std::move(complete)));
}

engine::Sequence CoinTween::IETweenCoin(engine::Ref<engine::RectTransform> target, float delay, Action complete) {
    if (delay > 0) co_await engine::WaitForSecondsRealtime(delay);
    engine::RectTransform* t = target.Get();
    const std::vector<engine::Vector3>& path = PositionList();
    if (!t || path.empty()) {
        GActionExtension::Execute(complete);
        co_return;
    }
    engine::Tweens::Kill(t);
    t->SetPosition(path.front());
    t->gameObject()->SetActive(true);
    // Shared with the tween, which outlives this sequence when the host goes away mid-flight.
    auto arrived = std::make_shared<bool>(false);
    engine::Tween move = engine::DOPath(t, path, m_Duration, kPathResolution)
                             .OnWaypointChange([this](int i) { Announce(i); })
                             .OnComplete([arrived] { *arrived = true; });
    co_await move;
    // A flight cut short because the object was sent on a newer one still counts as
    // done; the object is the newer flight's now, so it stays shown.
    if (engine::RectTransform* still = target.Get(); still && *arrived) still->gameObject()->SetActive(false);
    GActionExtension::Execute(complete);
}

void CoinTween::Announce(int waypoint) {
    if (waypoint < 0 || static_cast<size_t>(waypoint) >= m_Path.size()) return;
    engine::RectTransform* rect = m_Path[static_cast<size_t>(waypoint)].Get();
    if (!rect) return;
    const std::string& name = rect->gameObject()->Name();
    size_t start = name.find('-');
    while (start != std::string::npos) {
        size_t end = name.find('-', start + 1);
        OnEvent(name.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1), rect);
        start = end;
    }
}
