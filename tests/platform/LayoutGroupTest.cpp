// A row of elements laid out by their preferred widths, as the home's tab bar uses it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class LayoutGroupTest : public testing_support::EngineFixture {
protected:
    // A 622 × 100 row of five elements, 100 wide but the third, 197.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* row = GameObject::CreateUI("Row");
        Rect(row)->SetSizeDelta({622, 100});
        for (int i = 0; i < 5; ++i) {
            GameObject* tab = GameObject::CreateUI("Tab", row->transform());
            auto* element = tab->AddComponent<engine::LayoutElement>();
            // The preferred widths add up to 4 × 100 + 197 = 597, which leaves 25 of the row's 622
            // free.
            element->SetPreferredWidth(i == 2 ? 197 : 100);
            elements.push_back(element);
        }
        // Added after the tabs, so the group has to take in children that were there before it.
        group = row->AddComponent<engine::HorizontalLayoutGroup>();
    }
    static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    RectTransform* Tab(int i) const { return Rect(elements[static_cast<size_t>(i)]->gameObject()); }
    // Left edge and width of each tab, in the row's own space.
    std::vector<std::pair<float, float>> Spans() const {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < 5; ++i) {
            if (!Tab(i)->gameObject()->ActiveSelf()) continue;
            float width = Tab(i)->Size().x;
            // The local position is the tab's centre measured from the row's centre. Taking off
            // half the tab's width gives its left edge, and adding 311, half of 622, moves the
            // zero to the row's left end: a first tab centred at -261 gives -261 - 50 + 311 = 0.
            out.emplace_back(Tab(i)->LocalPosition().x - width / 2 + 311, width);
        }
        return out;
    }

    engine::HorizontalLayoutGroup* group = nullptr;
    std::vector<engine::LayoutElement*> elements;
};

using SpanList = std::vector<std::pair<float, float>>;

TEST_F(LayoutGroupTest, LeftoverWidthIsSharedOutAndEveryTabIsAsTallAsTheRow) {
    EXPECT_EQ(Spans(), (SpanList{{0, 100}, {100, 100}, {200, 197}, {397, 100}, {497, 100}}));  // no expansion: the rest stays free
    group->SetChildForceExpandWidth(true);
    // The 25 free units are split evenly, 5 to each tab whatever its width: 105 for the narrow
    // ones and 202 for the wide one, 622 in all.
    EXPECT_EQ(Spans(), (SpanList{{0, 105}, {105, 105}, {210, 202}, {412, 105}, {517, 105}}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tab(i)->Size().y, 100);
}

TEST_F(LayoutGroupTest, APreferredWidthChangeMovesTheNeighboursAtOnce) {
    group->SetChildForceExpandWidth(true);
    // The wide tab changes from the third to the fifth. The sum is 597 again, so the share stays
    // 5, and only the edges after the third tab move. No frame runs before the spans are read, so
    // a setter alone must bring the layout up to date.
    elements[2]->SetPreferredWidth(100);
    elements[4]->SetPreferredWidth(197);
    EXPECT_EQ(Spans(), (SpanList{{0, 105}, {105, 105}, {210, 105}, {315, 105}, {420, 202}}));
}

TEST_F(LayoutGroupTest, HiddenChildrenTakeNoRoomAndSpacingSitsBetweenTheShownOnes) {
    Tab(0)->gameObject()->SetActive(false);
    group->SetSpacing(10);
    // Four tabs are left with three gaps and none before the first: 0 + 100 + 10 = 110, 110 + 197
    // + 10 = 317, 317 + 100 + 10 = 427. A gap kept for the hidden tab would start the row at 10.
    EXPECT_EQ(Spans(), (SpanList{{0, 100}, {110, 197}, {317, 100}, {427, 100}}));
}

}  // namespace
