#pragma once
// The transform of every interface object: a rectangle placed by anchors in its parent's
// rectangle. Local coordinates are canvas units with y up; a root canvas's rectangle is the
// screen divided by its scale factor and centred on its origin, and its world space is screen
// pixels with the origin at the bottom-left (so world corners of anything on an overlay
// canvas are screen pixels).
//
// The anchors (0..1 of the parent's rectangle) give a reference point, lerp(anchorMin,
// anchorMax, pivot); the anchored position is the pivot's offset from it. The size is the
// parent's size times (anchorMax - anchorMin) plus sizeDelta. The object's local position
// (the base transform's) stays the one truth for where it is, so moving it through the base
// transform and through the anchored position agree; when the parent's rectangle changes,
// children keep their anchored positions.
//
// Objects are made with GameObject::CreateWith<RectTransform>(name, parent). Defaults: centre
// anchors and pivot, size 100 x 100, anchored position (0, 0).

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

#include <array>

namespace Engine {

class RectTransform : public Transform {
public:
    RectTransform() { rect_ = this; }
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const;
    // Edges relative to the anchors: lower-left and upper-right corner offsets.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;

    // Setting anchors or pivot keeps the anchored position and size delta (the rectangle
    // moves with them), as the usual editors do when such values are set from code.
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Anchors 0..1 on both axes, offsets zero: fills the parent.
    void Stretch();

    // The rectangle in local space (around the pivot).
    Rect rect() const;
    Vector2 Size() const { return rect().Size(); }
    // The rectangle's corners: bottom-left, top-left, top-right, bottom-right (clockwise).
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;

    // Makes the size along an axis this many units without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` away from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Whether a world point lies in the rectangle (rotation and scale included).
    bool ContainsWorldPoint(Vector2 world) const;

    // The parent's rect transform, or null under a plain transform or at a root.
    RectTransform* ParentRectTransform() const;
    // The parent's rectangle in its local space; a zero rectangle at the origin without one.
    Rect ParentRect() const;

    void OnParentChanged() override;

    // A version that grows whenever this rectangle's size or placement inputs change;
    // layout groups and renderers may cache on it.
    uint64_t Version() const { return version_; }

private:
    Vector2 ReferencePoint(const Rect& parentRect) const;
    // Called after anything that can change this rectangle: keeps children in place.
    void Changed();
    void Reanchor();
    void PropagateToChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // The reference point the local position was last measured from.
    Vector2 appliedReference_{};
    // The rectangle as last computed, kept equal to rect(): the children read it as their parent's.
    Rect lastRect_{-50, -50, 100, 100};
    uint64_t version_ = 0;
};

}  // namespace Engine
