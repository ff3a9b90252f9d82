#pragma once
// ScrollList: a vertical list of any length that keeps views only for the rows in sight
// (plus a look-ahead margin). A data source tells it how many rows there are, how tall
// each is, and hands it a view for a row, taken from the list's pool of a row template;
// rows that scroll out of sight are recycled into their template's pool (after the
// CellViewWillRecycle event) and reused for rows coming into sight. It sits beside a
// ScrollRect, whose content it sizes and moves. Scrolling to an index can jump or
// animate (linearly, in real time).
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace engine {

class RectTransform;
class ScrollList;
class ScrollRect;
class Template;

// The component on the root of a row template.
class ScrollListCell : public Behaviour {
public:
    int DataIndex() const { return dataIndex_; }
    const Template* CellTemplate() const { return template_; }

private:
    friend class ScrollList;
    int dataIndex_ = -1;
    const Template* template_ = nullptr;
};

class IScrollListDataSource {
public:
    virtual ~IScrollListDataSource() = default;
    virtual int GetNumberOfCells(ScrollList& list) = 0;
    virtual float GetCellViewSize(ScrollList& list, int dataIndex) = 0;
    // Usually list.GetCellView(template), then filled for dataIndex.
    virtual ScrollListCell* GetCellView(ScrollList& list, int dataIndex) = 0;
};

class ScrollList : public Behaviour {
public:
    IScrollListDataSource* DataSource() const { return source_; }
    void SetDataSource(IScrollListDataSource* source) { source_ = source; }

    // A view of the template from its pool (hidden ones first), else a new copy.
    // Null, logged, when the template's root has no ScrollListCell.
    ScrollListCell* GetCellView(const Template& cellTemplate);
    template <class T> T* GetCellView(const Template& cellTemplate) {
        return dynamic_cast<T*>(GetCellView(cellTemplate));
    }

    // Forgets every row view and asks the source again; scrollPositionFactor places the
    // list (0 = top, 1 = bottom).
    void ReloadData(float scrollPositionFactor = 0);
    // Asks the source for the views in sight again without changing the row sizes.
    void RefreshActiveCellViews();

    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    // Distance of the viewport's top from the content's top, in list units.
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    // The largest scroll position.
    float ScrollSize() const;
    // The scroll position that puts the row's top at the viewport's top (clamped).
    float PositionOfIndex(int dataIndex) const;

    void JumpToDataIndex(int dataIndex);
    void ScrollToDataIndex(int dataIndex, float duration, std::function<void()> onComplete = {});
    bool IsTweening() const { return tweening_; }

    // The view showing a row, or null when the row is out of sight.
    ScrollListCell* GetCellViewAtDataIndex(int dataIndex) const;
    const std::vector<Ref<ScrollListCell>>& ActiveCellViews() const { return active_; }
    // Every view the list owns, shown or pooled.
    int CreatedCellViewCount() const { return createdCount_; }

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    float PaddingTop() const { return paddingTop_; }
    float PaddingBottom() const { return paddingBottom_; }
    void SetPadding(float top, float bottom) { paddingTop_ = top; paddingBottom_ = bottom; }
    // Extra distance above and below the viewport whose rows also get views.
    float LookAhead() const { return lookAhead_; }
    void SetLookAhead(float distance) { lookAhead_ = distance > 0 ? distance : 0; }

    Event<ScrollListCell*> CellViewWillRecycle;

    void LateUpdate() override;

private:
    struct Pool {
        const Template* cellTemplate;
        std::vector<Ref<ScrollListCell>> hidden;
    };
    ScrollRect* Scroller() const;
    RectTransform* Content() const;
    float ViewportHeight() const;
    void Recycle(ScrollListCell* cell);
    void RecycleAll();
    void UpdateVisible();
    void Place(ScrollListCell& cell, int dataIndex) const;
    void AdvanceTween();

    IScrollListDataSource* source_ = nullptr;
    std::vector<float> sizes_;
    std::vector<float> tops_;  // offset of each row's top from the content's top
    std::vector<Ref<ScrollListCell>> active_;  // by data index, one contiguous range
    std::vector<Pool> pools_;
    int firstActive_ = 0;
    int createdCount_ = 0;
    float spacing_ = 0, paddingTop_ = 0, paddingBottom_ = 0, lookAhead_ = 100;
    float shownPosition_ = -1, shownViewport_ = -1;

    bool tweening_ = false;
    float tweenFrom_ = 0, tweenTo_ = 0, tweenTime_ = 0, tweenDuration_ = 0;
    std::function<void()> tweenDone_;
};

}  // namespace engine
