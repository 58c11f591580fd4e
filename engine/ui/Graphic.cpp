/*
 * Answers what one graphic draws and whether a screen point hits it, walking up its parents afresh
 * on each call. IsDrawn and Raycast check the canvases first and then hand over to their
 * UnderEnabledCanvas variants, which a caller that has already checked the canvases can use
 * directly. Masks count in both answers, as a rectangle in ClipRect and as a point test for hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace Engine {
namespace {
// Whether every canvas on the object's path is enabled, and there is at least one.
bool UnderEnabledCanvas(const GameObject* object) {
    bool any = false;
    for (const GameObject* o = object; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) {
            if (!c->Enabled()) return false;
            any = true;
        }
    }
    return any;
}

bool ClipsChildren(const GameObject* o) {
    auto* mask = o->GetComponent<Mask>();
    if (mask && mask->Enabled()) return true;
    auto* rectMask = o->GetComponent<RectMask2D>();
    return rectMask && rectMask->Enabled();
}
}  // namespace

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? RectTransformOf(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

float Graphic::GroupAlpha() const { return CanvasGroup::EffectiveAlpha(gameObject()); }

Color Graphic::DrawColor() const {
    // Alphas multiply: colour 0.8, tint 0.5 and groups 0.5 draw at 0.2.
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.a *= GroupAlpha();
    return c;
}

std::optional<Rect> Graphic::ClipRect() const {
    std::optional<Rect> clip;
    for (const GameObject* o = gameObject(); o; o = o->Parent()) {
        if (!ClipsChildren(o)) continue;
        auto* rt = RectTransformOf(o->transform());
        if (!rt) continue;
        Rect r = rt->WorldRect();
        // The first mask found sets the rectangle and later ones only narrow it: spans 0 to 100
        // and 50 to 200 leave 50 to 100.
        clip = clip ? Rect::Intersect(*clip, r) : r;
    }
    return clip;
}

bool Graphic::IsDrawn() const { return UnderEnabledCanvas(gameObject()) && IsDrawnUnderEnabledCanvas(); }

bool Graphic::IsDrawnUnderEnabledCanvas() const {
    if (!IsActiveAndEnabled()) return false;
    // A mask can hide its own graphic and still clip its children, since ClipsChildren does not
    // look at showMaskGraphic.
    auto* mask = GetComponent<Mask>();
    return !(mask && mask->Enabled() && !mask->showMaskGraphic);
}

void Graphic::PopulateMesh(UIMesh& out) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    out.AddQuad(rt->GetWorldCorners(), UIMesh::kFullUVs, DrawColor());
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return UnderEnabledCanvas(gameObject()) && RaycastUnderEnabledCanvas(screenPoint);
}

bool Graphic::RaycastUnderEnabledCanvas(Vector2 screenPoint) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsWorldPoint(screenPoint)) return false;
    if (!CanvasGroup::BlocksRaycasts(gameObject())) return false;
    // Starts at the parent because the graphic's own rectangle was tested above.
    for (const GameObject* o = gameObject()->Parent(); o; o = o->Parent()) {
        if (!ClipsChildren(o)) continue;
        auto* maskRect = RectTransformOf(o->transform());
        if (maskRect && !maskRect->ContainsWorldPoint(screenPoint)) return false;
    }
    return IsRaycastLocationValid(screenPoint);
}

}  // namespace Engine
