#pragma once
// The pack page, one of the home screen's pages: the pack catalogue as a scroll list, one
// row per pack and a last row "Coming Soon". Tapping an open pack plays its next level;
// tapping a locked one offers it for coins ("BuyPackage"). Each entry first hands out the
// reward of a finished pack ("PackageReward" and its coins), then announces a newly opened
// pack ("PackageUnlock"), then scrolls to the first playable pack and highlights it. The
// page is cached: its rows, highlight and announcement marks live for the whole process,
// and the static flags steer its next entries.
#include <cstdint>
#include <functional>

#include "platform/Object.h"
#include "platform/ScrollList.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PackageData.h"
#include "ui/GState.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace puzzle {

class Package : public GStateData<PackageData>, public engine::IScrollListDataSource {
public:
    // The rows are refreshed at the next entry; the game screen sets it after every clear.
    static inline bool IsDirty = true;
    // The first showing in the process jumps straight to the first playable pack.
    static inline bool IsFirstScroll = true;
    // The next entry scrolls to the first playable pack and highlights it.
    static inline bool ScrollToPlayablePack = true;

    // Spends the home screen's one automatic popup of this entry (nothing without a home).
    void SetShowEnter(bool value);

    std::vector<PackageCellData>& PackageDataList() const { return PackageCatalogue::Shared().m_PackageDataList; }

    engine::Ref<engine::ScrollList> m_Scroller;
    const engine::Template* m_PackageCellViewPrefab = nullptr;
    const engine::Template* m_ComingSoonCellViewPrefab = nullptr;
    engine::Ref<engine::Transform> m_FlyCoinFrom;
    int32_t m_HighlightIndex = -1;
    bool m_ScrollerDataLoaded = false;

    void Active() override;
    void Enter() override;

    // Plays the pack's next level; a finished pack whose reward waits gets its reward.
    void OnClickItemNormal(int index);
    void OnClickItemLockByStar(int index);
    void SetHighlightIndex(int index, bool animated);
    void InitializeScroller();
    void LoadScrollerData();
    void PrepareFirstScroll();

    int GetNumberOfCells(engine::ScrollList& list) override;
    float GetCellViewSize(engine::ScrollList& list, int dataIndex) override;
    engine::ScrollListCell* GetCellView(engine::ScrollList& list, int dataIndex) override;
    void OnScrollCellViewWillRecycle(engine::ScrollListCell* row);

    // The scene "Package" and the row templates.
    static void RegisterScene();

protected:
    void InitializeView() override;
    void DeInitializeView() override;

private:
    engine::Sequence IEEnter();
    engine::Sequence IERewardCheck();
    engine::Sequence IEReward(int index);
    engine::Sequence IERewardOnTap(int index);
    engine::Sequence IEClaimReward(int index);
    engine::Sequence IEUnlockCheck();
    engine::Sequence IEScrollToPlayablePack();
    engine::Sequence IEScroll(int index);
    engine::Sequence IEMoveBar(int index, float to);
    // Takes the pack's reward and flies its coins; done runs once they have landed.
    void ReceiveReward(int index, int32_t multiplier, Action done);
    void StartPack(int index);
    void OnBuySuccess(int index);
    PackageCellData* At(int index) const { return PackageCatalogue::Shared().At(index); }

    std::function<void(int)> m_OnClickNormal;
    std::function<void(int)> m_OnClickLockByStar;
    engine::SequenceHandle m_EnterSequence;
};

}  // namespace puzzle
