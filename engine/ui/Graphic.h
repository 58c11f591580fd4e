#pragma once
// Base of everything the interface draws (pictures, labels): a colour, whether the pointer
// can hit it, and the triangles to draw. A graphic draws when it is enabled, on an active
// object under an enabled canvas. Its drawn colour's alpha is multiplied by the canvas groups
// above it; masks above it clip it (ClipRect) both for drawing and for the pointer.

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

#include <optional>

namespace Engine {

class Canvas;

class Graphic : public Behaviour {
public:
    Graphic() { MarkAsInterfacePart(); }
    Color color = Color::White();
    // Whether the pointer stops at this graphic (a transparent one still stops it).
    bool raycastTarget = true;
    // Multiplies `color` when drawn; selectables set it for their pressed / disabled looks.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it; null outside any canvas.
    Canvas* canvas() const;

    // The product of the canvas groups' alphas above this graphic.
    float GroupAlpha() const;
    // `color` times `tint`, with its alpha multiplied by GroupAlpha().
    Color DrawColor() const;
    // The world rectangle the masks above this graphic leave visible; none when unmasked.
    // An empty rectangle means fully clipped.
    std::optional<Rect> ClipRect() const;
    // Enabled, active in the hierarchy and under an enabled canvas.
    bool IsDrawn() const;
    // IsDrawn for a graphic known to be under an enabled canvas (the canvas walk has seen them).
    bool IsDrawnUnderEnabledCanvas() const;

    // Appends this graphic's triangles (world space) to `out` and sets its sprite. The base
    // draws its rectangle in its colour.
    virtual void PopulateMesh(UIMesh& out) const;
    // The most alpha any pixel the graphic draws can have: DrawColor's, which every mesh above
    // multiplies into its vertices. Nothing is drawn (or built) for a graphic at 0.
    virtual float MaxDrawnAlpha() const { return DrawColor().a; }
    UIMesh GetMesh() const {
        UIMesh m;
        PopulateMesh(m);
        return m;
    }

    // Whether the pointer at this screen point hits the graphic: a raycast target, drawn,
    // inside its rectangle and the masks above it, and accepted by IsRaycastLocationValid.
    bool Raycast(Vector2 screenPoint) const;
    // Raycast for a graphic known to be under enabled canvases (the canvas walk lists them).
    bool RaycastUnderEnabledCanvas(Vector2 screenPoint) const;

protected:
    // Lets a graphic refuse hits inside its rectangle (a ring that only counts its band).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const {
        (void)screenPoint;
        return true;
    }
};

}  // namespace Engine
