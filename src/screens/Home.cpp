/*
 * Runs the home screen: five pages side by side under a header and a tab bar, with at most one
 * popup opening by itself after entry. Enter fetches the pages from the flow, lines them up and
 * shows the first through SetScreen, the one way to change page. SetScreen moves pages and footer
 * together, and EndSlide then hands the new page its data and enters it; until then
 * m_IsTransitioning refuses further changes. Once the first page no longer blocks, the popup
 * checks run in order. Deactive undoes the arrangement.
 */
#include "screens/Home.h"

#include <cstdlib>

#include "economy/GLevelLoopHooks.h"
#include "framework/GSaveGameManager.h"
#include "framework/GTimeFromEventHelper.h"
#include "framework/GameDefine.h"
#include "monetisation/GAdvertisement.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/Footer.h"
#include "screens/Header.h"
#include "screens/MainMenu.h"
#include "screens/ScreenLayout.h"
#include "ui/GAudio.h"
#include "ui/GFlow.h"
#include "ui/GScenePopup.h"
#include "ui/GVibrate.h"
#include "ui/HomeHooks.h"

namespace {

// The order is the pages' order from left to right, and the index into it is shared with the
// footer's tabs.
constexpr const char* kPageNames[] = {
    GameDefine::SCENE_NAME_SHOP, GameDefine::SCENE_NAME_PACKAGE,      GameDefine::SCENE_NAME_MAIN_MENU,
    GameDefine::SCENE_NAME_TEAM, GameDefine::SCENE_NAME_LEADER_BOARD,
};

void Build(engine::Scene&) {
    engine::GameObject* root = screens::BuildScreenRoot(GameDefine::SCENE_NAME_HOME);
    engine::Transform* content = root->transform()->GetChild(0);
    Header::Build(content);
    Footer::Build(content);
    // Added after the footer, which InitializeView looks for among the children.
    root->AddComponent<Home>();
}

// A hook that nobody has set counts as no.
bool Asks(const std::function<bool()>& hook) { return hook && hook(); }

ISaveHandler* SyncSave() {
    GSaveGameManager* store = GSaveGameManager::Instance();
    return store ? store->SyncSave() : nullptr;
}

// A once-a-day popup's event clock: true, and the clock set to now, when a day has passed
// since it last ran (or it never ran).
bool DueAgain(const char* key) {
    // A true answer uses up the day's turn, so ask this last, once everything else allows the
    // popup.
    if (!GTimeFromEventHelper::MeetConditionToExecuteNextEvent(key, GameDefine::HOME_AUTO_SHOW_INTERVAL_HOURS)) return false;
    GTimeFromEventHelper::OnEventExecute(key);
    return true;
}

// The calendar day of a UTC time, year included.
std::chrono::sys_days Day(engine::DateTime time) { return std::chrono::floor<std::chrono::days>(time); }

}  // namespace

void Home::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_HOME, Build); }

// ---- Pages --------------------------------------------------------------------------

engine::RectTransform* Home::ScreenDataClass::Root() const {
    GState* state = m_State.Get();
    engine::Canvas* canvas = state ? state->Canvas() : nullptr;
    // The part that slides is the canvas's first child; a canvas without children has nothing to
    // move.
    if (!canvas || canvas->transform()->ChildCount() == 0) return nullptr;
    return dynamic_cast<engine::RectTransform*>(canvas->transform()->GetChild(0));
}

void Home::ScreenDataClass::SetPosition(float offset, bool doAnimation, float duration, bool changeActive) {
    engine::RectTransform* root = Root();
    if (!root) return;
    // Besides a running slide this cancels the delayed switch-off below, which has the same
    // target. Otherwise a page brought back early would be turned off while in view.
    engine::Tweens::Kill(root);
    // The offset counts in screen widths: 0 fills the screen, 1 puts the anchors at 1 and 2, just
    // past the right edge. The vertical anchors are kept.
    auto place = [root](float x) { root->SetAnchors({x, root->AnchorMin().y}, {x + 1, root->AnchorMax().y}); };
    engine::Ref<GState> state = m_State;
    if (!doAnimation) {
        place(offset);
        // The exact comparison with 0 holds because the offsets are whole numbers turned into
        // floats.
        if (changeActive && offset == 0) state->Active();
        else if (changeActive) state->Deactive();
        return;
    }
    // Active from the start of the slide, so that pages leaving or passing through are seen
    // moving.
    if (changeActive) state->Active();
    engine::Tween::To([root] { return root->AnchorMin().x; }, place, offset, duration).SetRealtime().SetTarget(root);
    // A page that ends off the screen is turned off only on arrival. The Ref is checked again
    // then, as the page may be gone by that time.
    if (changeActive && offset != 0)
        engine::Tweens::DelayedCall(duration, [state] { if (state) state->Deactive(); }, true).SetTarget(root);
}

GState* Home::Page(int index) const {
    // Null for -1 too, the index used while no page has been chosen.
    if (index < 0 || index >= static_cast<int>(kPageCount)) return nullptr;
    return m_ScreenDataList[static_cast<size_t>(index)].m_State.Get();
}

std::vector<std::string> Home::GetDependencyStateList() const { return {std::begin(kPageNames), std::end(kPageNames)}; }

int Home::GetScreenIndex(const std::string& sceneName) const {
    for (size_t i = 0; i < kPageCount; ++i)
        if (m_ScreenDataList[i].m_SceneName == sceneName) return static_cast<int>(i);
    return -1;
}

bool Home::SetScreen(const std::string& sceneName, bool doAnimation, bool force, std::any data) {
    // An unknown name becomes -1, which the other overload refuses.
    return SetScreen(GetScreenIndex(sceneName), doAnimation, force, std::move(data));
}

bool Home::SetScreen(int targetIndex, bool doAnimation, bool force, std::any data) {
    if (m_IsTransitioning || targetIndex < 0 || targetIndex >= static_cast<int>(kPageCount)) return false;
    // The page already showing is entered again only when forced.
    if (targetIndex == m_CurrentScreenIndex && !force) return false;
    int from = m_CurrentScreenIndex;
    // The time grows with the distance: from page 0 to page 3 takes three slide durations, which
    // keeps the speed the same.
    float duration = GameDefine::HOME_SCREEN_SLIDE_DURATION * static_cast<float>(std::abs(targetIndex - from));
    m_CurrentScreenIndex = targetIndex;
    // From page 1 to page 3, pages 1, 2 and 3 slide to -2, -1 and 0. Pages 0 and 4 are put at -3
    // and 1 at once, which nobody sees because they are off the screen before and after.
    int low = std::min(from, targetIndex), high = std::max(from, targetIndex);
    for (int i = 0; i < static_cast<int>(kPageCount); ++i)
        m_ScreenDataList[static_cast<size_t>(i)].SetPosition(static_cast<float>(i - targetIndex),
                                                             doAnimation && i >= low && i <= high, duration, true);
    if (m_Footer) m_Footer->SetIndex(from, targetIndex, doAnimation, duration);
    if (!doAnimation) {
        // With no slide to wait for, the page is entered before SetScreen returns.
        EndSlide(targetIndex, std::move(data));
        return true;
    }
    // Stays set until EndSlide or Deactive clears it; a change asked for in between is refused,
    // not queued.
    m_IsTransitioning = true;
    engine::Tweens::KillById(GameDefine::HOME_ENTER_DELAY_ID);
    engine::Tweens::DelayedCall(duration, [this, targetIndex, data = std::move(data)] { EndSlide(targetIndex, data); }, true)
        .SetId(GameDefine::HOME_ENTER_DELAY_ID)
        .SetTarget(this);
    return true;
}

void Home::EndSlide(int targetIndex, std::any data) {
    // Cleared before the page is entered, so the page's Enter may itself change the screen, and
    // cleared even if the page is missing.
    m_IsTransitioning = false;
    GState* page = Page(targetIndex);
    if (!page) return;
    // The data has to be in place first, since Enter is where the page can start using it.
    page->SetData(data);
    page->Enter();
}

void Home::OnFooterClickEvent(int index) {
    // Click and vibration come only with a real change, so a tap on the current tab or during a
    // slide gives neither.
    if (!SetScreen(index, true, false)) return;
    if (GAudio* audio = GAudio::Instance()) audio->PlayClick();
    if (GVibrate* vibrate = GVibrate::Instance()) vibrate->Haptic(HapticType::LightImpact);
}

void Home::ShowChildState(const std::string& sceneName) { SetScreen(sceneName, true, false); }

// ---- Showing --------------------------------------------------------------------------

void Home::InitializeView() {
    // The names must be set before GetScreenIndex or Enter can find a page.
    for (size_t i = 0; i < kPageCount; ++i) m_ScreenDataList[i].m_SceneName = kPageNames[i];
    m_Footer = GetComponentInChildren<Footer>(true);
    if (m_Footer) m_Footer->OnFooterClickEvent.Add([this](int index) { OnFooterClickEvent(index); });
}

void Home::Active() {
    GStateData<HomeData>::Active();
    if (GAdvertisement* ads = GAdvertisement::Instance()) ads->BlockBanner(m_ShowBannerFlag);
}

void Home::Deactive() {
    GStateData<HomeData>::Deactive();
    // Releases the banner with the same flag that Active blocked it with; the two calls belong
    // together.
    if (GAdvertisement* ads = GAdvertisement::Instance()) ads->UnBlockBanner(m_ShowBannerFlag);
    // A slide cut short by leaving must not enter its page later, nor lock the tabs.
    engine::Tweens::KillById(GameDefine::HOME_ENTER_DELAY_ID);
    m_IsTransitioning = false;
    for (ScreenDataClass& page : m_ScreenDataList) {
        if (!page.m_State) continue;
        // Each page goes back to the middle of its own canvas without its active state changing,
        // and any slide of it stops. It also loses the home as parent, so nothing of this
        // arrangement stays with it.
        page.SetPosition(0, false, 0, false);
        page.m_State->SetParentState(nullptr);
    }
}

// The order sets the priority: a package reward comes before a chest that can be received, and
// that chest before a package unlock. With none of them it is the main menu.
std::string Home::ChooseFirstScreen() const {
    const puzzle::PackageCatalogue& catalogue = puzzle::PackageCatalogue::Shared();
    if (catalogue.WillShowRewardPackage()) return GameDefine::SCENE_NAME_PACKAGE;
    IStarRewardHook* chest = GLevelLoopHooks::StarReward;
    if (chest && chest->Receivable()) return GameDefine::SCENE_NAME_MAIN_MENU;
    if (catalogue.WillShowUnlockPackage()) return GameDefine::SCENE_NAME_PACKAGE;
    return GameDefine::SCENE_NAME_MAIN_MENU;
}

void Home::Enter() {
    GStateData<HomeData>::Enter();
    if (HomeHooks::UserServiceRefresh) HomeHooks::UserServiceRefresh();
    GFlow* flow = GFlow::Instance();
    for (size_t i = 0; i < kPageCount; ++i) {
        ScreenDataClass& page = m_ScreenDataList[i];
        // Looked up afresh on each entry; a page the flow does not have stays null and is skipped
        // from here on.
        page.m_State = flow ? flow->GetScene(page.m_SceneName) : nullptr;
        if (!page.m_State) continue;
        page.m_State->SetParentState(this);
        page.m_State->Deactive();
        // Lines the pages up by index while they are off; SetScreen below then shifts the row so
        // that the first page is at 0.
        page.SetPosition(static_cast<float>(i), false, 0, false);
    }
    // A caller's choice of page wins over the home's own.
    std::string first = Data() ? Data()->Screen : ChooseFirstScreen();
    std::any data = Data() ? Data()->ScreenData : std::any{};
    // A caller naming no page of ours would leave the frame empty: the usual first page then.
    if (GetScreenIndex(first) < 0) {
        engine::Log::Warning("Home - Enter\n\tscreen:" + first + "\n\tstatus:not_a_page");
        first = ChooseFirstScreen();
        // The data was meant for the page that was not found, so the replacement must not receive
        // it.
        data.reset();
    }
    // No page counts as current yet, so the footer gets -1 as the previous tab and sets every tab
    // directly.
    m_CurrentScreenIndex = -1;
    m_ShowEnter = true;
    SetScreen(first, false, true, std::move(data));
    // Started only after the first page has been entered, because the wait in it asks that page
    // whether it blocks.
    StartCoroutine(IEAutoShowPopup());
}

// ---- The automatic popup --------------------------------------------------------------

engine::Sequence Home::IEAutoShowPopup() {
    // The page is looked up on every poll, so if the player moves on, the wait follows the page
    // now current.
    engine::WaitWhile pageBlocked([this] {
        GState* page = Page(m_CurrentScreenIndex);
        return page && page->IsBlock();
    });
    co_await pageBlocked;
    using Check = void (Home::*)();
    // The order is the priority. ShowPopup clears m_ShowEnter, so after the first popup the
    // remaining checks are not run and their daily markers stay unused for a later entry.
    for (Check check : {&Home::CheckDailyVipReward, &Home::CheckRate, &Home::CheckDailyReward, &Home::CheckSpecialOffer,
                        &Home::CheckSpecialOffer2, &Home::CheckPiggyBank})
        if (m_ShowEnter) (this->*check)();
    m_ShowEnter = false;
}

void Home::ShowPopup(const char* sceneName, Action afterClose) {
    // Cleared here and not in the checks, so each check that opens something ends the round.
    m_ShowEnter = false;
    GScenePopup::Show(sceneName, {}, std::nullopt, "IEEnter", {}, {}, {}, std::move(afterClose));
}

void Home::CheckDailyVipReward() {
    if (Asks(HomeHooks::DailyVipRewardClaimable)) ShowPopup(GameDefine::SCENE_NAME_VIP_REWARD);
}

void Home::CheckRate() {
    // Asks only when the hook is set and answers false.
    if (!HomeHooks::IsRate || HomeHooks::IsRate()) return;
    // Once a calendar day. A date ahead of the clock (the clock was put back) must not
    // silence the request until that day comes round: it asks, and the date becomes now.
    engine::DateTime now = GTimeFromEventHelper::Now();
    std::optional<engine::DateTime> asked = RateDate();
    // Compares calendar days, not hours: asked at 23:50, it may ask again at 00:10, but asked at
    // 00:10 it stays quiet until midnight.
    if (asked && Day(*asked) == Day(now)) return;
    // Stored before the popup opens, so closing it without an answer still counts as today's
    // request.
    SetRateDate(now);
    ShowPopup(GameDefine::SCENE_NAME_RATE);
}

void Home::CheckDailyReward() {
    if (Asks(HomeHooks::DailyRewardHasClaimReward)) ShowPopup(GameDefine::SCENE_NAME_DAILY_REWARD);
}

// The offer popups open by themselves only with something to sell, and only then is
// their day's marker used up.
void Home::CheckSpecialOffer() {
    if (Asks(HomeHooks::HasSpecialOffer) && DueAgain(GameDefine::HOME_AUTO_SHOW_SPECIAL_OFFER_1))
        ShowPopup(GameDefine::SCENE_NAME_SPECIAL_OFFER);
}

void Home::CheckSpecialOffer2() {
    if (!Asks(HomeHooks::SpecialBundleIsBuyable) || !DueAgain(GameDefine::HOME_AUTO_SHOW_SPECIAL_OFFER_2)) return;
    // The popup may close after the home is gone, so the callback holds a Ref and tests it before
    // use.
    engine::Ref<Home> self = this;
    ShowPopup(GameDefine::SCENE_NAME_SPECIAL_OFFER_2, [self] {
        if (!self) return;
        // The player may be on another page by then; the cast gives null and there is nothing to
        // refresh.
        if (auto* menu = dynamic_cast<MainMenu*>(self->Page(self->m_CurrentScreenIndex))) menu->UpdateSpecialOffer2();
    });
}

void Home::CheckPiggyBank() {
    // The marker is asked second, so a piggy bank that cannot be bought does not use up the day.
    if (Asks(HomeHooks::PiggyBankIsBuyable) && DueAgain(GameDefine::HOME_AUTO_SHOW_PIGGY_BANK))
        ShowPopup(GameDefine::SCENE_NAME_PIGGY_BANK);
}

std::optional<engine::DateTime> Home::RateDate() {
    ISaveHandler* save = SyncSave();
    // A missing key means never asked, which the caller must be able to tell from a stored date; a
    // missing save handler is treated the same way.
    if (!save || !save->HasKey(GameDefine::USER_DATA_KEY_RATING_DAILY_CHECK)) return std::nullopt;
    return save->Load(GameDefine::USER_DATA_KEY_RATING_DAILY_CHECK, engine::DateTime{});
}

void Home::SetRateDate(engine::DateTime date) {
    // Without a save handler the date is dropped silently, and the next entry finds no earlier
    // request.
    if (ISaveHandler* save = SyncSave()) save->Save(GameDefine::USER_DATA_KEY_RATING_DAILY_CHECK, date);
}
