// The daily quest popup's layout: a cream panel of six rows under an orange title ribbon.
// Each row: the quest's icon, its description over a progress bar, and at the right the
// three state visuals: Progressing (the reward and "GO"), Claim (claim, and three times
// the reward for a video) and Done.
#include <string>

#include "economy/MasterQuest.h"
#include "framework/GameDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "screens/DailyQuest.h"
#include "screens/DailyQuestItem.h"
#include "screens/RewardLayout.h"
#include "monetisation/GButtonReward.h"
#include "ui/GButton.h"

namespace {

using namespace screens::layout;
using engine::Vector2;

// Rows are 184 high and 200 apart, which leaves a gap of 16. Centres run down from 470: row 1 is
// at 270 and row 3 at -130.
const Vector2 kRowSize{880, 184};
constexpr float kFirstRowY = 470;
constexpr float kRowStep = 200;

const Vector2 kIconSize{116, 116};
const Vector2 kIconPosition{-366, 0};
const Vector2 kDescriptionBox{440, 64};
const Vector2 kDescriptionPosition{-80, 34};
constexpr int kDescriptionSize = 34;
const Vector2 kBarSize{400, 40};
const Vector2 kBarPosition{-100, -38};
constexpr int kProgressSize = 30;

const Vector2 kStatePosition{262, 0};
const Vector2 kStateSize{340, 150};
const Vector2 kStateButtonSize{160, 112};
// Half the distance between the two controls of a state. At 160 wide they span -164 to -4 and 4 to
// 164, leaving 8 between them and staying inside the 340 wide state box.
constexpr float kStateButtonX = 84;
const Vector2 kCoinSize{56, 56};
constexpr int kRewardSize = 46;
const Vector2 kRewardBox{90, 60};
constexpr int kButtonCaptionSize = 44;
const Vector2 kCheckSize{84, 84};
const engine::Color kDoneGreen = engine::Color::Hex(0x5a9c3e);
const engine::Color kGlyphTint = engine::Color::Hex(0x3db5a6);

const char* QuestIcon(GameDefine::DailyQuestKind kind) {
    switch (kind) {
        case GameDefine::DailyQuestKind::ClearAll: return "UI/gift";
        case GameDefine::DailyQuestKind::WatchVideo: return "UI/video";
        // Leaves the switch for the star below, which is also the answer for a value outside the
        // listed kinds.
        case GameDefine::DailyQuestKind::ClearLevel: break;
    }
    return "UI/star";
}

// A coin and the amount beside it, the amount right of centre.
engine::Text* RewardAmount(engine::Transform* parent, Vector2 centre, engine::Color color) {
    // Coin and label are both placed relative to centre, so the pair moves as one: with centre x
    // at -84 the coin sits at -114 and the label at -50.
    Icon("Coin", parent, "UI/coin", kCoinSize, {centre.x - 30, centre.y});
    return Label("Reward", parent, "", kRewardSize, color, kRewardBox, {centre.x + 34, centre.y}, engine::TextAnchor::MiddleLeft);
}

// Builds all three state groups over one another in the same box. None is hidden here;
// DailyQuestItem::DoGUI leaves just the one whose name matches the quest's state.
void BuildStates(DailyQuestItem& item, engine::Transform* row) {
    engine::GameObject* states = Node("State", row, kStateSize, kStatePosition);
    // DoGUI switches each direct child of this transform on or off, so only state groups may be
    // placed directly beneath it.
    item.m_StateParent = states->transform();

    engine::GameObject* progressing = Node("Progressing", states->transform(), kStateSize);
    // The reward appears in two groups, here and on the claim button. Both labels go into
    // m_Rewards and ShowTexts writes the same amount to each.
    item.m_Rewards.emplace_back(RewardAmount(progressing->transform(), {-kStateButtonX, 0}, kCocoa));
    GButton* go = TextButton("ButtonGo", progressing->transform(), "UI/button_teal", "GO", kButtonCaptionSize, kStateButtonSize,
                             {kStateButtonX, 0});
    // The handlers keep a reference to the item, which works because the buttons sit beneath the
    // item's own row and do not outlive it.
    go->onClick().Add([&item] { item.OnButtonGo(); });

    engine::GameObject* claim = Node("Claim", states->transform(), kStateSize);
    GButton* claimButton = Button("ButtonClaim", claim->transform(), "UI/button_green", kStateButtonSize, {-kStateButtonX, 0});
    item.m_Rewards.emplace_back(RewardAmount(claimButton->transform(), {0, 6}, engine::Color::White()));
    claimButton->onClick().Add([&item] { item.OnButtonClaim(); });
    GButtonReward* again = VideoButton("ButtonClaimAgain", claim->transform(), "x3", kButtonCaptionSize, kStateButtonSize,
                                       {kStateButtonX, 0}, GameDefine::REWARD_REASON_DAILY_QUEST_CLAIM_AGAIN);
    // Bound to the video's success and not to the click, so a tap alone claims nothing.
    again->Reward.OnSuccess.Add([&item] { item.OnButtonClaimAgain(); });

    // A finished quest offers nothing to press, so this group has just a check mark and a word.
    engine::GameObject* done = Node("Done", states->transform(), kStateSize);
    Picture(Node("Check", done->transform(), kCheckSize, {-70, 0}), "UI/check", false, kDoneGreen);
    Label("Text", done->transform(), "DONE", kButtonCaptionSize, kDoneGreen, {180, 80}, {50, 0});
}

// Rows must be built in index order under a parent of their own, because the item later takes its
// quest from its place among its siblings and not from this index.
void BuildRow(engine::Transform* rows, int index) {
    const GameDefine::DailyQuestDefinition& quest = GameDefine::DAILY_QUEST_DATA[static_cast<size_t>(index)];
    engine::GameObject* row = Node("Quest" + std::to_string(index), rows, kRowSize, {0, kFirstRowY - kRowStep * index});
    Picture(row, "UI/row", true);
    // Larger by 16 in both directions, so 8 shows on each side of the row. At 200 high it equals
    // the row step, and the highlights of two neighbouring rows just meet.
    engine::GameObject* highlight = Node("Highlight", row->transform(), kRowSize + Vector2{16, 16});
    Picture(highlight, "UI/row_highlight", true);
    // The item goes on the row object itself; on a child, its sibling index would no longer be the
    // quest's index.
    auto* item = row->AddComponent<DailyQuestItem>();
    item->m_Highlight = highlight;

    engine::Image* icon = Icon("Icon", row->transform(), QuestIcon(quest.Kind), kIconSize, kIconPosition);
    // Only the video icon is tinted; the gift and star pictures keep their own colours.
    if (quest.Kind == GameDefine::DailyQuestKind::WatchVideo) icon->SetColor(kGlyphTint);
    item->m_Description = Label("Description", row->transform(), quest.Description, kDescriptionSize, kCocoa, kDescriptionBox,
                                kDescriptionPosition, engine::TextAnchor::MiddleLeft);
    engine::GameObject* bar = Node("Bar", row->transform(), kBarSize, kBarPosition);
    Picture(bar, "UI/bar_back", true);
    engine::Image* fill = Picture(Node("Fill", bar->transform(), kBarSize), "UI/quest_bar_fill");
    // The fill picture has to stretch over the whole 400 by 40 bar, so its own proportions are
    // ignored.
    fill->SetPreserveAspect(false);
    fill->SetType(engine::Image::Type::Filled);
    // ShowTexts sets the filled share: 0.6 uncovers 240 of the 400 width. The picture is cut off
    // and not squeezed.
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    item->m_ImageProgress = fill;
    // Empty until the first refresh, when the numbers are known.
    item->m_TextProgress = Label("Progress", bar->transform(), "", kProgressSize, engine::Color::White(), kBarSize);
    BuildStates(*item, row->transform());
}

void Build(engine::Scene&) {
    ListFrame frame = ListPopup(GameDefine::SCENE_NAME_DAILY_QUEST, "DAILY QUESTS");
    engine::GameObject* rows = Node("Rows", frame.content->transform(), kListPanelSize);
    // The row count follows the quest table. A longer table needs room in the panel, since each
    // further row is placed 200 lower.
    for (size_t i = 0; i < GameDefine::DAILY_QUEST_DATA.size(); ++i) BuildRow(rows->transform(), static_cast<int>(i));
    // Added last, so the rows that DailyQuest::InitializeView searches for beneath the root are
    // already there.
    frame.root->AddComponent<DailyQuest>(frame.header, engine::Resources::LoadAudioClip("Audio/popup"));
}

}  // namespace

void DailyQuest::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_DAILY_QUEST, Build); }
