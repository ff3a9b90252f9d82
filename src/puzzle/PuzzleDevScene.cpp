/*
 * Sets up one puzzle level as a playable scene from a "pack/level" name, and can grant coins in
 * it. The level is looked up before any object is created, so a failed lookup logs its reason and
 * leaves no half-built scene. Then come the camera, input, controller, tray and coin counter; the
 * shared board coordinate is sized from the level next, and the level is loaded last, once the
 * controller's fields are filled. A later coin grant finds the counter through the currency effect
 * and the flight's starting point by its name in the counter's canvas.
 */
#include "puzzle/PuzzleDevScene.h"

#include "economy/GCurrencyEffect.h"
#include "economy/GPanelCurrency.h"
#include "framework/GameDefine.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "puzzle/Coordinate.h"
#include "puzzle/GameMode.h"
#include "puzzle/InputManager.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/Widget.h"
#include "ui/GInputBlocker.h"

namespace puzzle {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Layout, in world units of a portrait view 24.8 units high and 13.9 across (9:16). The
// camera keeps that whole area in view on any window: a narrower one sees more above and
// below, a wider one more at the sides.
const engine::Vector2 kViewArea{13.9f, 24.8f};
constexpr Vector3 kBoardCentre{0, 4.6f, 0};
constexpr Vector3 kTrayParent{0, -10.4f, 0};  // the tray's middle lands 2.78 above it
constexpr float kLevelSpriteScale = 1.15f;
const Color kBackground = Color::Hex(0xe9cfa8);

// The coin counter, in layout units of a 1080 × 1920 reference screen: top left, in the
// strip above the board.
constexpr int kHudOrder = 100;
const engine::Vector2 kHudReference{1080, 1920};
const engine::Vector2 kCounterSize{290, 88};
// Measured from the top left corner, where BuildHud puts both anchor and pivot: the counter spans
// 70 to 360 across and 22 to 110 below the top edge.
const engine::Vector2 kCounterPosition{70, -22};
const engine::Vector2 kCoinSize{112, 112};
const engine::Vector2 kCoinPosition{-136, 0};
const engine::Vector2 kNumberSize{200, 84};
const engine::Vector2 kNumberPosition{28, 1};
constexpr int kNumberFontSize = 54;
const Color kNumberColor = Color::Hex(0xfff6e6);
// Shared by BuildHud, which creates the point, and GrantDevCoins, which finds it by this name.
constexpr const char* kCoinSourceName = "CoinSource";

// Restart and hint from the keyboard.
class DevKeys : public engine::Behaviour {
public:
    PuzzleCtrl* ctrl = nullptr;
    // Acts when a key is released, and needs ctrl set before the first update.
    void Update() override {
        if (engine::Input::GetKeyUp(engine::KeyCode::R)) ctrl->UseReply();
        if (engine::Input::GetKeyUp(engine::KeyCode::H)) ctrl->UseHint();
    }
};

// An unchecked cast: the object's transform must be a RectTransform, as for those made with
// CreateUI here.
engine::RectTransform* Rect(GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

GameObject* Node(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(position);
    return go;
}

engine::Image* Picture(GameObject* go, const char* sprite) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(sprite));
    // Otherwise the picture could count as UI under the pointer, and the controller ignores
    // presses over UI.
    image->SetRaycastTarget(false);
    return image;
}

// A canvas over the board with the coin counter at the top and the point grants fly from.
void BuildHud(engine::Transform* parent) {
    GameObject* hud = GameObject::CreateUI("Hud", parent);
    hud->SetActive(false);  // the counter reads its fields when it wakes
    hud->AddComponent<engine::Canvas>()->SetSortingOrder(kHudOrder);
    auto* scaler = hud->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kHudReference);
    // Halfway between matching the width and matching the height, so neither alone decides the
    // scale.
    scaler->SetMatchWidthOrHeight(0.5f);
    GameObject::CreateUI(kCoinSourceName, hud->transform());

    GameObject* counter = Node("CoinCounter", hud->transform(), kCounterSize, kCounterPosition);
    Rect(counter)->SetAnchors({0, 1}, {0, 1});
    Rect(counter)->SetPivot({0, 1});
    Picture(counter, "UI/pill")->SetType(engine::Image::Type::Sliced);
    engine::Image* coin = Picture(Node("Coin", counter->transform(), kCoinSize, kCoinPosition), "UI/coin");
    auto* number = Node("Number", counter->transform(), kNumberSize, kNumberPosition)->AddComponent<engine::Text>();
    number->SetFont(engine::Resources::LoadFont("Fonts/Main", kNumberFontSize));
    number->SetFontSize(kNumberFontSize);
    number->SetAlignment(engine::TextAnchor::MiddleCenter);
    number->SetOverflow(engine::TextOverflow::Overflow);
    number->SetColor(kNumberColor);
    number->SetRaycastTarget(false);
    auto* panel = counter->AddComponent<GPanelCurrency>();
    panel->CurrencyName = GameDefine::CURRENCY_NAME_COIN;
    panel->Image = coin;
    panel->TextValue = number;
    hud->SetActive(true);
}

// The level, or null with one line that names it. A level or pack that is there but
// broken has had its own line from the loader, naming the file and the field.
std::shared_ptr<const LevelDefinition> FindLevel(const std::string& packName, const std::string& levelName,
                                                 std::shared_ptr<PackageDefinition>& pack) {
    std::string label = packName + "/" + levelName;
    // Checked apart from loading, so a pack that is absent and one that is broken get different
    // messages.
    if (!engine::Resources::Exists("Game/Packages/" + packName, ".json")) {
        engine::Log::Error("PuzzleDevScene - no level " + label + ": there is no pack " + packName);
        return nullptr;
    }
    // The pack goes out through the reference even when the level is then not found.
    pack = PackageDefinition::Load(packName);
    if (!pack) {
        engine::Log::Error("PuzzleDevScene - cannot play " + label + ": its pack does not load");
        return nullptr;
    }
    for (size_t i = 0; i < pack->Levels.size(); ++i) {
        if (pack->levelNames[i] != levelName) continue;
        // A null entry is logged here and returned as null, without the message below that the
        // level is not in the pack.
        if (!pack->Levels[i]) engine::Log::Error("PuzzleDevScene - cannot play " + label + ": the level does not load");
        return pack->Levels[i];
    }
    engine::Log::Error("PuzzleDevScene - no level " + label + ": pack " + packName + " has no level " + levelName);
    return nullptr;
}

}  // namespace

void GrantDevCoins(int32_t amount, engine::Vector2 screenPoint, Action complete) {
    GCurrencyEffect* effect = GCurrencyEffect::Instance();
    if (!effect) {
        engine::Log::Error("PuzzleDevScene - GrantDevCoins\n\tstatus:no_currency_effect");
        // The callback runs on this path too, so a caller waiting for it is not left hanging.
        GActionExtension::Execute(complete);
        return;
    }
    // Stays null when the counter, its canvas or the named point is missing; the grant is spawned
    // all the same.
    engine::Transform* source = nullptr;
    GPanelCurrency* counter = effect->GetPanelCurrency(GameDefine::CURRENCY_NAME_COIN);
    engine::Canvas* canvas = counter ? counter->GetComponentInParent<engine::Canvas>() : nullptr;
    if (canvas) canvas = canvas->RootCanvas();
    if (canvas) source = canvas->transform()->Find(kCoinSourceName);
    if (source) {
        // Brings the layout up to date before the screen point is converted through the canvas.
        canvas->UpdateLayout();
        source->SetPosition(canvas->ScreenToWorldPoint(screenPoint));
    }
    effect->Spawn(GameDefine::CURRENCY_NAME_COIN, amount, source, "", "", HapticType::LightImpact, false, std::move(complete));
}

PuzzleCtrl* BuildPuzzleDevScene(const std::string& packAndLevel) {
    auto slash = packAndLevel.find('/');
    // The first slash splits: "a/b/c" gives pack "a" and level "b/c". Without a slash both names
    // are the whole string, since npos + 1 wraps to 0.
    std::string packName = packAndLevel.substr(0, slash), levelName = packAndLevel.substr(slash + 1);
    std::shared_ptr<PackageDefinition> pack;
    std::shared_ptr<const LevelDefinition> level = FindLevel(packName, levelName, pack);
    if (!level) return nullptr;
    RegisterPuzzleWidgets();
    GameObject* root = GameObject::Create("Puzzle");
    // The controller treats a missing event system as a pointer over UI and would ignore presses,
    // so one is made unless one is current or an input blocker exists.
    if (!engine::EventSystem::Current() && !GInputBlocker::Instance())
        GameObject::Create("EventSystem", root->transform())->AddComponent<engine::EventSystem>();

    GameObject* cameraObject = GameObject::Create("Camera", root->transform());
    cameraObject->SetTag("MainCamera");
    // One unit behind the -9 depth of a held piece and eight behind the -2 depth of dropped ones.
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFitArea(kViewArea);
    camera->SetBackgroundColor(kBackground);

    root->AddComponent<InputManager>();
    GameObject* ctrlObject = GameObject::Create("PuzzleCtrl", root->transform());
    ctrlObject->transform()->SetLocalPosition(kBoardCentre);
    auto* ctrl = ctrlObject->AddComponent<PuzzleCtrl>();
    ctrl->viewCamera = camera;
    ctrl->LevelSpriteScale = kLevelSpriteScale;
    ctrl->boardBg = GameObject::Create("BoardBg", ctrlObject->transform())->transform();
    GameObject* tray = GameObject::Create("Tray", root->transform());
    tray->transform()->SetLocalPosition(kTrayParent);
    ctrl->initPoint = GameObject::Create("InitPoint", tray->transform())->transform();
    // Placed under the root rather than the controller, and moved by scene position; a held piece
    // hangs from it during a drag.
    ctrl->clickObject = GameObject::Create("ClickObject", root->transform())->transform();
    ctrl->curtain = GameObject::Create("Curtain", root->transform());
    // An active curtain makes the controller ignore touches, so it starts hidden.
    ctrl->curtain->SetActive(false);
    ctrl->PickUpShape = engine::Resources::LoadAudioClip("Audio/pickup");
    ctrl->DropShapeToBoard = engine::Resources::LoadAudioClip("Audio/drop");
    ctrl->ReturnShape = engine::Resources::LoadAudioClip("Audio/return");
    ctrl->Hint = engine::Resources::LoadAudioClip("Audio/hint");
    root->AddComponent<DevKeys>()->ctrl = ctrl;
    BuildHud(root->transform());

    GameMode::gameMode = GameType::HEXA;
    // Replaces the shared coordinate, so the pointer below has to be fetched after it.
    BlocksCoordinate::coordinate() = std::make_unique<BlockHexaCoordinate>();
    BlockCoordinate* board = BlocksCoordinate::coordinate()->coordinate();
    board->set_width(level->Width);
    board->set_height(level->Height);
    // Width and height are the level's own, but the size comes from the default coordinate.
    board->set_size(BlocksCoordinate::coordinate()->defaultCoordinate()->size());
    // A level that is not null means FindLevel has also filled the pack, so it can be dereferenced
    // here.
    ctrl->LoadLevel(*pack, level);
    return ctrl;
}

}  // namespace puzzle
