// The daily reward popup's layout: seven day tiles on a cream panel (three rows: days 1–3,
// 4–6, and day 7 across) under an orange title ribbon, and the claim buttons below. A
// tile's looks: cream still to come, gold today's, and taken: covered in sand with a check.
#include <string>

#include "framework/GStringExtension.h"
#include "framework/GameDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "screens/DailyReward.h"
#include "screens/DailyRewardItem.h"
#include "screens/RewardLayout.h"
#include "monetisation/GButtonReward.h"
#include "ui/GButton.h"

namespace {

using namespace screens::layout;
using engine::Vector2;

// The steps are a tile plus a gap: 290 leaves 22 units between tiles 268 wide, and 320 leaves 20
// between rows 300 high. Change a tile's size and its step together.
const Vector2 kTileSize{268, 300};
constexpr float kTileStepX = 290;
constexpr float kFirstRowY = 430;
constexpr float kRowStepY = 320;
// As wide as a row of three: two steps of 290 and one tile of 268 make 848, so day 7 lines up with
// the columns above.
const Vector2 kWideTileSize{848, 250};
constexpr float kWideTileY = -215;

const Vector2 kDayBox{240, 56};
constexpr int kDaySize = 40;
const Vector2 kCoinSize{116, 116};
const Vector2 kAmountBox{248, 60};
constexpr int kAmountSize = 42;
const Vector2 kCheckSize{120, 120};
// Not fully opaque, so the day and amount underneath stay faintly visible once the reward is
// taken.
const engine::Color kTakenCover{1, 1, 1, 0.82f};
const engine::Color kCheckGreen = engine::Color::Hex(0x5a9c3e);

const Vector2 kButtonSize{400, 150};
// The two buttons sit at -215 and 215, which leaves 30 units between them at a width of 400.
constexpr float kButtonX = 215;
constexpr float kButtonY = -560;
constexpr int kButtonCaptionSize = 56;
constexpr int kVideoCaptionSize = 48;  // beside the video glyph

// The three looks, the day and its amount; the taken look lies over the rest.
DailyRewardItem* Tile(engine::Transform* parent, int day, Vector2 size, Vector2 position, bool wide) {
    // Days count from 0 here and from 1 in names and captions: day 0 becomes "Day1".
    engine::GameObject* tile = Node("Day" + std::to_string(day + 1), parent, size, position);
    // The tile's looks and amount are only wired up here; which look shows is decided by SetState.
    auto* item = tile->AddComponent<DailyRewardItem>();
    item->NotClaimed = Node("NotClaimed", tile->transform(), size);
    Picture(item->NotClaimed.Get(), "UI/tile_day", true);
    item->Claiming = Node("Claiming", tile->transform(), size);
    Picture(item->Claiming.Get(), "UI/tile_day_claiming", true);

    std::string dayText = GStringExtension::Format(GameDefine::FORMAT_DAILY_REWARD_DAY_TEXT, {std::to_string(day + 1)});
    if (wide) {
        Icon("Coins", tile->transform(), "UI/reward_coins", {220, 220}, {-250, 0});
        Label("Day", tile->transform(), dayText, kDaySize + 6, kCocoa, kDayBox, {110, 44});
        // The amount starts empty, and item->Text is the handle through which it is filled in. The
        // box grows to 328 by 60 here, to hold the larger font.
        item->Text = Label("Amount", tile->transform(), "", kAmountSize + 8, kCocoa, kAmountBox + Vector2{80, 0}, {110, -30});
    } else {
        Label("Day", tile->transform(), dayText, kDaySize, kCocoa, kDayBox, {0, 106});
        Icon("Coin", tile->transform(), "UI/coin", kCoinSize, {0, 12});
        item->Text = Label("Amount", tile->transform(), "", kAmountSize, kCocoa, kAmountBox, {0, -92});
    }

    // Created after the captions and the coin because later siblings are drawn on top; moved
    // earlier, the cover would lie beneath them.
    item->Claimed = Node("Claimed", tile->transform(), size);
    Picture(item->Claimed.Get(), "UI/tile_day_claimed", true, kTakenCover);
    Picture(Node("Check", item->Claimed->transform(), kCheckSize, {0, 12}), "UI/check", false, kCheckGreen);
    return item;
}

void Build(engine::Scene&) {
    ListFrame frame = ListPopup(GameDefine::SCENE_NAME_DAILY_REWARD, "DAILY REWARD");
    engine::Transform* content = frame.content->transform();
    engine::GameObject* days = Node("Days", content, kListPanelSize);
    // The remainder picks the column and the quotient the row. Day 5 gives column 2 and row 1, so
    // x is 290 and y is 430 - 320 = 110.
    for (int day = 0; day < 6; ++day)
        Tile(days->transform(), day, kTileSize, {kTileStepX * static_cast<float>(day % 3 - 1), kFirstRowY - kRowStepY * static_cast<float>(day / 3)}, false);
    Tile(days->transform(), 6, kWideTileSize, {0, kWideTileY}, true);

    DailyReward::Layout layout;
    GButton* claim = TextButton("ButtonClaim", content, "UI/button_green", "CLAIM", kButtonCaptionSize, kButtonSize,
                                {-kButtonX, kButtonY});
    layout.ButtonClaim = claim;
    GButtonReward* triple = VideoButton("ButtonClaimTriple", content, "CLAIM x3", kVideoCaptionSize, kButtonSize,
                                        {kButtonX, kButtonY}, GameDefine::REWARD_REASON_DAILY_REWARD_TRIPLE);
    layout.ButtonClaimTriple = triple;

    layout.Header = frame.header;
    layout.Show = engine::Resources::LoadAudioClip("Audio/popup");
    // The references go in through the constructor, so the layout must be complete before this
    // line.
    DailyReward* popup = frame.root->AddComponent<DailyReward>(layout);
    claim->onClick().Add([popup] { popup->OnButtonClaim(); });
    // The video button is bound to its reward's success and not to its click, so a tap alone
    // claims nothing.
    triple->Reward.OnSuccess.Add([popup] { popup->OnRewardClaim(); });
}

}  // namespace

void DailyReward::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_DAILY_REWARD, Build); }
