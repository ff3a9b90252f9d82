// The layout of the game screen "Game". The world is a portrait view 24.8 units high and
// 13.9 across (9:16) that the camera keeps whole on any window: the board in the upper
// half, the tray on its panel below. The interface is laid out on a 1080 x 1920
// reference: the top bar (home, restart, the level, the hint with its price, the coins),
// the free-hint offer at the left, and the panels of the clear over the tray area.
#include "puzzle/Game.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "economy/GPanelCurrency.h"
#include "framework/CanvasGroupExtension.h"
#include "framework/GameDefine.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "puzzle/HintPrice.h"
#include "puzzle/InputManager.h"
#include "puzzle/PuzzleCtrl.h"
#include "monetisation/GButtonReward.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"
#include "ui/GLayoutKit.h"
#include "ui/GSceneCamera.h"

namespace puzzle {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// World, in units.
const Vector2 kViewArea{13.9f, 24.8f};
constexpr float kViewTop = 12.4f, kViewBottom = -12.4f;
constexpr float kTopBarDepth = 2.0f;    // the top bar's lower edge below the top of the view
// Together with kTopBarDepth this sets the space left for the puzzle: from 12.4 - 2 = 10.4 down to
// -12.4 + 10.8 = -1.6, with its middle at 4.4.
constexpr float kTrayTopHeight = 10.8f;  // the tray panel's upper edge above the bottom of the view
constexpr float kPuzzleOffset = -0.3f;  // a little below the middle: the top bar is taller than it looks
constexpr Vector3 kTrayParent{0, -10.4f, 0};  // the tray's middle lands 2.78 above it
// At the height where the tray's middle lands, -10.4 + 2.78, so the panel and kTrayParent have to
// be moved together. Its z of 1 puts it behind the tray's 0 and before the backdrop's 5, seen from
// the camera at -10.
constexpr Vector3 kTrayPanel{0, -7.62f, 1};
constexpr float kLevelSpriteScale = 1.15f;
constexpr float kBackdropScale = 3.6f;  // covers the tallest phone shapes
const Color kBackground = Color::Hex(0xf3dfbf);

// Interface, in units of a 1080 x 1920 reference screen.
const Vector2 kReference{1080, 1920};
// The bar is packed closely: home covers 24 to 154 from the left, restart 174 to 304, the level
// 318 to 608 and, on a screen 1080 wide, the hint 615 to 745. The coin counter's icon starts at
// 746, so a wider control here needs the others moved.
constexpr float kTopRow = -89;  // middle of the top bar's controls, from the top
const Vector2 kRoundButton{130, 130};
const Vector2 kGlyph{84, 84};
const Vector2 kHomePosition{89, kTopRow};
const Vector2 kRestartPosition{239, kTopRow};
const Vector2 kLevelPosition{463, kTopRow};
const Vector2 kLevelSize{290, 90};
constexpr int kLevelFont = 58;
const Vector2 kHintPosition{-400, kTopRow};  // from the top right
const Vector2 kHintIcon{96, 96};
const Vector2 kPriceSize{104, 50};
const Vector2 kPricePosition{0, -58};
const Vector2 kPriceCoin{38, 38};
constexpr int kPriceFont = 34;
const Vector2 kCounterSize{280, 96};
const Vector2 kCoinCounterPosition{-164, kTopRow};  // from the top right
const Vector2 kStarCounterPosition{0, kTopRow};     // from the top middle
const Vector2 kCounterIcon{104, 104};
const Vector2 kCounterIconPosition{-118, 0};
const Vector2 kCounterNumber{170, 84};
const Vector2 kCounterNumberPosition{30, 1};
constexpr int kCounterFont = 54;

// At 9:16 a world unit is about 77 of these units (1920 / 24.8). The ring, 98 in radius, begins 27
// off the screen's left edge, and the slide of about 39 brings it 12 inside.
const Vector2 kFreeHintPosition{71, -250};  // from the left middle; it slides 0.5 units right
const Vector2 kFreeHintRing{196, 196};
const Vector2 kFreeHintButton{150, 150};
const Vector2 kFreeHintIcon{92, 92};
const Vector2 kFreeHintVideo{58, 58};
const Vector2 kFreeHintVideoPosition{46, -46};

const Vector2 kFingerSize{180, 180};
// The finger's top is 205 from the top of the screen, below the price pill's foot at 172, so it
// points at the hint without covering it.
const Vector2 kFingerPosition{-400, -295};  // under the hint button, from the top right
const Color kShieldColor{0.15f, 0.1f, 0.05f, 0.35f};

// The puzzle's middle, 4.4 world units up, times 77.4 gives 340. It follows from kTopBarDepth and
// kTrayTopHeight, so a change to either needs a new value here.
const Vector2 kStarFrom{0, 340};  // the middle of the board
const Vector2 kRewardPanel{960, 760};
// Measured from the middle of the screen: 422 + 380 puts the foot at 802 of 960, which leaves 158
// under it. On a taller screen the gap grows, as the panel stays centred.
const Vector2 kRewardPanelPosition{0, -422};  // its foot clear of a bottom banner (150)
const Vector2 kRewardTitle{860, 100};
const Vector2 kRewardTitlePosition{0, 305};
constexpr int kTitleFont = 68;
const Vector2 kProgressMark{60, 60};
constexpr float kProgressY = 222, kProgressStep = 74;
const Vector2 kRewardCoin{96, 96};
const Vector2 kRewardCoinPosition{-64, 132};
const Vector2 kRewardAmount{220, 100};
const Vector2 kRewardAmountPosition{70, 132};
constexpr int kRewardFont = 80;
const Vector2 kZoneBar{830, 96};
const Vector2 kZoneBarPosition{0, -20};
// The insets and the five zones fill the bar exactly: 15 + 5 * 160 + 15 = 830. Another zone or
// another width needs kZoneBar changed as well.
constexpr float kZoneInset = 15;
constexpr float kZoneWidth = 160;
constexpr float kZoneHeight = 66;
constexpr int kZoneFont = 44;
// One step of the multiplier bar. The name is both the object's name and, behind an x, its label,
// so "5" reads x5.
struct Zone {
    const char* name;
    const char* sprite;
};
constexpr Zone kZones[] = {{"2", "UI/zone_teal"}, {"3", "UI/zone_orange"}, {"5", "UI/zone_coral"},
                           {"3", "UI/zone_orange"}, {"2", "UI/zone_teal"}};
const Vector2 kNeedle{46, 78};
// Measured from the bar's middle to the needle's foot: the zones reach 33 up, so at 18 the tip is
// 15 inside them.
constexpr float kNeedleY = 18;  // its tip just inside the zones
const Vector2 kClaimX{580, 140};
const Vector2 kClaimXPosition{0, -170};
const Vector2 kClaimXVideo{74, 74};
const Vector2 kClaimXVideoPosition{-218, 4};
const Vector2 kClaimXText{430, 110};
const Vector2 kClaimXTextPosition{40, 4};
constexpr int kClaimXFont = 58;
const Vector2 kClaim{340, 110};
const Vector2 kClaimPosition{0, -305};
constexpr int kClaimFont = 48;

const Vector2 kCompletePanel{900, 400};
const Vector2 kCompletePanelPosition{0, -521};  // it drops 0.5 units into place
const Vector2 kCompleteTitle{800, 110};
const Vector2 kCompleteTitlePosition{0, 110};
const Vector2 kNext{520, 160};
const Vector2 kNextPosition{-110, -60};
const Vector2 kNextText{360, 120};
const Vector2 kNextTextPosition{-30, 4};
const Vector2 kNextGlyph{84, 84};
const Vector2 kNextGlyphPosition{170, 4};
constexpr int kNextFont = 66;
const Vector2 kShare{160, 160};
const Vector2 kSharePosition{265, -60};

const Vector2 kNotice{1000, 120};
const Vector2 kNoticePosition{0, 120};  // from the bottom
constexpr int kNoticeFont = 34;

const Color kCocoa = Color::Hex(0x6b4634);
const Color kCream = Color::Hex(0xfff6e6);
const Color kWhite = Color::White();
const Color kLevelColor = Color::Hex(0x6b4634);
const Color kDisabledTint{0.62f, 0.6f, 0.58f, 0.55f};

// The shared picture: a framed copy of the level picture with the game's name.
constexpr Vector3 kScreenshotCameraAt{1000, 0, -10};
constexpr int kScreenshotWidth = 720, kScreenshotHeight = 900;
const Vector2 kScreenshotReference{720, 900};
const Vector2 kScreenshotPicture{640, 740};
const Vector2 kScreenshotPicturePosition{0, 40};
const Vector2 kScreenshotCaption{640, 80};
const Vector2 kScreenshotCaptionPosition{0, -400};
constexpr int kScreenshotFont = 48;
const Color kScreenshotBackground = Color::Hex(0xfff6e6);

engine::RectTransform* Rect(GameObject* go) { return GLayoutKit::Rect(go); }

GameObject* Node(const char* name, Transform* parent, Vector2 size, Vector2 pos = {}) {
    return GLayoutKit::Node(name, parent, size, pos);
}

// A canvas drawn by camera that scales its reference to any window by the smaller ratio.
void CameraCanvas(GameObject* go, engine::Camera* camera, Vector2 reference) {
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(reference);
    // Expand shows the whole reference and adds room on the longer side: a 1080 x 2400 window
    // gives min(1, 1.25) = 1 and a canvas 2400 high. Controls anchored to an edge follow that
    // edge, while the centred panels stay in the middle.
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
}

// The screen is built anew for every level; its own pictures, fonts and sounds stay
// loaded in between, so only the level's picture is read when a level is entered.
template <class T>
std::shared_ptr<T> Keep(std::shared_ptr<T> asset) {
    // Being inside a template, the list exists once for each asset type. It shares ownership and
    // is never emptied, so only a fixed set of assets should pass through here; the pictures of
    // the levels would pile up.
    static std::vector<std::shared_ptr<const void>> kept;
    auto same = [&asset](const std::shared_ptr<const void>& k) { return k.get() == asset.get(); };
    // An asset already held is told by its address and not added again, so rebuilding the screen
    // does not lengthen the list as long as the loader returns the same object. A null asset is
    // not stored and is handed back as it is.
    if (asset && std::none_of(kept.begin(), kept.end(), same)) kept.push_back(asset);
    return asset;
}

engine::Image* Picture(GameObject* go, const char* sprite, bool sliced = false) {
    engine::Image* image = GLayoutKit::Picture(go, sprite, Color::White(), sliced);
    Keep(image->GetSprite());
    return image;
}

std::shared_ptr<engine::AudioClip> Sound(const char* path) { return Keep(engine::Resources::LoadAudioClip(path)); }

void Anchor(GameObject* go, Vector2 anchor) {
    // Both anchors on one point keep the size fixed and make the position count from that point of
    // the parent: {0, 1} is its top left corner, {1, 1} the top right, {0, 0.5} the middle of the
    // left side. Without this call positions count from the parent's middle.
    Rect(go)->SetAnchors(anchor, anchor);
}

engine::Text* Text(Transform* parent, const char* name, const char* text, int font, Color color, Vector2 size,
                   Vector2 pos = {}) {
    engine::Text* label = GLayoutKit::Label(Node(name, parent, size, pos), text, font, color);
    Keep(label->GetFont());
    return label;
}

// A button on a sprite; it shrinks under the finger and greys out when off.
template <class B = GButton>
B* Button(Transform* parent, const char* name, const char* sprite, Vector2 size, Vector2 pos) {
    GameObject* go = Node(name, parent, size, pos);
    engine::Image* face = Picture(go, sprite, true);
    face->SetRaycastTarget(true);
    go->AddComponent<GButtonScale>();
    auto* tint = go->AddComponent<GButtonTint>();
    // The tint works on the face alone, so glyphs and labels keep their own colours when the
    // button is off.
    tint->TargetGraphic = face;
    tint->Colors.disabledColor = kDisabledTint;
    return go->AddComponent<B>();
}

// A button that plays a rewarded video; it can be pressed only while one is ready.
GButtonReward* VideoButton(Transform* parent, const char* name, const char* sprite, const char* reason, Vector2 size,
                           Vector2 pos) {
    GButtonReward* button = Button<GButtonReward>(parent, name, sprite, size, pos);
    button->Reward.Reason = reason;
    return button;
}

void Glyph(GButton* button, const char* sprite, Vector2 size, Vector2 pos = {}) {
    Picture(Node("Glyph", button->transform(), size, pos), sprite);
}

engine::CanvasGroup* Group(GameObject* go, bool shown) {
    auto* group = go->AddComponent<engine::CanvasGroup>();
    CanvasGroupExtension::SetActive(group, shown);
    return group;
}

// The "0" is a placeholder until the panel writes into the label. The currency's name and the
// label are set while the root is still inactive, so the panel does not wake without them.
GPanelCurrency* Counter(Transform* parent, const char* name, const char* currency, const char* icon, Vector2 pos) {
    GameObject* counter = Node(name, parent, kCounterSize, pos);
    Picture(counter, "UI/pill", true);
    engine::Image* image = Picture(Node("Icon", counter->transform(), kCounterIcon, kCounterIconPosition), icon);
    engine::Text* number = Text(counter->transform(), "Number", "0", kCounterFont, kCream, kCounterNumber, kCounterNumberPosition);
    auto* panel = counter->AddComponent<GPanelCurrency>();
    panel->CurrencyName = currency;
    panel->Image = image;
    panel->TextValue = number;
    return panel;
}

// ---- World ---------------------------------------------------------------------------

engine::Camera* BuildCamera(Transform* root) {
    GameObject* go = GameObject::Create("Camera", root);
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFitArea(kViewArea);
    camera->SetBackgroundColor(kBackground);
    return camera;
}

// The order decides what covers what: the backdrop at -100 lies under the tray at -50, and both
// lie under sprites left at order 0.
engine::SpriteRenderer* WorldSprite(Transform* parent, const char* name, const char* sprite, Vector3 at, float scale, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(Keep(engine::Resources::LoadSprite(sprite)));
    renderer->SetSortingOrder(order);
    return renderer;
}

// The bars' reference points: the puzzle sits halfway between them.
void BuildAnchors(Game* game, Transform* root) {
    GameObject* top = GameObject::Create("TopBar", root);
    top->transform()->SetLocalPosition({0, kViewTop, 0});
    GameObject* topDown = GameObject::Create("TopDown", top->transform());
    topDown->transform()->SetLocalPosition({0, -kTopBarDepth, 0});
    GameObject* bottomBar = GameObject::Create("BottomBar", root);
    bottomBar->transform()->SetLocalPosition({0, kViewBottom, 0});
    GameObject* bottomUp = GameObject::Create("BottomUp", bottomBar->transform());
    bottomUp->transform()->SetLocalPosition({0, kTrayTopHeight, 0});
    game->topDown = topDown->transform();
    game->bottomUp = bottomUp->transform();
    game->PuzzleOffset = kPuzzleOffset;
}

void BuildPuzzle(Game* game, Transform* root, engine::Camera* camera) {
    WorldSprite(root, "Backdrop", "UI/background", {0, 0, 5}, kBackdropScale, -100);
    engine::SpriteRenderer* tray = WorldSprite(root, "Bottom", "Game/tray", kTrayPanel, 1, -50);
    game->bottom = tray->transform();
    game->GameSpriteRendererList = {tray};

    root->gameObject()->AddComponent<InputManager>();
    GameObject* ctrlObject = GameObject::Create("PuzzleCtrl", root);
    auto* ctrl = ctrlObject->AddComponent<PuzzleCtrl>();
    ctrl->viewCamera = camera;
    ctrl->LevelSpriteScale = kLevelSpriteScale;
    ctrl->boardBg = GameObject::Create("BoardBg", ctrlObject->transform())->transform();
    GameObject* trayAnchor = GameObject::Create("Tray", root);
    trayAnchor->transform()->SetLocalPosition(kTrayParent);
    // The controller gets InitPoint and the game gets its parent as puzzleControl, so when the
    // anchor moves, InitPoint goes along. ClickObject hangs on the root and stays where it is.
    ctrl->initPoint = GameObject::Create("InitPoint", trayAnchor->transform())->transform();
    ctrl->clickObject = GameObject::Create("ClickObject", root)->transform();
    ctrl->curtain = GameObject::Create("Curtain", root);
    ctrl->curtain->SetActive(false);
    ctrl->PickUpShape = Sound("Audio/pickup");
    ctrl->DropShapeToBoard = Sound("Audio/drop");
    ctrl->ReturnShape = Sound("Audio/return");
    ctrl->Hint = Sound("Audio/hint");
    game->puzzleCtrl = ctrl;
    game->puzzleControl = trayAnchor->transform();
}

void BuildScreenshot(Game* game, Transform* root) {
    GameObject* shot = GameObject::Create("Screenshot", root);
    GameObject* cameraObject = GameObject::Create("ScreenshotCamera", shot->transform());
    // A thousand units to the side of the play view, which is only 13.9 across, so neither camera
    // catches the other's pictures.
    cameraObject->transform()->SetPosition(kScreenshotCameraAt);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(kScreenshotBackground);
    // Off, and under an object that is made inactive below, so it draws nothing during play; the
    // object has to be active again before a picture can be taken.
    camera->SetEnabled(false);
    GameObject* canvas = GameObject::CreateUI("ScreenshotCanvas", shot->transform());
    CameraCanvas(canvas, camera, kScreenshotReference);
    // The white sprite holds the place until another picture is put in through ScreenshotImage.
    // With the aspect kept, one that is not shaped 640 x 740 is fitted into the frame instead of
    // being stretched.
    engine::Image* picture = Picture(Node("Picture", canvas->transform(), kScreenshotPicture, kScreenshotPicturePosition), "UI/white");
    picture->SetPreserveAspect(true);
    Text(canvas->transform(), "Caption", "TILEWRIGHT", kScreenshotFont, kCocoa, kScreenshotCaption, kScreenshotCaptionPosition);
    shot->SetActive(false);
    game->ScreenshotRoot = shot;
    game->ScreenshotCamera = camera;
    game->ScreenshotImage = picture;
    game->ScreenshotWidth = kScreenshotWidth;
    game->ScreenshotHeight = kScreenshotHeight;
}

// ---- Interface -----------------------------------------------------------------------

struct Controls {
    // Filled by the builders and read once by WireControls, which follows each pointer without a
    // test, so a builder that leaves its button out would hand it a null. The buttons belong to
    // the scene, not to this struct.
    GButton *home, *restart, *hint, *claim, *next, *share;
    GButtonReward *freeHint, *claimX;
};

// Two pills share one place at the button's foot: the number of hints held and the price in coins.
// HintPrice gets both, and the one not in use has to be hidden, as they would cover each other.
GButton* BuildHintButton(Transform* parent) {
    GButton* hint = Button(parent, "Hint", "UI/button_orange", kRoundButton, kHintPosition);
    Anchor(hint->gameObject(), {1, 1});
    Glyph(hint, "UI/hint", kHintIcon);
    GameObject* count = Node("HintCount", hint->transform(), kPriceSize, kPricePosition);
    Picture(count, "UI/zone_coral", true);
    engine::Text* number = Text(count->transform(), "Number", "0", kPriceFont, kWhite, kPriceSize);
    auto* hints = count->AddComponent<GPanelCurrency>();
    hints->CurrencyName = GameDefine::CURRENCY_NAME_HINT;
    hints->TextValue = number;
    GameObject* price = Node("HintPrice", hint->transform(), kPriceSize, kPricePosition);
    Picture(price, "UI/zone_coral", true);
    Picture(Node("Coin", price->transform(), kPriceCoin, {-26, 0}), "UI/coin");
    Text(price->transform(), "Number", std::to_string(GameDefine::GAME_HINT_PRICE).c_str(), kPriceFont, kWhite, {60, 50}, {16, 0});
    auto* panels = hint->gameObject()->AddComponent<HintPrice>();
    panels->m_PanelHint = count;
    panels->m_PanelCoin = price;
    return hint;
}

// The playing controls: the top bar's buttons and level, and the free-hint offer.
void BuildGameGroup(Game* game, Transform* canvas, Controls& c) {
    GameObject* group = GameObject::CreateUI("GameGroup", canvas);
    // Stretched over the canvas, so the corners its children are anchored to are the corners of
    // the screen. With a fixed size the top bar would drift from the edges on other window shapes.
    Rect(group)->Stretch();
    game->GameGroup = Group(group, true);
    c.home = Button(group->transform(), "Home", "UI/button_teal", kRoundButton, kHomePosition);
    Anchor(c.home->gameObject(), {0, 1});
    Glyph(c.home, "UI/home", kGlyph);
    c.restart = Button(group->transform(), "Restart", "UI/button_teal", kRoundButton, kRestartPosition);
    Anchor(c.restart->gameObject(), {0, 1});
    Glyph(c.restart, "UI/restart", kGlyph);
    engine::Text* level = Text(group->transform(), "Level", "", kLevelFont, kLevelColor, kLevelSize, kLevelPosition);
    Anchor(level->gameObject(), {0, 1});
    c.hint = BuildHintButton(group->transform());
    game->ButtonHome = c.home;
    game->ButtonHint = c.hint;
    game->TextLevel = level;

    GameObject* offer = Node("FreeHintOffer", group->transform(), kFreeHintRing, kFreeHintPosition);
    Anchor(offer, {0, 0.5f});
    // Hidden until the game makes the offer. As a child of the game group it also goes when that
    // group is hidden.
    game->ButtonFreeHint = Group(offer, false);
    engine::Image* ring = Picture(Node("Ring", offer->transform(), kFreeHintRing), "UI/ring");
    // A filled picture is drawn only as far round as its fill amount, which lets the ring serve as
    // a dial through FreeHintSlider. At 196 across against the button's 150, it shows 23 all
    // around.
    ring->SetType(engine::Image::Type::Filled);
    ring->SetFillMethod(engine::Image::FillMethod::Radial360);
    ring->SetColor(Color::Hex(0x9b84d6));
    game->FreeHintSlider = ring;
    c.freeHint = VideoButton(offer->transform(), "FreeHint", "UI/button_teal", GameDefine::ADVERTISEMENT_REASON_FREE_HINT,
                             kFreeHintButton, {});
    Glyph(c.freeHint, "UI/hint", kFreeHintIcon);
    Glyph(c.freeHint, "UI/video", kFreeHintVideo, kFreeHintVideoPosition);
}

// The counters stay while the playing controls go: the star and the coins fly to them.
void BuildCounters(Game* game, Transform* canvas) {
    GPanelCurrency* coins = Counter(canvas, "CoinCounter", GameDefine::CURRENCY_NAME_COIN, "UI/coin", kCoinCounterPosition);
    Anchor(coins->gameObject(), {1, 1});
    // It covers 370 to 680 across on a screen 1080 wide, over the level and part of the hint
    // button, so it has to stay hidden while the playing controls are up.
    GPanelCurrency* stars = Counter(canvas, "StarCounter", GameDefine::CURRENCY_NAME_STAR, "UI/star", kStarCounterPosition);
    Anchor(stars->gameObject(), {0.5f, 1});
    // Switched off twice, here as a group and below as an object; both have to be turned on before
    // it is seen.
    game->StarCounter = Group(stars->gameObject(), false);
    stars->gameObject()->SetActive(false);  // it shows from the clear on
}

void BuildTutorial(Game* game, Transform* canvas) {
    // Made before the other parts of the canvas, so it lies under them: once shown, it dims the
    // world behind and takes the touches that miss the controls, while the buttons above stay
    // within reach.
    GameObject* shield = GameObject::CreateUI("Shield", canvas);
    Rect(shield)->Stretch();
    Picture(shield, "UI/white")->SetColor(kShieldColor);
    shield->GetComponent<engine::Image>()->SetRaycastTarget(true);
    game->Shield = Group(shield, false);
}

void BuildFinger(Game* game, Transform* canvas) {
    GameObject* finger = Node("Finger", canvas, kFingerSize, kFingerPosition);
    Anchor(finger, {1, 1});
    Picture(finger, "UI/finger");
    game->Finger = Group(finger, false);
}

void BuildRewardGroup(Game* game, Transform* canvas, Controls& c) {
    GameObject* panel = Node("RewardGroup", canvas, kRewardPanel, kRewardPanelPosition);
    Picture(panel, "UI/panel", true);
    game->RewardGroup = Group(panel, false);
    Transform* p = panel->transform();
    Text(p, "Title", "LEVEL COMPLETE", kTitleFont, kCocoa, kRewardTitle, kRewardTitlePosition);
    for (int i = 0; i < GameDefine::GAME_REWARD_COUNT; ++i) {
        // Centres the row on the panel whatever the count: five marks, for example, would stand at
        // -148, -74, 0, 74 and 148.
        float x = (static_cast<float>(i) - (GameDefine::GAME_REWARD_COUNT - 1) * 0.5f) * kProgressStep;
        game->RewardProgress.push_back(Picture(Node("Progress", p, kProgressMark, {x, kProgressY}), "UI/coin"));
    }
    GameObject* coin = Node("RewardCoin", p, kRewardCoin, kRewardCoinPosition);
    Picture(coin, "UI/coin");
    game->RewardCoinPosition = coin->transform();
    game->RewardText = Text(p, "RewardText", "+4", kRewardFont, kCocoa, kRewardAmount, kRewardAmountPosition);
    game->RewardText->SetAlignment(engine::TextAnchor::MiddleLeft);

    GameObject* bar = Node("Zones", p, kZoneBar, kZoneBarPosition);
    Picture(bar, "UI/bar_back", true);
    float x = kZoneInset;
    for (const Zone& zone : kZones) {
        GameObject* step = Node(zone.name, bar->transform(), {kZoneWidth, kZoneHeight}, {x, 0});
        Anchor(step, {0, 0.5f});
        // With anchor and pivot at the left end, x is the zone's left edge, and the zones follow
        // without gaps: 15, 175, 335, 495, 655.
        Rect(step)->SetPivot({0, 0.5f});
        Picture(step, zone.sprite, true);
        Text(step->transform(), "Label", (std::string("x") + zone.name).c_str(), kZoneFont, kWhite, {kZoneWidth, kZoneHeight});
        game->RewardStep.push_back(Rect(step));
        x += kZoneWidth;
    }
    GameObject* needle = Node("Needle", bar->transform(), kNeedle, {kZoneInset, kNeedleY});
    Anchor(needle, {0, 0.5f});
    // The pivot at the foot makes the needle's position that of its tip, measured like the zones
    // from the bar's left end. It starts at 15, the left edge of the first zone.
    Rect(needle)->SetPivot({0.5f, 0});
    Picture(needle, "UI/needle");
    game->RewardIndicator = Rect(needle);

    c.claimX = VideoButton(p, "ClaimX", "UI/button_orange", GameDefine::ADVERTISEMENT_REASON_CLAIM_X, kClaimX, kClaimXPosition);
    Glyph(c.claimX, "UI/video", kClaimXVideo, kClaimXVideoPosition);
    game->TextClaimX = Text(c.claimX->transform(), "Text", "CLAIM X1", kClaimXFont, kWhite, kClaimXText, kClaimXTextPosition);
    game->ButtonClaimX = c.claimX;
    c.claim = Button(p, "Claim", "UI/button_teal", kClaim, kClaimPosition);
    Text(c.claim->transform(), "Text", "CLAIM", kClaimFont, kWhite, kClaim, {0, 4});
}

void BuildCompleteGroup(Game* game, Transform* canvas, Controls& c) {
    GameObject* panel = Node("CompleteGroup", canvas, kCompletePanel, kCompletePanelPosition);
    Picture(panel, "UI/panel", true);
    game->CompleteGroup = Group(panel, false);
    Transform* p = panel->transform();
    Text(p, "Title", "WELL DONE!", kTitleFont, kCocoa, kCompleteTitle, kCompleteTitlePosition);
    c.next = Button(p, "Next", "UI/button_green", kNext, kNextPosition);
    Text(c.next->transform(), "Text", "NEXT", kNextFont, kWhite, kNextText, kNextTextPosition);
    Glyph(c.next, "UI/play", kNextGlyph, kNextGlyphPosition);
    c.share = Button(p, "Share", "UI/button_teal", kShare, kSharePosition);
    Glyph(c.share, "UI/share", kGlyph);
}

void BuildNotice(Game* game, Transform* canvas) {
    GameObject* notice = Node("ShareNotice", canvas, kNotice, kNoticePosition);
    Anchor(notice, {0.5f, 0});
    Picture(notice, "UI/pill", true);
    engine::Text* text = Text(notice->transform(), "Text", "", kNoticeFont, kCream, kNotice - Vector2{40, 10});
    text->SetOverflow(engine::TextOverflow::Wrap);
    // What is switched off is the pill, while the game holds the text inside it; to show the
    // notice, the text's parent has to be activated.
    notice->SetActive(false);
    game->ShareNotice = text;
}

void BuildInterface(Game* game, Transform* root, engine::Camera* camera, Controls& c) {
    GameObject* canvas = GameObject::CreateUI("Canvas", root);
    CameraCanvas(canvas, camera, kReference);
    Transform* t = canvas->transform();
    // Siblings are drawn in the order they are made, so the order of these calls is the stacking:
    // the shield under everything, the panels of the clear over the controls and counters, the
    // finger and the notice on top.
    BuildTutorial(game, t);
    BuildGameGroup(game, t, c);
    BuildCounters(game, t);
    GameObject* starFrom = Node("RewardStarPosition", t, {}, kStarFrom);
    game->RewardStarPosition = starFrom->transform();
    BuildRewardGroup(game, t, c);
    BuildCompleteGroup(game, t, c);
    BuildFinger(game, t);
    BuildNotice(game, t);
}

void Wire(engine::Event<>& event, Game* game, void (Game::*handler)()) {
    // The listener holds the game by a plain pointer and is not removed again. That relies on the
    // buttons and the game sitting under the same root and going together; an event that outlives
    // the screen must not be wired this way.
    event.Add([game, handler] { (game->*handler)(); });
}

void WireControls(Game* game, const Controls& c) {
    Wire(c.home->onClick(), game, &Game::OnButtonHome);
    Wire(c.restart->onClick(), game, &Game::OnButtonRetry);
    Wire(c.hint->onClick(), game, &Game::OnButtonHint);
    Wire(c.claim->onClick(), game, &Game::OnButtonClaim);
    Wire(c.next->onClick(), game, &Game::OnButtonNext);
    Wire(c.share->onClick(), game, &Game::OnButtonShare);
    // The video buttons are wired to the outcome of the video, not to the press, so the free hint
    // and the larger claim wait for OnSuccess.
    Wire(c.freeHint->Reward.OnSuccess, game, &Game::OnButtonFreeHint);
    Wire(c.freeHint->Reward.OnFail, game, &Game::OnButotnFreeHintFail);
    Wire(c.claimX->Reward.OnSuccess, game, &Game::OnButtonX);
}

void Build(engine::Scene&) {
    GameObject* root = GameObject::Create(GameDefine::SCENE_NAME_GAME);
    root->SetActive(false);  // the screen and the counters wake once their fields are set
    Transform* t = root->transform();
    engine::Camera* camera = BuildCamera(t);
    root->AddComponent<GSceneCamera>(camera);
    auto* game = root->AddComponent<Game>();
    BuildAnchors(game, t);
    BuildPuzzle(game, t, camera);
    Controls controls{};
    BuildInterface(game, t, camera, controls);
    BuildScreenshot(game, t);
    WireControls(game, controls);
    game->ButtonFreeHintShow = Sound("Audio/free_hint");
    game->StarCollected = Sound("Audio/star");
    game->LevelComplete = Sound("Audio/level_complete");
    game->FadeEmboss = Sound("Audio/outline_fade");
    // Whatever is set after this comes too late for code that runs on waking, so new fields and
    // sounds belong above it.
    root->SetActive(true);
}

}  // namespace

// Only hands over the name and the builder; nothing is made until the scene is loaded. It has to
// run before the first load of the game scene.
void Game::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_GAME, Build); }

}  // namespace puzzle
