/*
 * Lays rows out as two parallel arrays, heights and top offsets, and keeps cells for the rows that
 * meet the viewport widened by the look-ahead. ReloadData builds the arrays, sizes the content and
 * ends in SetScrollPosition, which moves the content and calls UpdateVisible to recycle and fetch
 * cells through the source. Drags move the content from ScrollRect instead, so LateUpdate compares
 * position and viewport with those last shown. Heights, spacing and padding are read in
 * ReloadData, so changing them has no effect until it runs again.
 */
#include "platform/ScrollList.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/ScrollRect.h"
#include "platform/Time.h"

namespace engine {

ScrollRect* ScrollList::Scroller() const { return GetComponent<ScrollRect>(); }

RectTransform* ScrollList::Content() const {
    ScrollRect* s = Scroller();
    return s ? s->Content() : nullptr;
}

float ScrollList::ViewportHeight() const {
    ScrollRect* s = Scroller();
    RectTransform* view = s ? s->Viewport() : nullptr;
    return view ? view->GetRect().height : 0.f;
}

float ScrollList::ScrollPosition() const {
    RectTransform* content = Content();
    return content ? content->AnchoredPosition().y : 0.f;
}

float ScrollList::ScrollSize() const {
    RectTransform* content = Content();
    return content ? std::max(0.f, content->SizeDelta().y - ViewportHeight()) : 0.f;
}

float ScrollList::PositionOfIndex(int dataIndex) const {
    if (tops_.empty()) return 0;
    dataIndex = std::clamp(dataIndex, 0, NumberOfCells() - 1);
    // The last rows cannot reach the viewport's top: with a scroll size of 500, a row whose top is
    // at 560 gives 500.
    return std::clamp(tops_[static_cast<size_t>(dataIndex)], 0.f, ScrollSize());
}

void ScrollList::SetScrollPosition(float position) {
    RectTransform* content = Content();
    if (!content) return;
    position = std::clamp(position, 0.f, ScrollSize());
    content->SetAnchoredPosition({content->AnchoredPosition().x, position});
    UpdateVisible();
}

ScrollListCell* ScrollList::GetCellView(const Template& cellTemplate) {
    // Pools are keyed by the template's address, so a template must stay at one address while its
    // cells are in use.
    auto pool = std::find_if(pools_.begin(), pools_.end(), [&](const Pool& p) { return p.cellTemplate == &cellTemplate; });
    if (pool == pools_.end()) pool = pools_.insert(pools_.end(), Pool{&cellTemplate, {}});
    while (!pool->hidden.empty()) {
        ScrollListCell* cell = pool->hidden.back().Get();
        pool->hidden.pop_back();
        if (!cell) continue;  // destroyed while pooled
        cell->gameObject()->SetActive(true);
        return cell;
    }
    RectTransform* content = Content();
    GameObject* go = Instantiate(cellTemplate, content);
    if (!go) return nullptr;
    auto* cell = go->GetComponent<ScrollListCell>();
    if (!cell) {
        Log::Error("ScrollList - template " + cellTemplate.Path() + " has no ScrollListCell on its root");
        Destroy(go);
        return nullptr;
    }
    cell->template_ = &cellTemplate;
    ++createdCount_;
    return cell;
}

void ScrollList::Recycle(ScrollListCell* cell) {
    if (!cell) return;
    // Raised before the index is cleared and the object hidden, so listeners can still tell which
    // row the cell showed.
    CellViewWillRecycle(cell);
    cell->dataIndex_ = -1;
    cell->gameObject()->SetActive(false);
    auto pool = std::find_if(pools_.begin(), pools_.end(), [&](const Pool& p) { return p.cellTemplate == cell->template_; });
    if (pool != pools_.end()) pool->hidden.push_back(cell);
}

void ScrollList::RecycleAll() {
    for (auto& ref : active_) Recycle(ref.Get());
    active_.clear();
    firstActive_ = 0;
}

void ScrollList::Place(ScrollListCell& cell, int dataIndex) const {
    cell.dataIndex_ = dataIndex;
    auto* rt = dynamic_cast<RectTransform*>(cell.transform());
    RectTransform* content = Content();
    if (!rt || !content) return;
    if (rt->Parent() != content) rt->SetParent(content, false);
    // Anchored to both top corners with no extra width, the row is as wide as the content. With
    // the pivot on its top edge, its offset is the negated top, as y grows upwards.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, sizes_[static_cast<size_t>(dataIndex)]});
    rt->SetAnchoredPosition({0, -tops_[static_cast<size_t>(dataIndex)]});
}

void ScrollList::ReloadData(float scrollPositionFactor) {
    RecycleAll();
    tweening_ = false;
    int n = source_ ? std::max(0, source_->GetNumberOfCells(*this)) : 0;
    sizes_.resize(static_cast<size_t>(n));
    tops_.resize(static_cast<size_t>(n));
    // Spacing goes between rows, not after the last. With top padding 10, spacing 5 and rows of 40
    // and 60, the tops are 10 and 55 and y ends at 115, before the bottom padding.
    float y = paddingTop_;
    for (int i = 0; i < n; ++i) {
        sizes_[static_cast<size_t>(i)] = std::max(0.f, source_->GetCellViewSize(*this, i));
        tops_[static_cast<size_t>(i)] = y;
        y += sizes_[static_cast<size_t>(i)] + (i + 1 < n ? spacing_ : 0.f);
    }
    active_.reserve(16);
    RectTransform* content = Content();
    if (!content) {
        Log::Error("ScrollList - needs a ScrollRect with content on " + Name());
        return;
    }
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, y + paddingBottom_});
    if (ScrollRect* s = Scroller()) s->StopMovement();
    SetScrollPosition(Mathf::Clamp01(scrollPositionFactor) * ScrollSize());
}

void ScrollList::RefreshActiveCellViews() {
    // RecycleAll resets firstActive_, so the range is saved first. A row without a view still
    // takes a null slot, because GetCellViewAtDataIndex finds cells by their distance from
    // firstActive_.
    int first = firstActive_;
    int count = static_cast<int>(active_.size());
    RecycleAll();
    firstActive_ = first;
    for (int i = first; i < first + count; ++i) {
        ScrollListCell* cell = source_ ? source_->GetCellView(*this, i) : nullptr;
        if (cell) Place(*cell, i);
        active_.push_back(cell);
    }
}

void ScrollList::UpdateVisible() {
    float position = ScrollPosition(), view = ViewportHeight();
    shownPosition_ = position;
    shownViewport_ = view;
    // Both searches need tops_ in ascending order. With rows of 50, no spacing or padding,
    // position 300, viewport 200 and look-ahead 100, lo is 200 and hi 600: first is row 4 (top
    // 200) and last is row 11 (top 550).
    float lo = position - lookAhead_, hi = position + view + lookAhead_;
    int n = NumberOfCells();
    // First row whose bottom is below lo, last row whose top is above hi.
    int first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.end(), lo) - tops_.begin()) - 1;
    first = std::max(first, 0);
    // lo may fall in the gap after a row: with rows of 50 and spacing 10, lo 55 finds row 0, which
    // ends at 50, so first becomes 1.
    if (first < n && tops_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] <= lo) ++first;
    int last = static_cast<int>(std::lower_bound(tops_.begin(), tops_.end(), hi) - tops_.begin()) - 1;
    last = std::min(last, n - 1);

    // Trimming comes before filling so that rows coming in can take the cells it puts into the
    // pools. After a far jump all cells go and the range restarts at first.
    while (!active_.empty() && firstActive_ < first) {
        Recycle(active_.front().Get());
        active_.erase(active_.begin());
        ++firstActive_;
    }
    while (!active_.empty() && firstActive_ + static_cast<int>(active_.size()) - 1 > last) {
        Recycle(active_.back().Get());
        active_.pop_back();
    }
    if (active_.empty()) firstActive_ = first;
    if (!source_ || first > last) return;
    for (int i = std::min(firstActive_ - 1, last); i >= first; --i) {
        ScrollListCell* cell = source_->GetCellView(*this, i);
        if (cell) Place(*cell, i);
        active_.insert(active_.begin(), cell);
        firstActive_ = i;
    }
    for (int i = std::max(firstActive_ + static_cast<int>(active_.size()), first); i <= last; ++i) {
        ScrollListCell* cell = source_->GetCellView(*this, i);
        if (cell) Place(*cell, i);
        active_.push_back(cell);
    }
}

ScrollListCell* ScrollList::GetCellViewAtDataIndex(int dataIndex) const {
    int k = dataIndex - firstActive_;
    if (k < 0 || k >= static_cast<int>(active_.size())) return nullptr;
    return active_[static_cast<size_t>(k)].Get();
}

void ScrollList::JumpToDataIndex(int dataIndex) {
    tweening_ = false;
    if (ScrollRect* s = Scroller()) s->StopMovement();
    SetScrollPosition(PositionOfIndex(dataIndex));
}

void ScrollList::ScrollToDataIndex(int dataIndex, float duration, std::function<void()> onComplete) {
    // A zero duration must not reach AdvanceTween, which divides by it.
    if (duration <= 0) {
        JumpToDataIndex(dataIndex);
        if (onComplete) onComplete();
        return;
    }
    tweening_ = true;
    tweenFrom_ = ScrollPosition();
    tweenTo_ = PositionOfIndex(dataIndex);
    tweenTime_ = 0;
    tweenDuration_ = duration;
    tweenDone_ = std::move(onComplete);
}

void ScrollList::AdvanceTween() {
    if (!tweening_) return;
    // Velocity is cleared on each tween step so that inertia does not pull against it.
    if (ScrollRect* s = Scroller()) s->StopMovement();
    tweenTime_ += Time::UnscaledDeltaTime();
    float t = std::min(1.f, tweenTime_ / tweenDuration_);
    SetScrollPosition(Mathf::Lerp(tweenFrom_, tweenTo_, t));
    if (t < 1) return;
    tweening_ = false;
    // Moved out and cleared before the call, because the callback may start another scroll and
    // store its own callback in tweenDone_.
    auto done = std::move(tweenDone_);
    tweenDone_ = nullptr;
    if (done) done();
}

void ScrollList::LateUpdate() {
    AdvanceTween();
    if (ScrollPosition() != shownPosition_ || ViewportHeight() != shownViewport_) UpdateVisible();
}

}  // namespace engine
