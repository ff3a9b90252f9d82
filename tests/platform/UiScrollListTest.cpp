/*
 * Drives a list that makes views only for rows near its window, and a slider that clamps its
 * value. The data source gives the list a count, a row height and, per index, a view taken through
 * GetCellView from one of two templates; views of rows that leave go back for reuse, and the
 * fixture notes their indices. A 500-high viewport over 1000 rows of 100 lets each expected offset
 * be worked out by hand. The list is reloaded before its rows or its position are looked at.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/ScrollList.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/UiFixture.h"

using namespace engine;

namespace {

// Adds nothing to the base cell; both templates carry it, so that GetCellView<Row> has a component
// of this type to hand back.
class Row : public ScrollListCell {};

// Rows 0, 2, 4 … come from the "even" template, the others from "odd".
class Rows : public IScrollListDataSource {
public:
    // Tests read the list's height from these two: 1000 rows of 100 make 100000. Changing either
    // moves all the expected positions below.
    int count = 1000;
    float size = 100;
    const Template* even = nullptr;
    const Template* odd = nullptr;
    int GetNumberOfCells(ScrollList&) override { return count; }
    float GetCellViewSize(ScrollList&, int) override { return size; }
    ScrollListCell* GetCellView(ScrollList& list, int dataIndex) override {
        // Index 10 takes the even template and 11 the odd one. Both pointers are dereferenced
        // here, so they must be set before the list asks for its first row.
        Row* row = list.GetCellView<Row>(dataIndex % 2 == 0 ? *even : *odd);
        if (row) row->gameObject()->SetName("Row " + std::to_string(dataIndex));
        return row;
    }
};

class UiScrollListTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // One factory serves both paths, so the rows differ only in the template they came from.
        for (const char* path : {"tests/RowEven", "tests/RowOdd"})
            Resources::RegisterTemplate(path, [](Transform* parent) {
                auto* go = GameObject::CreateUI("Row", parent);
                go->AddComponent<Row>();
                return go;
            });
        source.even = Resources::LoadTemplate("tests/RowEven");
        source.odd = Resources::LoadTemplate("tests/RowOdd");
        canvas = AddCanvas("Canvas", 0);
        auto* view = GameObject::CreateUI("Scroller", canvas->transform());
        viewport = static_cast<RectTransform*>(view->transform());
        viewport->SetSizeDelta({200, 500});
        auto* content = GameObject::CreateUI("Content", view->transform());
        scroller = view->AddComponent<ScrollRect>();
        scroller->SetContent(static_cast<RectTransform*>(content->transform()));
        list = view->AddComponent<ScrollList>();
        // One row's height of margin beyond the window's edges.
        list->SetLookAhead(100);
        list->SetDataSource(&source);
        // The index is read while the callback runs, when the cell still carries the row it is
        // leaving.
        list->CellViewWillRecycle.Add([this](ScrollListCell* cell) { recycled.push_back(cell->DataIndex()); });
    }
    // Keeps the order of the active views and skips empty references, so comparing with Range also
    // checks that the rows are ascending and without gaps.
    std::vector<int> ShownIndices() const {
        std::vector<int> out;
        for (auto& ref : list->ActiveCellViews())
            if (ref) out.push_back(ref->DataIndex());
        return out;
    }
    // Both ends are included: Range(2, 4) is 2, 3, 4.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> v;
        for (int i = first; i <= last; ++i) v.push_back(i);
        return v;
    }
    Rows source;
    Canvas* canvas = nullptr;
    RectTransform* viewport = nullptr;
    ScrollRect* scroller = nullptr;
    ScrollList* list = nullptr;
    std::vector<int> recycled;
};

TEST_F(UiScrollListTest, ThousandRowsMakeViewsOnlyForTheRowsInSightAndTheMargin) {
    list->ReloadData();
    // A 500-high window with 100 of look-ahead below it: rows 0 to 5.
    EXPECT_EQ(ShownIndices(), Range(0, 5));
    // 600 of covered height over 100 a row is 6 views, and none for the other 994 rows.
    EXPECT_EQ(list->CreatedCellViewCount(), 6);
    EXPECT_NEAR(scroller->Content()->Size().y, 100000, 0.01f);

    // Scrolling through the whole list reuses those views.
    for (float y = 0; y <= 99500; y += 37) {
        // Steps of 37 are shorter than a row, so no row is skipped. The last one is 99493; less
        // the margin that is 99393, inside row 993.
        list->SetScrollPosition(y);
        RunFrames(1);
    }
    EXPECT_EQ(ShownIndices(), Range(993, 999));
    // Window and both margins are 700 high and touch at most 8 rows, shared between two templates;
    // 10 leaves a little slack.
    EXPECT_LE(list->CreatedCellViewCount(), 10);
    EXPECT_GT(recycled.size(), 900u);
}

TEST_F(UiScrollListTest, RowsRecycleAsTheyLeaveAndArePlacedAtTheirOffsets) {
    list->SetSpacing(10);
    list->ReloadData();
    list->SetScrollPosition(1100);  // row 10 (top at 1100) is at the window's top
    // Rows now start 110 apart, and the covered stretch is 1000 to 1700. Row 9 ends at 1090 and
    // row 15 starts at 1650, while row 8 ends at 980 and row 16 starts at 1760.
    EXPECT_EQ(ShownIndices(), Range(9, 15));
    // The order in which the views were given back does not matter here.
    std::sort(recycled.begin(), recycled.end());
    EXPECT_EQ(recycled, Range(0, 5));  // the first screenful went back to the pools
    ScrollListCell* row = list->GetCellViewAtDataIndex(10);
    ASSERT_TRUE(row);
    // Its top edge meets the viewport's top edge, in world space.
    Vector3 rowCorners[4], viewCorners[4];
    static_cast<RectTransform*>(row->transform())->GetWorldCorners(rowCorners);
    viewport->GetWorldCorners(viewCorners);
    EXPECT_NEAR(rowCorners[1].y, viewCorners[1].y, 1e-3f);
    EXPECT_EQ(row->CellTemplate(), source.even);
    EXPECT_EQ(list->GetCellViewAtDataIndex(11)->CellTemplate(), source.odd);
    EXPECT_EQ(list->GetCellViewAtDataIndex(30), nullptr);
}

TEST_F(UiScrollListTest, JumpAndAnimatedScrollPutTheRowAtTheTop) {
    list->ReloadData();
    list->JumpToDataIndex(500);
    // No frame runs between the jump and this check, so the jump must take effect at once.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 50000);
    EXPECT_TRUE(list->GetCellViewAtDataIndex(500));

    int done = 0;
    list->ScrollToDataIndex(20, 1.f, [&] { ++done; });
    RunSeconds(0.5f);
    EXPECT_TRUE(list->IsTweening());
    // Half the time must give half the way, 26000.
    EXPECT_NEAR(list->ScrollPosition(), (50000 + 2000) / 2.f, 200);
    // Slightly more than the remaining half second, so that rounding to whole frames cannot leave
    // the scroll unfinished.
    RunSeconds(0.52f);
    EXPECT_FALSE(list->IsTweening());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 2000);
    // Covered is 1900 to 2600; rows 18 and 26 only touch its edges and get no view.
    EXPECT_EQ(ShownIndices(), Range(19, 25));

    // The last rows cannot be brought to the top: the list stops at its end.
    list->JumpToDataIndex(999);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 100000 - 500);
}

TEST_F(UiScrollListTest, DraggingScrollsTheContentAndReleasePastTheTopSpringsBack) {
    list->ReloadData();
    scroller->BeginDragAt({100, 100});
    scroller->DragTo({100, 400});  // up by 300 pixels: the content follows
    RunFrames(1);
    EXPECT_NEAR(list->ScrollPosition(), 300, 0.01f);
    EXPECT_EQ(ShownIndices(), Range(2, 8));
    scroller->EndDrag();
    // Drops any speed left from the release, so the next drag starts from 300.
    scroller->StopMovement();

    scroller->BeginDragAt({100, 400});
    scroller->DragTo({100, 0});  // down by 400: past the top, resisted
    float pulled = list->ScrollPosition();
    // Without resistance 300 less 400 would give -100; the pull must end between that and 0.
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);
    scroller->EndDrag();
    RunSeconds(1.f);
    EXPECT_NEAR(list->ScrollPosition(), 0, 0.5f);
}

TEST_F(UiScrollListTest, AFingerDragThroughTheEventSystemScrollsTheList) {
    Input::Reset();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    viewport->gameObject()->AddComponent<Image>();  // catches presses between rows
    list->ReloadData();
    ScriptedInput input;
    input.Drag({100, 50}, {100, 350}, 10);
    input.Wait(2);
    RunFrames(16);
    // Past 200 the upper margin starts below row 0, which ends at 100, so that row must have lost
    // its view.
    EXPECT_GT(list->ScrollPosition(), 200);
    EXPECT_EQ(list->GetCellViewAtDataIndex(0), nullptr);
    Input::Reset();
}

TEST_F(UiScrollListTest, ATemplateWithoutACellIsRefused) {
    Resources::RegisterTemplate("tests/Plain", [](Transform* parent) { return GameObject::CreateUI("Plain", parent); });
    EXPECT_EQ(list->GetCellView(*Resources::LoadTemplate("tests/Plain")), nullptr);
}

TEST(UiSliderTest, ValueClampsToItsRangeAndDrivesTheFill) {
    Engine::Reset();
    auto* go = GameObject::CreateUI("Slider");
    auto* fill = GameObject::CreateUI("Fill", go->transform());
    auto* slider = go->AddComponent<Slider>();
    slider->SetFillRect(static_cast<RectTransform*>(fill->transform()));
    slider->SetMaxValue(10);
    std::vector<float> heard;
    slider->OnValueChanged.Add([&](float v) { heard.push_back(v); });
    struct Case { float set; float value; };
    // The cases run in order on one slider. Too low a value and a NaN both end at the minimum of
    // 0.
    const Case cases[] = {{4, 4}, {-3, 0}, {25, 10}, {10, 10}, {std::nanf(""), 0}, {7.5f, 7.5f}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.set;
        // The fill's right anchor is the value's share of the range: 7.5 of 10 gives 0.75.
        EXPECT_FLOAT_EQ(static_cast<RectTransform*>(fill->transform())->AnchorMax().x, c.value / 10) << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{4, 0, 10, 0, 7.5f}));  // the repeated 10 is silent

    slider->SetWholeNumbers(true);
    // Switching to whole numbers rounds the value already held, 7.5, without a new SetValue.
    EXPECT_FLOAT_EQ(slider->Value(), 8);
    slider->SetMaxValue(5);  // a smaller range pulls the value in
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    slider->SetMinValue(9);  // a minimum past the maximum moves it along
    EXPECT_FLOAT_EQ(slider->MaxValue(), 9);
    EXPECT_FLOAT_EQ(slider->Value(), 9);
    Engine::Reset();
}

}  // namespace
