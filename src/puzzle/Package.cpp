/*
 * Builds the pack page and runs what happens on it. On entry, Enter refreshes outdated rows and
 * starts IEEnter, which waits for the screen change and then runs the reward, unlock and scroll
 * steps one after another. Those steps pass decisions on through ScrollToPlayablePack, and wait
 * for popups by polling a value that the popup's callback sets. Rows are addressed by catalogue
 * index throughout: the lasting state sits in the shared PackageCellData entries, while
 * GetCellView and the recycle callback attach and detach the views as the list scrolls.
 */
#include "puzzle/Package.h"

#include <memory>
#include <optional>

#include "economy/GCurrencyEffect.h"
#include "framework/GTrackingManager.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "puzzle/GameData.h"
#include "puzzle/PackageCellView.h"
#include "puzzle/PackagePopupData.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GLayoutKit.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"
#include "ui/IHomeShowEnter.h"

namespace puzzle {

namespace {

using L = GLayoutKit;

// The page leaves the home's header above and its footer below the list free.
constexpr float kTopSpace = 96;
constexpr float kBottomSpace = 112;
constexpr float kListWidth = 500;
constexpr float kListLookAhead = 128;
const engine::Vector2 kTitleSize{300, 60};
constexpr float kTitleY = -kTopSpace / 2;
constexpr int kTitleFontSize = 34;
constexpr const char* kTitle = "Packages";
const engine::Color kTitleColor = engine::Color::Hex(0x6b4634);
// Searched from the page's own transform, so the last part must stay the name of the node
// BuildScene creates.
constexpr const char* kFlyCoinFromName = "Content/FlyCoinFrom";

// Holds a block of the page, or of all input, for as long as it lives, so that a sequence
// that ends early (the page hidden under it) gives back what it holds.
class PageBlock {
public:
    // The state must not be null here; on release the reference is tested again, as the page may
    // be gone by then.
    explicit PageBlock(GState* state) : state_(state) { state->Block(); }
    ~PageBlock() {
        if (state_) state_->UnBlock();
    }
    // A copy would unblock a second time for a single block.
    PageBlock(const PageBlock&) = delete;
    PageBlock& operator=(const PageBlock&) = delete;

private:
    engine::Ref<GState> state_;
};

// Instances overlap: IEReward holds one while IEScroll takes another, so each Block must be
// matched by exactly one UnBlock.
class InputBlock {
public:
    InputBlock() { GInputBlocker::Block(); }
    ~InputBlock() { GInputBlocker::UnBlock(); }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
};

// Null without a flow, without a home scene, or when that scene does not offer the interface.
IHomeShowEnter* Home() {
    GFlow* flow = GFlow::Instance();
    return flow ? dynamic_cast<IHomeShowEnter*>(flow->GetScene(GameDefine::SCENE_NAME_HOME)) : nullptr;
}

bool FlowTransitioning() {
    GFlow* flow = GFlow::Instance();
    return flow && flow->IsTransitioning();
}

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = L::ScreenRoot(GameDefine::SCENE_NAME_PACKAGE, content);
    engine::Transform* page = content->transform();
    L::Picture(L::Fill("Backdrop", page), "UI/background");

    engine::GameObject* title = L::Node("Title", page, kTitleSize, {0, kTitleY});
    L::Rect(title)->SetAnchors({0.5f, 1}, {0.5f, 1});
    L::Label(title, kTitle, kTitleFontSize, kTitleColor);

    // The list stretches with the page's height, so its size is a difference: -(96 + 112) = -208.
    // Moving the centre up by (112 - 96) / 2 = 8 then leaves 96 free above and 112 below.
    engine::GameObject* view = L::Node("Scroller", page, {kListWidth, -(kTopSpace + kBottomSpace)}, {0, (kBottomSpace - kTopSpace) / 2});
    L::Rect(view)->SetAnchors({0.5f, 0}, {0.5f, 1});
    // An invisible surface, so that a drag between rows still scrolls.
    auto* surface = view->AddComponent<engine::Image>();
    surface->SetColor(engine::Color::White().WithAlpha(0));
    view->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    engine::GameObject* list = engine::GameObject::CreateUI("Content", view->transform());
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(L::Rect(list));
    view->AddComponent<engine::ScrollList>()->SetLookAhead(kListLookAhead);

    engine::GameObject::CreateUI("FlyCoinFrom", page);
    // Added last, when the children InitializeView searches for exist.
    root->AddComponent<Package>();
}

}  // namespace

void Package::SetShowEnter(bool value) {
    if (IHomeShowEnter* home = Home()) home->SetShowEnter(value);
}

void Package::InitializeView() {
    PackageCatalogue::Shared().LogDataList();
    m_Scroller = GetComponentInChildren<engine::ScrollList>(true);
    m_FlyCoinFrom = transform()->Find(kFlyCoinFromName);
    m_PackageCellViewPrefab = engine::Resources::LoadTemplate(PackageCellView::kTemplatePath);
    m_ComingSoonCellViewPrefab = engine::Resources::LoadTemplate(PackageCellView::kComingSoonTemplatePath);
    InitializeScroller();
}

// The entries belong to the shared catalogue and not to the page, so they must let go of their
// animations and views when the page goes.
void Package::DeInitializeView() {
    for (PackageCellData& entry : PackageDataList()) {
        entry.StopAnimations();
        entry.RemoveView();
    }
}

// The handlers are kept as members because GetCellView hands them to every row it fills.
void Package::InitializeScroller() {
    m_OnClickNormal = [this](int index) { OnClickItemNormal(index); };
    m_OnClickLockByStar = [this](int index) { OnClickItemLockByStar(index); };
    if (!m_Scroller) return;
    m_Scroller->SetDataSource(this);
    m_Scroller->CellViewWillRecycle.Add([this](engine::ScrollListCell* row) { OnScrollCellViewWillRecycle(row); });
}

void Package::Active() {
    GStateData<PackageData>::Active();
    LoadScrollerData();
    PrepareFirstScroll();
}

// The list is filled once per page; later entries update the rows through IsDirty. Without a
// scroller the flag stays false, so the next Active tries again.
void Package::LoadScrollerData() {
    if (m_ScrollerDataLoaded || !m_Scroller) return;
    m_ScrollerDataLoaded = true;
    m_Scroller->ReloadData(0);
}

// Must follow LoadScrollerData, since the jump needs filled rows. When a reward or unlock is due
// the jump is left out, because the entry sequence scrolls by itself; the first-showing flag is
// used up even so.
void Package::PrepareFirstScroll() {
    if (!IsFirstScroll) return;
    IsFirstScroll = false;
    const PackageCatalogue& catalogue = PackageCatalogue::Shared();
    int index;
    if (catalogue.WillShowRewardPackage() || catalogue.WillShowUnlockPackage() || !catalogue.FindFirstPlayableItem(index))
        return;
    if (m_Scroller) m_Scroller->JumpToDataIndex(index);
}

void Package::Enter() {
    GStateData<PackageData>::Enter();
    if (IsDirty) {
        for (PackageCellData& entry : PackageDataList()) entry.Refresh();
        IsDirty = false;
    }
    // Comes after the refresh, so that the refresh cannot overwrite what is prepared here for
    // IERewardCheck to animate.
    if (Data())
        if (PackageCellData* entry = At(Data()->PackageIndex)) entry->PrepareCompleteAnimation();
    // An earlier run is stopped first, so two entry sequences never compete for the list and the
    // popups.
    m_EnterSequence.Stop();
    m_EnterSequence = StartCoroutine(IEEnter());
}

// The order matters: a paid reward requests the final scroll, and an accepted unlock cancels it
// because it has already scrolled to its own pack.
engine::Sequence Package::IEEnter() {
    PageBlock block(this);
    co_await engine::WaitWhile(FlowTransitioning);
    co_await IERewardCheck();
    co_await IEUnlockCheck();
    co_await IEScrollToPlayablePack();
}

// A waiting reward takes precedence. Otherwise, if the page was opened with a valid pack index,
// that pack's bar moves one step, for example from 3 to 4.
engine::Sequence Package::IERewardCheck() {
    int index;
    if (PackageCatalogue::Shared().FindRewardCellItem(index)) {
        co_await IEReward(index);
        co_return;
    }
    if (!Data() || !At(Data()->PackageIndex)) co_return;
    index = Data()->PackageIndex;
    InputBlock input;
    // A row outside the visible part may have no view, so it is scrolled in before its bar moves.
    if (!At(index)->m_HasView) co_await IEScroll(index);
    co_await IEMoveBar(index, At(index)->SliderValueOfKind() + 1);
    At(index)->Refresh();
}

engine::Sequence Package::IEReward(int index) {
    SetShowEnter(false);
    // Makes IEScrollToPlayablePack run afterwards, whichever path led here.
    ScrollToPlayablePack = true;
    {
        // Held only in this inner scope: input has to be free again before the popup opens, or its
        // buttons could not be tapped.
        InputBlock input;
        if (!At(index)->m_HasView) co_await IEScroll(index);
        co_await IEMoveBar(index, static_cast<float>(At(index)->SliderMaxValueOfKind()));
    }
    co_await IEClaimReward(index);
    At(index)->Refresh();
    co_await engine::WaitForSecondsRealtime(GameDefine::PACKAGE_AFTER_REWARD_WAIT);
}

// Started by a tap, outside IEEnter, so it blocks the page itself and adds the scroll that IEEnter
// would otherwise run.
engine::Sequence Package::IERewardOnTap(int index) {
    PageBlock block(this);
    co_await IEReward(index);
    co_await IEScrollToPlayablePack();
}

// Opens the reward popup and waits until its answer has been paid out.
engine::Sequence Package::IEClaimReward(int index) {
    // Shared by the popup's callback and the coin effect's completion, either of which may outlive
    // this coroutine.
    auto paid = std::make_shared<bool>(false);
    engine::Ref<Package> self(this);
    // If the page is gone when the answer comes, the flag is set without a payout, so that the
    // wait can still end.
    auto callback = [self, index, paid](int32_t multiplier) {
        Action done = [paid] { *paid = true; };
        if (self) self->ReceiveReward(index, multiplier, std::move(done));
        else done();
    };
    GScenePopup::Show(GameDefine::SCENE_NAME_PACKAGE_REWARD, PackageRewardData{index, callback});
    // The wait holds a plain pointer: the frame keeps the flag alive, and a wait that
    // owns a copy of it is destroyed twice by this compiler.
    const bool* flag = paid.get();
    co_await engine::WaitUntil([flag] { return *flag; });
}

// Every path either calls done or passes it to Spawn; a path that dropped it would leave
// IEClaimReward waiting for ever.
void Package::ReceiveReward(int index, int32_t multiplier, Action done) {
    PackageCellData* entry = At(index);
    GCurrencyEffect* effect = GCurrencyEffect::Instance();
    if (!effect) engine::Log::Error("Package - ReceiveReward\n\tstatus:no_currency_effect");
    // Without the effect the reward stays waiting for a later entry.
    if (!entry || !effect || !entry->m_PackageDefinition->ReceiveReward()) {
        // Nothing is paid, but the waiting sequence must go on.
        done();
        return;
    }
    effect->Spawn(GameDefine::CURRENCY_NAME_COIN, GameDefine::PACKAGE_CLEAR_COIN * multiplier, m_FlyCoinFrom.Get(), "", "",
                  HapticType::LightImpact, false, std::move(done));
}

// The search runs before the loop marks the open star packs. It yields a single index, so when
// several packs have opened, one popup at most is shown in this entry.
engine::Sequence Package::IEUnlockCheck() {
    int index;
    bool found = PackageCatalogue::Shared().FindUnlockCellItem(index);
    for (PackageCellData& entry : PackageDataList())
        if (entry.m_Type == TypeOfPackage::Star && entry.m_State != TypeOfState::Lock) entry.m_IsStartUnlock = true;
    if (!found) co_return;
    SetShowEnter(false);
    // Three states: empty while the popup is open, then false or true for the answer.
    auto play = std::make_shared<std::optional<bool>>();
    GScenePopup::Show(GameDefine::SCENE_NAME_PACKAGE_UNLOCK, PackageUnlockData{index, [play](bool answer) { *play = answer; }});
    const std::optional<bool>* answer = play.get();
    co_await engine::WaitUntil([answer] { return answer->has_value(); });
    // The first star reaches the optional, the second its answer. On false, ScrollToPlayablePack
    // keeps its value, so a scroll requested earlier still takes place.
    if (!**play) co_return;
    ScrollToPlayablePack = false;
    co_await IEScroll(index);
    SetHighlightIndex(index, true);
}

engine::Sequence Package::IEScrollToPlayablePack() {
    if (!ScrollToPlayablePack) co_return;
    // Used up before the search, so a catalogue with no playable pack does not bring the request
    // back at the next entry.
    ScrollToPlayablePack = false;
    int index;
    if (!PackageCatalogue::Shared().FindFirstPlayableItem(index)) co_return;
    co_await IEScroll(index);
    SetHighlightIndex(index, true);
}

engine::Sequence Package::IEScroll(int index) {
    if (!m_Scroller) co_return;
    InputBlock input;
    m_Scroller->ScrollToDataIndex(index, GameDefine::PACKAGE_SCROLL_DURATION);
    // The wait tests this reference each time, so it also ends if the list is destroyed in
    // mid-scroll.
    engine::Ref<engine::ScrollList> list = m_Scroller;
    co_await engine::WaitWhile([list] { return list && list->IsTweening(); });
}

// The index must be valid. The tween keeps a plain pointer to the entry, so the catalogue's
// entries must not be moved or removed while the bar runs.
engine::Sequence Package::IEMoveBar(int index, float to) {
    PackageCellData* entry = At(index);
    co_await engine::Tween::To([entry] { return entry->SliderValueOfKind(); },
                               [entry](float value) { entry->SetSliderValueOfKind(value); }, to,
                               GameDefine::PACKAGE_BAR_STEP_DURATION)
        .SetRealtime();
    // Sets the exact end value, whatever the tween's last step wrote.
    entry->SetSliderValueOfKind(to);
}

// At the start the old index is -1, which names no pack; the null test covers that, and also an
// index past the last pack.
void Package::SetHighlightIndex(int index, bool animated) {
    if (index == m_HighlightIndex) return;
    if (PackageCellData* old = At(m_HighlightIndex)) old->SetHighlight(false, animated);
    if (PackageCellData* entry = At(index)) entry->SetHighlight(true, animated);
    m_HighlightIndex = index;
}

void Package::OnClickItemNormal(int index) {
    PackageCellData* entry = At(index);
    if (!entry) return;
    if (entry->IsRewardWaiting()) {
        // Its levels are all played: what waits is the reward, not a level past the end.
        StartCoroutine(IERewardOnTap(index));
        return;
    }
    StartPack(index);
}

// Callers must have checked the index. The callback may run after the page is gone, hence the
// tested reference; the highlight then changes without animation.
void Package::StartPack(int index) {
    PackageCellData* entry = At(index);
    engine::Ref<Package> self(this);
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, GameDefine::PACKAGE_FADE_DURATION, GameDefine::PACKAGE_FADE_DURATION,
                        GameData{index, entry->m_PackageDefinition->GetClearCount()}, [self, index] {
                            if (self) self->SetHighlightIndex(index, false);
                        });
}

void Package::OnClickItemLockByStar(int index) {
    if (!At(index)) return;
    engine::Ref<Package> self(this);
    GScenePopup::Show(GameDefine::SCENE_NAME_BUY_PACKAGE, BuyPackageData{index, [self, index] {
                                                                             if (self) self->OnBuySuccess(index);
                                                                         }});
}

// The index was checked before the popup opened. The mark is set so that IEUnlockCheck has no need
// to announce a pack the player has just bought, and UnLock precedes Refresh so that the row shows
// the new state.
void Package::OnBuySuccess(int index) {
    PackageCellData* entry = At(index);
    entry->m_IsStartUnlock = true;
    entry->m_PackageDefinition->UnLock();
    entry->Refresh();
    StartPack(index);
    if (GTrackingManager* tracking = GTrackingManager::Instance())
        tracking->TrackEvent(GameDefine::PACKAGE_COIN_UNLOCK_EVENT + entry->m_PackageDefinition->name());
}

// One row more than there are packs: with 8 packs the rows are 0 to 8, and row 8 has no entry,
// which makes GetCellView return the "Coming Soon" row.
int Package::GetNumberOfCells(engine::ScrollList&) { return PackageCatalogue::Shared().Count() + 1; }

float Package::GetCellViewSize(engine::ScrollList&, int) { return GameDefine::PACKAGE_CELL_VIEW_SIZE; }

engine::ScrollListCell* Package::GetCellView(engine::ScrollList& list, int dataIndex) {
    PackageCellData* entry = At(dataIndex);
    if (!entry) {
        engine::ScrollListCell* row = m_ComingSoonCellViewPrefab ? list.GetCellView(*m_ComingSoonCellViewPrefab) : nullptr;
        if (row && row->gameObject()->Name() != GameDefine::PACKAGE_COMING_SOON_NAME)
            row->gameObject()->SetName(GameDefine::PACKAGE_COMING_SOON_NAME);
        return row;
    }
    auto* view = m_PackageCellViewPrefab ? list.GetCellView<PackageCellView>(*m_PackageCellViewPrefab) : nullptr;
    if (!view) return nullptr;
    // A reused row may still carry the name of the pack it showed before.
    if (view->gameObject()->Name() != entry->m_Name) view->gameObject()->SetName(entry->m_Name);
    view->m_OnClickNormalEvent = m_OnClickNormal;
    view->m_OnClickLockByStarEvent = m_OnClickLockByStar;
    // Ties the entry to this row until OnScrollCellViewWillRecycle undoes it.
    entry->SetView(view);
    return view;
}

void Package::OnScrollCellViewWillRecycle(engine::ScrollListCell* row) {
    PackageCellData* entry = At(row->DataIndex());
    // The entry may already be shown by another row; only the row it currently points to may clear
    // its view. The "Coming Soon" row has no entry and is passed over.
    if (entry && entry->m_View.Get() == row) entry->RemoveView();
}

// The row templates have to be registered before a page is initialized, because InitializeView
// loads them by path.
void Package::RegisterScene() {
    PackageCellView::RegisterTemplates();
    engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_PACKAGE, BuildScene);
}

}  // namespace puzzle
