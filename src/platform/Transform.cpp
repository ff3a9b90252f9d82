/*
 * Keeps the parent and child links and works out world values from local ones. Setters store a
 * local value and mark the subtree dirty; LocalToWorld later rebuilds just the dirty maps, parents
 * first. World setters convert through the parent and then use the local setters. Objects without
 * a parent are ordered by their scene, so moving between parent and root also updates the scene's
 * root list.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace engine {

// Scales, then rotates, then moves. With 90 degrees and scale (2, 1), the local point (1, 0)
// becomes (2, 0) and then (0, 2) before p is added. The z scale plays no part in the map.
Affine Affine::Compose(Vector3 p, float zDegrees, Vector3 s) {
    float r = zDegrees * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on x or y cannot be undone. This map sends every point to x = 0, y = 0 instead
    // of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0, -tz};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
}

Transform::~Transform() = default;

void Transform::MarkDirty() {
    if (dirty_) return;  // children of a dirty node are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

const Affine& Transform::LocalToWorld() const {
    if (dirty_) {
        Affine local = Affine::Compose(localPosition_, localRotationZ_, localScale_);
        // Asking the parent first cleans it before this node, so a clean node has no dirty
        // ancestor. MarkDirty's early return depends on that.
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform - SetParent: " + gameObject()->Name() + " cannot go under " + parent->gameObject()->Name() +
                   ", which is itself or below it");
        return;
    }
    // World values must be read while the old parent is still linked.
    Vector3 worldPos = Position();
    float worldRot = RotationZ();
    Vector3 worldScale = LossyScale();
    GameObject* go = gameObject();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    } else if (go->scene_) {
        go->scene_->RemoveRoot(go);
    }
    Scene* oldScene = go->scene();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // Here scene_ is held by roots only: cleared on gaining a parent, set again on becoming a
        // root.
        go->scene_ = nullptr;
    } else {
        go->scene_ = oldScene;
        if (oldScene) oldScene->AddRoot(go);
    }
    if (worldPositionStays) {
        float parentRot = parent ? parent->RotationZ() : 0;
        Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        // Solves for the local values that give the old world ones: world 90 under a parent at 30
        // gives 60, and world scale 3 under 2 gives 1.5. A parent scale of 0 has no answer, so 0
        // is used.
        localRotationZ_ = worldRot - parentRot;
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    }
    // Cleared so that MarkDirty cannot return early and reaches the whole subtree, whose world
    // maps hung on the old parent.
    dirty_ = false;
    MarkDirty();
    // Rect transforms take their anchored position from the kept world place, or else lay
    // out again from the anchored position they had.
    if (worldPositionStays) OnLocalPositionChanged();
    // Told last, so the listeners see the new links and place.
    OnParentChanged();
    go->UpdateActiveInHierarchy();
    go->BroadcastToTree([](Component* c) { c->OnTransformParentChanged(); });
}

// Lives to the end of the process, like the object slots: statics torn down at exit may still walk.
std::vector<Transform*>& Transform::WalkStack() {
    static auto* stack = new std::vector<Transform*>;
    return *stack;
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->Name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // Does not stop at the first match: if two children are called "a" and only the second has
        // a "b", "a/b" still finds it.
        if (Transform* found = c->Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this node, so a transform counts as its own child; SetParent relies on that
// to refuse itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* s = gameObject()->scene();
        return s ? s->RootIndex(gameObject()) : 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* s = gameObject()->scene()) s->SetRootIndex(gameObject(), index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The index counts places after removal: moving A to 2 in A, B, C gives B, C, A. Clamping lets
    // SetAsLastSibling pass a huge number.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
    // Called after the value is stored, so an override reads the new position.
    OnLocalPositionChanged();
}

void Transform::SetLocalRotationZ(float degrees) {
    localRotationZ_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::Position() const { return LocalToWorld().Apply({0, 0, 0}); }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// Adds up degrees along the chain without wrapping: 270 under 180 reads 450.
float Transform::RotationZ() const { return parent_ ? parent_->RotationZ() + localRotationZ_ : localRotationZ_; }

void Transform::SetRotationZ(float degrees) { SetLocalRotationZ(parent_ ? degrees - parent_->RotationZ() : degrees); }

Vector3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotation, so under a turned, unevenly scaled parent it
    // can differ from what LocalToWorld does.
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

}  // namespace engine
