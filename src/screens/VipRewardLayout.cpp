// The daily VIP reward popup's layout: a cream panel under a gold-crowned ribbon, the
// day's gift (coins and hints, each a heap and an amount) on an inner panel, and claim.
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "screens/RewardLayout.h"
#include "screens/VipReward.h"
#include "ui/GButton.h"

namespace {

using namespace screens::layout;
using engine::Vector2;

const Vector2 kPanelSize{880, 1000};
constexpr float kRibbonWidth = 700;
// The panel's top edge is at 1000 / 2 = 500, so the ribbon's middle lies 30 units below it.
const Vector2 kRibbonPosition{0, 470};
const Vector2 kVipSize{180, 180};
const Vector2 kVipPosition{0, 330};
const Vector2 kSubtitleBox{760, 70};
const Vector2 kSubtitlePosition{0, 200};
constexpr int kSubtitleSize = 46;
const Vector2 kGiftSize{720, 380};
// The gift panel spans y from -230 to 150. That leaves 15 units to the subtitle, whose lower edge
// is 200 - 35 = 165, and 65 to the button, whose top is -370 + 75 = -295.
const Vector2 kGiftPosition{0, -40};
const Vector2 kHeapSize{200, 200};
// Used with both signs to mirror the two heaps. Each is 200 wide, so the right one covers x from
// 70 to 270, within the inner panel's half width of 360.
constexpr float kHeapX = 170;
constexpr float kHeapY = 36;
const Vector2 kAmountBox{220, 80};
// The amount box reaches up to -120 + 40 = -80 and the heap down to 36 - 100 = -64, so 16 units
// separate them.
constexpr float kAmountY = -120;
constexpr int kAmountSize = 68;
const Vector2 kButtonSize{420, 150};
const Vector2 kButtonPosition{0, -370};
constexpr int kButtonCaptionSize = 60;

void Build(engine::Scene&) {
    PopupFrame frame = Popup(GameDefine::SCENE_NAME_VIP_REWARD, kPanelSize);
    engine::Transform* content = frame.content->transform();
    VipReward::Layout layout;

    Icon("Vip", content, "UI/vip", kVipSize, kVipPosition);
    Label("Subtitle", content, "Your daily VIP gift", kSubtitleSize, kCocoa, kSubtitleBox, kSubtitlePosition);
    engine::GameObject* gift = Node("PanelDailyReward", content, kGiftSize, kGiftPosition);
    Picture(gift, "UI/panel_inner", true);
    layout.PanelDailyReward = gift;
    Icon("Coins", gift->transform(), "UI/reward_coins", kHeapSize, {-kHeapX, kHeapY});
    // The amount is left empty here; VipReward::InitializeView writes it from the reward
    // constants, which keeps the numbers out of the layout.
    layout.TextCoin = Label("TextCoin", gift->transform(), "", kAmountSize, kCocoa, kAmountBox, {-kHeapX, kAmountY});
    Icon("Hints", gift->transform(), "UI/reward_hints", kHeapSize, {kHeapX, kHeapY});
    layout.TextHint = Label("TextHint", gift->transform(), "", kAmountSize, kCocoa, kAmountBox, {kHeapX, kAmountY});

    layout.ButtonClaim = TextButton("ButtonClaim", content, "UI/button_green", "CLAIM", kButtonCaptionSize, kButtonSize, kButtonPosition);
    Ribbon("Title", content, "VIP REWARD", kRibbonWidth, kRibbonPosition);
    // The layout is handed over only after its four fields are set, because the constructor copies
    // them into the component's members.
    frame.root->AddComponent<VipReward>(layout);
}

}  // namespace

void VipReward::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_VIP_REWARD, Build); }
