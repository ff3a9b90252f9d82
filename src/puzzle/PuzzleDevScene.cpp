#include "puzzle/PuzzleDevScene.h"

#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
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

// Restart and hint from the keyboard.
class DevKeys : public engine::Behaviour {
public:
    PuzzleCtrl* ctrl = nullptr;
    void Update() override {
        if (engine::Input::GetKeyUp(engine::KeyCode::R)) ctrl->UseReply();
        if (engine::Input::GetKeyUp(engine::KeyCode::H)) ctrl->UseHint();
    }
};

}  // namespace

PuzzleCtrl* BuildPuzzleDevScene(const std::string& packAndLevel) {
    auto slash = packAndLevel.find('/');
    std::string packName = packAndLevel.substr(0, slash), levelName = packAndLevel.substr(slash + 1);
    auto pack = PackageDefinition::Load(packName);
    std::shared_ptr<const LevelDefinition> level;
    if (pack)
        for (auto& l : pack->Levels)
            if (l && l->name() == levelName) level = l;
    if (!level) {
        engine::Log::Error("PuzzleDevScene - no level " + packAndLevel);
        return nullptr;
    }
    RegisterPuzzleWidgets();
    GameObject* root = GameObject::Create("Puzzle");
    if (!engine::EventSystem::Current() && !GInputBlocker::Instance())
        GameObject::Create("EventSystem", root->transform())->AddComponent<engine::EventSystem>();

    GameObject* cameraObject = GameObject::Create("Camera", root->transform());
    cameraObject->SetTag("MainCamera");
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
    ctrl->clickObject = GameObject::Create("ClickObject", root->transform())->transform();
    ctrl->curtain = GameObject::Create("Curtain", root->transform());
    ctrl->curtain->SetActive(false);
    ctrl->PickUpShape = engine::Resources::LoadAudioClip("Audio/pickup");
    ctrl->DropShapeToBoard = engine::Resources::LoadAudioClip("Audio/drop");
    ctrl->ReturnShape = engine::Resources::LoadAudioClip("Audio/return");
    ctrl->Hint = engine::Resources::LoadAudioClip("Audio/hint");
    root->AddComponent<DevKeys>()->ctrl = ctrl;

    GameMode::gameMode = GameType::HEXA;
    BlocksCoordinate::coordinate() = std::make_unique<BlockHexaCoordinate>();
    BlockCoordinate* board = BlocksCoordinate::coordinate()->coordinate();
    board->set_width(level->Width);
    board->set_height(level->Height);
    board->set_size(BlocksCoordinate::coordinate()->defaultCoordinate()->size());
    ctrl->LoadLevel(*pack, level);
    return ctrl;
}

}  // namespace puzzle
