/*
 * Stays on the GUI refresh list while enabled; each refresh compares the button's state with the
 * last one written and sets the label's colour only on a difference.
 */
#include "ui/GTextColorButtonInteractive.h"

#include "framework/GUpdateManager.h"
#include "platform/Text.h"
#include "ui/GButton.h"

GTextColorButtonInteractive::GTextColorButtonInteractive(GButton* button, engine::Text* text, engine::Color activeColor,
                                                         engine::Color inActiveColor)
    : Button(button), Text(text), ActiveColor(activeColor), InActiveColor(inActiveColor), valid_(button && text) {}

void GTextColorButtonInteractive::OnEnable() {
    if (GUpdateManager* manager = GUpdateManager::Instance(); manager && valid_) manager->AddGUI(this);
}

void GTextColorButtonInteractive::OnDisable() {
    if (GUpdateManager* manager = GUpdateManager::Instance(); manager && valid_) manager->RemoveGUI(this);
}

void GTextColorButtonInteractive::DoGUI() {
    if (!valid_ || !Button || !Text) return;
    bool interactable = Button->IsInteractable();
    // Without written_, a button that starts non-interactable would match the initial false of
    // lastInteractable_ and its label would never get InActiveColor.
    if (written_ && interactable == lastInteractable_) return;
    written_ = true;
    lastInteractable_ = interactable;
    Text->SetColor(interactable ? ActiveColor : InActiveColor);
}
