#pragma once
// The shop ("Shop"): a scrolling list of cells selling what the store has (free coins,
// the novice bundle, remove ads, the piggy bank, the coin packs and the other bundles).
// One screen serves two ways: as the first page of the home, which makes itself its
// parent (the page's background, and the list kept clear of the tab bar), and as a popup
// over any screen (a top bar with the coin counter and a close button, the list down to
// the bottom). While it is active the banner advertisement is held back and IsShow is
// set, so nobody opens a second shop.
//
// Cells that hide themselves (a bundle used up, ads removed) leave no gap: the list
// closes up whenever the cells shown change.
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "ui/GState.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine
class ShopPackageBase;

class Shop : public GState {
public:
    // True while a shop is active.
    static bool IsShow;

    engine::Ref<engine::CanvasGroup> Header;
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Ref<engine::GameObject> m_Background;
    engine::Ref<engine::GameObject> m_Top;
    engine::Ref<engine::RectTransform> m_ScrollViewRTf;
    std::vector<engine::Ref<ShopPackageBase>> m_ShopPackageList;

    void SetParentState(GState* state) override;
    void Active() override;
    void Deactive() override;
    void Back() override;
    void LateUpdate() override;

    // The scene "Shop".
    static void RegisterScene();

protected:
    void InitializeView() override;
    void ResetView() override;

private:
    engine::Sequence IEEnter();
    // The header and the content at rest: no fade, full size.
    void ResetLook();
    // The rows of the list shown, one bit each.
    uint64_t ShownRows() const;
    // Stacks the shown rows from the top and fits the list to them.
    void Restack();

    bool m_BannerShowFlag = false;
    uint64_t m_ShownRows = 0;
    engine::Ref<engine::RectTransform> m_List;
};
