/*
 * Supplies the loading screen: RegisterScene gives the scene manager a builder, which puts the
 * shared overlay panel and this screen's component on a new root. The component then finds the
 * panel's text, and status updates write to it.
 */
#include "ui/GLoadingVisual.h"

#include "framework/GTemplateDefine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "ui/GOverlayPanel.h"
#include "ui/GSceneCamera.h"

namespace {

// Above every stacked screen and popup, below the fade overlay.
constexpr int kCanvasOrder = 30000;
constexpr const char* kInitialText = "LOADING";

void Build(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::CreateUI(GTemplateDefine::LOADING_SCENE_NAME);
    GOverlayPanel::Build(root, kCanvasOrder, "TextStatus")->SetText(kInitialText);
    root->AddComponent<GSelfOrderElement>();
    // Added after the panel, because GState's Awake calls InitializeView, which searches the
    // children for the text.
    root->AddComponent<GLoadingVisual>();
}

}  // namespace

void GLoadingVisual::InitializeView() { TextStatus = GetComponentInChildren<engine::Text>(true); }

void GLoadingVisual::UpdateStatus(const std::string& status) {
    if (TextStatus) TextStatus->SetText(status);
}

void GLoadingVisual::RegisterScene() { engine::SceneManager::RegisterBuilder(GTemplateDefine::LOADING_SCENE_NAME, Build); }
