#pragma once
// Position, rotation and scale of a game object relative to its parent. The hierarchy itself
// (parent, children, sibling order) is kept by the game object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <span>

namespace Engine {

class RectTransform;

class Transform : public Component {
public:
    // The transform as a rect transform, or null (dynamic_cast's answer, kept at construction).
    RectTransform* AsRectTransform() const { return rect_; }

    Vector3 localPosition{};
    Vector3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees; the 2D game only turns about z

    Transform* Parent() const;
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float RotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vector3 LossyScale() const;

    // Maps a point from this transform's space to the world and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // TransformPoint for each point, in place, with the same result: each ancestor's turn is
    // worked out once for them all.
    void TransformPoints(std::span<Vector3> points) const;

    // Called when the object is made (its first parent) and on every parent change; rect
    // transforms recompute their layout from it.
    virtual void OnParentChanged() {}

private:
    friend class RectTransform;
    RectTransform* rect_ = nullptr;
};

inline RectTransform* RectTransformOf(const Transform* t) { return t ? t->AsRectTransform() : nullptr; }

}  // namespace Engine
