// The star chest popup's layout: no panel, the chest itself on the dimmed screen. A title
// ribbon, the light behind the chest, the closed and the opened chest in the same place,
// the reward below it (coins and hints, each a heap and an amount) and the claim button.
#include "framework/GameDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "screens/RewardLayout.h"
#include "screens/StarChestReward.h"
#include "ui/GButton.h"

namespace {

using namespace screens::layout;
using engine::Vector2;

const Vector2 kContentSize{1080, 1500};
constexpr float kRibbonWidth = 700;
const Vector2 kRibbonPosition{0, 600};
const Vector2 kLightSize{1000, 1000};
const Vector2 kChestSize{560, 560};
const Vector2 kChestPosition{0, 160};
const Vector2 kRewardPosition{0, -250};
const Vector2 kRewardSize{720, 240};
const Vector2 kHeapSize{190, 190};
const Vector2 kHeapPosition{0, 22};
const Vector2 kAmountBox{240, 80};
const Vector2 kAmountPosition{0, -100};
constexpr int kAmountSize = 72;
const Vector2 kButtonSize{440, 156};
const Vector2 kButtonPosition{0, -560};
constexpr int kButtonCaptionSize = 64;
const engine::Color kLightTint{1.f, 0.93f, 0.6f, 0.9f};

// A heap and its amount on a node of its own; returns the node, the text in amount.
engine::GameObject* Reward(engine::Transform* parent, const char* name, const char* sprite, engine::Text*& amount) {
    engine::GameObject* reward = Node(name, parent, {kHeapSize.x + 40, kRewardSize.y});
    Icon("Heap", reward->transform(), sprite, kHeapSize, kHeapPosition);
    amount = Label("Amount", reward->transform(), "", kAmountSize, engine::Color::White(), kAmountBox, kAmountPosition);
    return reward;
}

void Build(engine::Scene&) {
    // The chest stands on the dimmed screen alone.
    PopupFrame frame = Popup(GameDefine::SCENE_NAME_STAR_CHEST_REWARD, kContentSize, false);
    engine::Transform* content = frame.content->transform();
    StarChestReward::Layout layout;

    Ribbon("Title", content, "STAR CHEST", kRibbonWidth, kRibbonPosition);
    engine::GameObject* light = Node("OpenedChestLight", content, kLightSize, kChestPosition);
    Picture(light, "UI/light_rays", false, kLightTint);
    layout.OpenedChestLight = light->AddComponent<engine::CanvasGroup>();
    engine::GameObject* closed = Node("ClosedChest", content, kChestSize, kChestPosition);
    Picture(closed, "UI/chest");
    layout.ClosedChest = Rect(closed);
    engine::GameObject* opened = Node("OpenedChest", content, kChestSize, kChestPosition);
    Picture(opened, "UI/chest_open");
    layout.OpenedChest = Rect(opened);

    engine::GameObject* rewards = Node("RewardParent", content, kRewardSize, kRewardPosition);
    layout.RewardParent = Rect(rewards);
    engine::Text* coinText = nullptr;
    engine::Text* hintText = nullptr;
    layout.CoinGameObject = Reward(rewards->transform(), "Coin", "UI/reward_coins", coinText);
    layout.CoinText = coinText;
    layout.HintGameObject = Reward(rewards->transform(), "Hint", "UI/reward_hints", hintText);
    layout.HintText = hintText;

    GButton* claim = TextButton("ButtonClaim", content, "UI/button_green", "CLAIM", kButtonCaptionSize, kButtonSize, kButtonPosition);
    layout.ButtonClaim = claim;
    layout.CGButtonClaim = claim->gameObject()->AddComponent<engine::CanvasGroup>();
    layout.Show = engine::Resources::LoadAudioClip("Audio/chest_open");
    frame.root->AddComponent<StarChestReward>(layout);
}

}  // namespace

void StarChestReward::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_STAR_CHEST_REWARD, Build); }
