/*
 * Builds the purchase overlay as a template and puts one of three fixed texts on it.
 * RegisterTemplate has to run before GIAP first loads that template; the Show methods change only
 * the text, and GIAP switches the object on and off.
 */
#include "monetisation/GIAPVisual.h"

#include "framework/GTemplateDefine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "ui/GOverlayPanel.h"

namespace {

engine::GameObject* Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("IAP", parent);
    engine::Text* text = GOverlayPanel::Build(root, GIAPVisual::kCanvasOrder, "Text");
    root->AddComponent<GIAPVisual>()->Text = text;
    // Starts hidden; GIAP::Show activates it.
    root->SetActive(false);
    return root;
}

}  // namespace

void GIAPVisual::RegisterTemplate() { engine::Resources::RegisterTemplate(GTemplateDefine::IAP_VISUAL_PATH, Build); }

void GIAPVisual::ShowLoading() { Show(GTemplateDefine::IAP_LOADING); }
void GIAPVisual::ShowFailPurchase() { Show(GTemplateDefine::IAP_FAIL); }
void GIAPVisual::ShowPending() { Show(GTemplateDefine::IAP_PENDING); }

void GIAPVisual::Show(const char* text) {
    if (Text) Text->SetText(text);
}
