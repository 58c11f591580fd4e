#pragma once
// The touch area of a world object: a box or a circle around an offset from the object's
// origin, following its transform. A disabled collider (a grid tile while a popup is open)
// is not hit. Pointer events reach world objects through these (see WorldRaycaster).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <array>

namespace Engine {

class Collider2D : public Behaviour {
public:
    // Counted with the interface's parts: point queries keep the colliders' order while none
    // comes, goes, comes alive or stops (World::InterfaceChanges).
    Collider2D() { MarkAsInterfacePart(); }
    Vector2 offset{};
    bool isTrigger = false;

    // Whether a world point lies inside (edges count as inside).
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    // The world-space box around the collider.
    virtual Rect bounds() const = 0;
    // Hit by point queries: enabled and on an active object.
    bool IsHittable() const { return IsActiveAndEnabled(); }
};

// The axis-aligned box around some points (at least one).
Rect BoundsOf(const Vector2* points, size_t count);

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 worldPoint) const override;
    Rect bounds() const override;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> WorldCorners() const;
};

// Scaled by the larger of the object's x and y scale, so it stays round.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vector2 worldPoint) const override;
    Rect bounds() const override;
    Vector2 WorldCenter() const;
    float WorldRadius() const;
};

}  // namespace Engine
