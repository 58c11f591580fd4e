/*
 * Computes world position, rotation about Z and scale by walking up the GameObject hierarchy,
 * which holds the parent and child links. Only local values are stored, so each world value is
 * worked out anew on every call and the setters convert back into the parent's space.
 * TransformPoint and InverseTransformPoint are the two directions everything positional rests on.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace Engine {
namespace {
// Turns counter-clockwise in a y-up plane and leaves z alone; 90 degrees takes (2, 0) to (0, 2).
// Zero returns early, saving the sine and cosine.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = gameObject()->Parent();
    return p ? p->transform() : nullptr;
}

size_t Transform::ChildCount() const { return gameObject()->Children().size(); }

Transform* Transform::GetChild(size_t index) const {
    const auto& kids = gameObject()->Children();
    return index < kids.size() ? kids[index]->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // The world values must be read before the link changes, because afterwards they would be
    // computed through the new parent.
    Vector3 world = Position();
    float rot = RotationZ();
    Vector3 scale = LossyScale();
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(world);
        SetRotationZ(rot);
        Vector3 ps = parent ? parent->LossyScale() : Vector3{1, 1, 1};
        // Dividing by the new parent's world scale keeps the size: 2 under a parent of 4 gives a
        // local 0.5. An axis the parent flattens to 0 gets 0 instead of a division by zero.
        localScale = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0, ps.z != 0 ? scale.z / ps.z : 0};
    }
}

int Transform::GetSiblingIndex() const { return gameObject()->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject()->SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { gameObject()->SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = gameObject()->FindChild(path);
    return g ? g->transform() : nullptr;
}

// The order is scale, rotate, move, then the same in each ancestor. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale), localRotationZ) + localPosition;
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

// Applies the steps of TransformPoint in place, one level at a time for the whole span, so the
// sine and cosine are computed once per level and not once per point. Both must keep the same
// order of steps.
void Transform::TransformPoints(std::span<Vector3> points) const {
    for (const Transform* t = this; t; t = t->Parent()) {
        const Vector3 scale = t->localScale, position = t->localPosition;
        if (t->localRotationZ == 0) {
            for (Vector3& p : points) p = Vector3::Scale(p, scale) + position;
            continue;
        }
        const float r = t->localRotationZ * kDeg2Rad;
        const float c = std::cos(r), s = std::sin(r);
        for (Vector3& p : points) {
            const Vector3 v = Vector3::Scale(p, scale);
            p = Vector3{v.x * c - v.y * s, v.x * s + v.y * c, v.z} + position;
        }
    }
}

// Undoes the outermost ancestor first, then moves, rotates and scales back at this level: (5, 2)
// returns to (1, 0) in the example above. An axis scaled by 0 cannot be recovered and reads as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* parent = Parent();
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotationZ);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0,
            localScale.z != 0 ? p.z / localScale.z : 0};
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

// A plain sum that is not wrapped: 350 under a parent at 20 gives 370.
float Transform::RotationZ() const {
    Transform* parent = Parent();
    return localRotationZ + (parent ? parent->RotationZ() : 0);
}

void Transform::SetRotationZ(float worldDegrees) {
    Transform* parent = Parent();
    localRotationZ = worldDegrees - (parent ? parent->RotationZ() : 0);
}

// Multiplies axis by axis up the chain; rotations play no part.
Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

}  // namespace Engine
