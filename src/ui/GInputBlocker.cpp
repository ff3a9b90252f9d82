/*
 * Switches one event system on and off by a shared count. Block and UnBlock must come in pairs,
 * and GInputBlockHold keeps its own pair balanced however often it is called.
 */
#include "ui/GInputBlocker.h"

#include "framework/ComponentExtension.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

void GInputBlocker::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplatePath, [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("InputBlocker", parent);
        go->AddComponent<engine::EventSystem>();
        return go;
    });
}

void GInputBlocker::OnAwake() {
    eventSystem_ = ComponentExtension::CreateInstance<engine::EventSystem>(engine::Resources::LoadTemplate(kTemplatePath));
}

void GInputBlocker::Apply(bool on) {
    if (eventSystem_) eventSystem_->SetEnabled(on);
}

void GInputBlocker::Block() {
    GInputBlocker* self = Instance();
    if (!self) return;
    // Only the first of nested blocks drops the current selection.
    if (++self->counter_ == 1 && self->eventSystem_) self->eventSystem_->SetSelectedGameObject(nullptr);
    self->Apply(false);
}

void GInputBlocker::UnBlock() {
    GInputBlocker* self = Instance();
    if (!self) return;
    // Input returns only at zero: after two Blocks, one UnBlock leaves the count at 1 and the
    // event system off.
    self->Apply(--self->counter_ == 0);
}

bool GInputBlocker::IsBlocking() {
    GInputBlocker* self = Instance();
    return self && self->counter_ > 0;
}

void GInputBlockHold::Hold() {
    // One hold adds at most one to the count, however often Hold is called.
    if (held_) return;
    held_ = true;
    GInputBlocker::Block();
}

void GInputBlockHold::Release() {
    // Makes a release by hand followed by the destructor's own count once.
    if (!held_) return;
    held_ = false;
    GInputBlocker::UnBlock();
}
