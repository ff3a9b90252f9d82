/*
 * Builds the leaderboard page and drives its loads. Build creates the objects, and InitializeView
 * finds them again by name and wires the tabs. Entering the page may first ask for a display name;
 * after that, as on a tab tap, LoadLeaderboard asks UserService for the board, and OnLoaded fills
 * the rows. m_Loading lets one load run at a time, while m_LoadToken tells whether the page was
 * left since the load began. SetTabs must follow each change of m_BoardName or m_Loading, because
 * it draws the tabs from both.
 */
#include "online/LeaderBoard.h"

#include <memory>

#include "framework/GUpdateManager.h"
#include "framework/GUtility.h"
#include "framework/GameDefine.h"
#include "online/GBackendManager.h"
#include "online/GSocialManager.h"
#include "online/LeaderboardElement.h"
#include "online/LoadingPanel.h"
#include "online/NameInput.h"
#include "online/UserService.h"
#include "platform/AspectRatioFitter.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "ui/GButton.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

// Layout, in units of the 540 × 960 reference screen, from its middle; the home's header
// covers the top 95 units and its tab bar the bottom 115.
const engine::Vector2 kTabSize{160, 56};
// With y counted upwards from the middle, the header ends at 385 (480 - 95), and a tab 56 high
// centred on 350 reaches 378, just below it.
constexpr float kTabY = 350;
constexpr float kTabSpacing = 170;
constexpr int kTabFontSize = 20;
const engine::Vector2 kBoardSize{524, 560};
const engine::Vector2 kBoardPosition{0, 43};
// The board spans 323 down to -237 (43 ± 280). Row 1 sits at 268, row 2 at 218, and so on in steps
// of 50.
constexpr float kFirstRowY = 268;
constexpr float kRowStep = 50;
const engine::Vector2 kMyPanelSize{524, 76};
const engine::Vector2 kMyPanelPosition{0, -300};
const engine::Vector2 kLoadingSize{440, 120};
constexpr int kLoadingFontSize = 22;
const engine::Color kCocoa = engine::Color::Hex(0x6b4634);
constexpr const char* kTabSelected = "UI/button_orange";
constexpr const char* kTabIdle = "UI/button_teal";
constexpr const char* kTabOff = "UI/button_stone";

struct TabSpec {
    const char* object;
    const char* label;
};
// The object names must match those InitializeView looks up, and the order here sets the order
// from left to right.
constexpr TabSpec kTabs[] = {{"Weekly", "WEEKLY"}, {"Monthly", "MONTHLY"}, {"Global", "ALL TIME"}};

GButton* BuildTab(const TabSpec& tab, engine::Transform* parent, float x) {
    engine::GameObject* go = GLayoutKit::Node(tab.object, parent, kTabSize, {x, kTabY});
    GLayoutKit::Picture(go, kTabIdle, engine::Color::White(), true, 2);
    engine::GameObject* label = GLayoutKit::Fill("Label", go->transform(), 0, 4, 0, 0);
    GLayoutKit::Label(label, tab.label, kTabFontSize, engine::Color::White());
    return GLayoutKit::Button(go);
}

void AddBackdrop(engine::Transform* parent) {
    engine::GameObject* go = GLayoutKit::Node("Background", parent, GLayoutKit::kReference);
    engine::Image* image = GLayoutKit::Picture(go, "UI/background");
    auto* fitter = go->AddComponent<engine::AspectRatioFitter>();
    // Without a sprite, or with one of zero height, the fitter keeps its own default ratio and no
    // division by zero occurs.
    if (const auto& picture = image->GetSprite()) {
        engine::Rect area = picture->TextureRect();
        if (area.height > 0) fitter->SetAspectRatio(area.width / area.height);
    }
}

LoadingPanel* BuildLoadingPanel(engine::Transform* parent) {
    engine::GameObject* go = GLayoutKit::Node("LoadingPanel", parent, kLoadingSize, kBoardPosition);
    GLayoutKit::Picture(go, "UI/panel", engine::Color::White(), true, 2);
    engine::Text* status = GLayoutKit::Label(GLayoutKit::Fill("TextStatus", go->transform(), 16, 8, 16, 8),
                                             GameDefine::TEXT_LOADING, kLoadingFontSize, kCocoa);
    auto* panel = go->AddComponent<LoadingPanel>();
    panel->m_TextStatus = status;
    return panel;
}

void Build(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = GLayoutKit::ScreenRoot(GameDefine::SCENE_NAME_LEADER_BOARD, content);
    engine::Transform* page = content->transform();
    AddBackdrop(page);
    // The index becomes a float before 1 is taken off, so the first tab lands at -170 instead of
    // wrapping round; the others land at 0 and 170.
    for (size_t i = 0; i < std::size(kTabs); ++i) BuildTab(kTabs[i], page, kTabSpacing * (static_cast<float>(i) - 1));
    engine::GameObject* board = GLayoutKit::Node("Board", page, kBoardSize, kBoardPosition);
    GLayoutKit::Picture(board, "UI/panel", engine::Color::White(), true, 2);
    // Rows are named from "Row1" upwards; InitializeView builds the same names to find them.
    for (int i = 0; i < LeaderBoard::kRowCount; ++i)
        LeaderboardElement::Build("Row" + std::to_string(i + 1), page, {0, kFirstRowY - kRowStep * static_cast<float>(i)});
    engine::GameObject* mine = GLayoutKit::Node("MyPanel", page, kMyPanelSize, kMyPanelPosition);
    GLayoutKit::Picture(mine, "UI/panel", engine::Color::White(), true, 2);
    LeaderboardElement::Build("MyRow", mine->transform(), {0, 2});
    BuildLoadingPanel(page);
    // Added after the children, which InitializeView searches for under "Content".
    root->AddComponent<LeaderBoard>();
}

// Gives null when the page, the child or its button is missing; callers check before use.
GButton* ButtonAt(engine::Transform* page, const char* name) {
    engine::Transform* t = page ? page->Find(name) : nullptr;
    return t ? t->GetComponent<GButton>() : nullptr;
}

}  // namespace

void LeaderBoard::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_LEADER_BOARD, Build); }

void LeaderBoard::InitializeView() {
    engine::Transform* page = transform()->Find("Content");
    m_WeeklyButton = ButtonAt(page, "Weekly");
    m_MonthlyButton = ButtonAt(page, "Monthly");
    m_GlobalButton = ButtonAt(page, "Global");
    if (m_WeeklyButton) m_WeeklyButton->onClick().Add([this] { LoadWeeklyLeaderboard(); });
    if (m_MonthlyButton) m_MonthlyButton->onClick().Add([this] { LoadMonthlyLeaderboard(); });
    if (m_GlobalButton) m_GlobalButton->onClick().Add([this] { LoadGlobalLeaderboard(); });
    m_LoadingPanel = GetComponentInChildren<LoadingPanel>(true);
    for (int i = 0; i < kRowCount; ++i) {
        engine::Transform* row = page ? page->Find("Row" + std::to_string(i + 1)) : nullptr;
        m_TopUserList[static_cast<size_t>(i)] = row ? row->GetComponent<LeaderboardElement>() : nullptr;
    }
    engine::Transform* mine = page ? page->Find("MyPanel/MyRow") : nullptr;
    m_MyElement = mine ? mine->GetComponent<LeaderboardElement>() : nullptr;
    if (m_LoadingPanel) m_LoadingPanel->InstantHide();
    // The weekly tab is marked as current before any load has run. SetTabs needs the buttons found
    // above.
    m_BoardName = UserService::LEADERBOARD_WEEKLY_KEY;
    SetTabs();
}

void LeaderBoard::ResetView() {
    GState::ResetView();
    ResetRows();
}

// The player's own row is reset in place and stays visible, while the top rows are hidden until
// OnLoaded has entries for them.
void LeaderBoard::ResetRows() {
    if (LeaderboardElement* mine = m_MyElement.Get()) mine->ResetView();
    for (auto& row : m_TopUserList)
        if (row) row->gameObject()->SetActive(false);
}

// m_Loading is left as it is: a running load still reports to OnLoaded, which clears it.
void LeaderBoard::Deactive() {
    GState::Deactive();
    ResetRows();
    ++m_LoadToken;  // what a running load brings back is for a page nobody looks at
}

void LeaderBoard::Enter() {
    GState::Enter();
    StartCoroutine(IEEnter());
}

// Locals live at the top and waits are named, capturing plain pointers: the compiler we
// build with destroys temporaries and inner-block locals that span a suspension twice.
engine::Sequence LeaderBoard::IEEnter() {
    // Shared with the popup's close callback, so the callback still has a valid flag to set if
    // this sequence is gone by then.
    auto closed = std::make_shared<bool>(false);
    bool* popupClosed = closed.get();
    engine::WaitUntil nameGiven([popupClosed] { return *popupClosed; });
    GUpdateManager* host = GUpdateManager::Instance();
    engine::SequenceHandle prepared;

    // A load from an earlier visit is still running. OnLoaded will see its outdated token and
    // start the load for this visit, so nothing is asked for here.
    if (m_Loading) co_return;
    // Hosted by the update manager, so the input block ends even if this page is left.
    if (host) prepared = host->StartCoroutine(IEPrepareNameInput());
    co_await prepared;
    // Decided after the preparation, so it goes by the sign-in and connection state at the moment
    // the popup would open.
    if (ShouldAskForName()) {
        GScenePopup::Show(GameDefine::SCENE_NAME_NAME_INPUT, {}, std::nullopt, "IEEnter", {}, {}, {},
                          [closed] { *closed = true; });
        // Closing the popup is enough to go on, whatever was entered in it. Loading waits until
        // then.
        co_await nameGiven;
    }
    LoadDefaultLeaderboard();
}

engine::Sequence LeaderBoard::IEPrepareNameInput() {
    GInputBlocker::Block();
    if (GFlow* flow = GFlow::Instance()) co_await flow->PrepareScene(GameDefine::SCENE_NAME_NAME_INPUT);
    GInputBlocker::UnBlock();
}

// A missing social manager counts as not signed in there, but a missing backend manager rules the
// question out.
bool LeaderBoard::ShouldAskForName() {
    GSocialManager* social = GSocialManager::Instance();
    GBackendManager* backend = GBackendManager::Instance();
    return NameInput::CanShow() && !(social && social->IsLogin()) && backend && backend->IsLogin() &&
           GUtility::HasInternet();
}

void LeaderBoard::LoadWeeklyLeaderboard() { LoadLeaderboard(UserService::LEADERBOARD_WEEKLY_KEY); }
void LeaderBoard::LoadMonthlyLeaderboard() { LoadLeaderboard(UserService::LEADERBOARD_MONTHLY_KEY); }
void LeaderBoard::LoadGlobalLeaderboard() { LoadLeaderboard(UserService::LEADERBOARD_GLOBAL_KEY); }

void LeaderBoard::LoadLeaderboard(const std::string& name) {
    UserService* users = UserService::Instance();
    // Taps during a load are dropped, not queued.
    if (m_Loading || !users) return;
    ResetRows();
    m_BoardName = name;
    m_Loading = true;
    SetTabs();
    // If this load takes token 4 and the page is then left, Deactive raises the counter to 5, and
    // OnLoaded(4) knows its result is outdated.
    int token = ++m_LoadToken;
    // The answer may come after the page is destroyed, so the callback holds a reference it can
    // test instead of a bare this.
    engine::Ref<LeaderBoard> self = this;
    users->GetLeaderboard(name, m_LoadingPanel.Get(), [self, token](auto list, auto own) {
        if (LeaderBoard* board = self.Get()) board->OnLoaded(token, std::move(list), std::move(own));
    });
}

void LeaderBoard::OnLoaded(int token, std::optional<std::vector<online::LeaderboardEntry>> list,
                           std::optional<online::LeaderboardEntry> own) {
    // Cleared before the token check, for outdated loads too: the LoadLeaderboard call below would
    // otherwise return at once and the tabs would stay off.
    m_Loading = false;
    SetTabs();
    if (token != m_LoadToken) {
        // Left and entered again while this ran: that entry's load is this one's to start.
        if (IsActive()) LoadLeaderboard(m_BoardName);
        return;
    }
    // After a timeout the result is ignored, and the rows stay as ResetRows left them when the
    // load began.
    if (m_LoadingPanel && m_LoadingPanel->TimedOut()) return;
    // No list means the read failed; an empty list goes on and hides every top row.
    if (!list) return;
    for (size_t i = 0; i < m_TopUserList.size(); ++i) {
        LeaderboardElement* row = m_TopUserList[i].Get();
        if (!row) continue;
        // With 3 entries the first three rows show and the rest are hidden; entries beyond the
        // last row are ignored.
        bool shown = i < list->size();
        row->gameObject()->SetActive(shown);
        if (shown) row->UpdateDisplay((*list)[i]);
    }
    if (LeaderboardElement* mine = m_MyElement.Get()) {
        // A player without an entry on this board gets the reset row, not figures from another
        // board.
        if (own) mine->UpdateDisplay(*own);
        else mine->ResetView();
    }
}

// The shown board's tab is lit and off; the others answer taps unless a load runs.
void LeaderBoard::SetTabs() {
    const std::pair<GButton*, const char*> tabs[] = {{m_WeeklyButton.Get(), UserService::LEADERBOARD_WEEKLY_KEY},
                                                     {m_MonthlyButton.Get(), UserService::LEADERBOARD_MONTHLY_KEY},
                                                     {m_GlobalButton.Get(), UserService::LEADERBOARD_GLOBAL_KEY}};
    for (auto [button, board] : tabs) {
        if (!button) continue;
        bool current = m_BoardName == board;
        // During a weekly load, Weekly is orange and the other two are stone; all three are off.
        // Once it ends the other two turn teal and can be tapped, while Weekly stays off so the
        // shown board is not loaded again.
        button->SetInteractable(!current && !m_Loading);
        if (auto* image = button->GetComponent<engine::Image>())
            image->SetSprite(engine::Resources::LoadSprite(current ? kTabSelected : m_Loading ? kTabOff : kTabIdle));
    }
}
