#pragma once
// Transform: position, z rotation and scale of an object relative to its parent, and the
// parent/children hierarchy with sibling order. World values are composed on demand and
// cached until something above changes.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

// 2D affine map plus a z offset: world = M * local.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
    }
    Affine Inverse() const;
    static Affine Compose(Vector3 position, float zDegrees, Vector3 scale);
};

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Transform* Parent() const { return parent_; }
    // Refused (logged) when parent is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    // Calls f(child) for each child there was when the walk began and that is still a
    // child when its turn comes; f may add, remove or reorder children meanwhile.
    template <class F> void ForEachChild(F&& f) const {
        auto& stack = WalkStack();  // shared by nested walks, so it stops growing
        size_t begin = stack.size();
        stack.insert(stack.end(), children_.begin(), children_.end());
        size_t end = stack.size();
        for (size_t i = begin; i < end; ++i)
            if (Transform* child = stack[i]; child->parent_ == this) f(child);
        stack.resize(begin);
    }
    Transform* Find(std::string_view name) const;  // direct child by name; "a/b" walks down
    Transform* Root();
    bool IsChildOf(const Transform* ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float LocalRotationZ() const { return localRotationZ_; }  // degrees, counter-clockwise
    void SetLocalRotationZ(float degrees);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }
    const Affine& LocalToWorld() const;

protected:
    // Rect transforms keep their anchored position in step with the local position.
    virtual void OnLocalPositionChanged() {}
    virtual void OnParentChanged() {}
    void MarkDirty();
    Vector3 localPosition_;

private:
    friend class GameObject;
    friend class ObjectWorld;
    static std::vector<Transform*>& WalkStack();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    float localRotationZ_ = 0;
    Vector3 localScale_ = Vector3::One();
    mutable Affine world_;
    mutable bool dirty_ = true;
};

}  // namespace engine
