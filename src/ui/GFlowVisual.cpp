/*
 * Builds the objects the flow lives on, in code rather than from an asset. RegisterTemplates ties
 * the two builders to their template paths, and loading the flow template runs BuildFlow, which in
 * turn loads the shield template and keeps one hidden copy. GFlow later clones that copy through
 * ShieldPrefab, so both templates must be registered before GFlow wakes.
 */
#include "ui/GFlowVisual.h"

#include "framework/GTemplateDefine.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "ui/GButtonBack.h"
#include "ui/GShield.h"

namespace {

const engine::Color kCameraBackground = engine::Color::Hex(0x1d2b44);
const engine::Color kTransitionColor = engine::Color::Black();
// An alpha of 0.72 lets 28 percent of the picture behind a shield show through.
const engine::Color kShieldColor{0.f, 0.f, 0.f, 0.72f};
constexpr float kCameraSize = 5.f;
// Below the cameras of scenes: the default view is only the backdrop of the interface.
constexpr float kCameraDepth = -1.f;

// Valid only for objects whose transform is a RectTransform, such as those made with CreateUI; the
// cast is not checked.
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

// A full-screen image stretched over its parent.
engine::Image* FullScreenImage(const char* name, engine::Transform* parent, engine::Color color) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    Rect(go)->Stretch();
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite("UI/white"));
    image->SetColor(color);
    return image;
}

engine::Canvas* AddRootCanvas(engine::GameObject* go, int order) {
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
    go->AddComponent<engine::CanvasScaler>();
    return canvas;
}

engine::GameObject* BuildShield(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("Shield", parent);
    // The order 0 is only a start value: the flow sets the real one when the shield joins its
    // stack, unless the shield orders itself.
    AddRootCanvas(go, 0);
    go->AddComponent<engine::CanvasGroup>();
    engine::Image* dim = FullScreenImage("Dim", go->transform(), kShieldColor);
    // A tap beside a popup is a back request: the popup on top decides what it means.
    dim->gameObject()->AddComponent<GButtonBack>();
    go->AddComponent<GShield>();
    return go;
}

engine::GameObject* BuildFlow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Flow", parent);
    auto* visual = root->AddComponent<GFlowVisual>();

    // Screens parked here leave their own scenes, which can then be unloaded while the screens
    // wait for reuse.
    visual->SceneParent = engine::GameObject::Create("SceneParent", root->transform())->transform();

    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera", root->transform());
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kCameraSize);
    camera->SetDepth(kCameraDepth);
    camera->SetBackgroundColor(kCameraBackground);
    visual->UICamera = camera;

    engine::GameObject* transition = engine::GameObject::CreateUI("Transition", root->transform());
    AddRootCanvas(transition, GTemplateDefine::FLOW_TRANSITION_ORDER);
    // The group sits on the parent of the overlay image, so a fade changes the group's alpha and
    // leaves the image's colour alone.
    visual->TransitionCanvasGroup = transition->AddComponent<engine::CanvasGroup>();
    FullScreenImage("Overlay", transition->transform(), kTransitionColor);
    // Starts hidden, because the flow takes an active overlay for a running transition.
    transition->SetActive(false);
    visual->Transition = transition;

    engine::GameObject* shields = engine::GameObject::Create("Shields", root->transform());
    const engine::Template* shield = engine::Resources::LoadTemplate(GTemplateDefine::FLOW_SHIELD_PREFAB_PATH);
    if (shield) {
        engine::GameObject* templateObject = engine::Instantiate(*shield, shields->transform());
        // GetShield copies this name on to each shield it makes.
        templateObject->SetName(shield->Name());
        // Kept inactive so that it never dims the display itself. It is not in the flow's
        // ShieldList, so it is not handed out as a free shield.
        templateObject->SetActive(false);
        visual->Shield = templateObject;
    }
    return root;
}

}  // namespace

GShield* GFlowVisual::ShieldPrefab() {
    // A failed lookup is not remembered: while the result is null and Shield is set, each call
    // looks again.
    if (!shieldPrefab_ && Shield) shieldPrefab_ = Shield->GetComponent<GShield>();
    return shieldPrefab_.Get();
}

void GFlowVisual::RegisterTemplates() {
    engine::Resources::RegisterTemplate(GTemplateDefine::FLOW_SHIELD_PREFAB_PATH, BuildShield);
    engine::Resources::RegisterTemplate(GTemplateDefine::FLOW_PREFAB_PATH, BuildFlow);
}
