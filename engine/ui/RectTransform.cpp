#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace Engine {
namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)}; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

RectTransform* RectTransform::ParentRectTransform() const {
    if (!gameObject()) return nullptr;
    return RectTransformOf(Parent());
}

// Every rectangle keeps its last computed value up to date (`Changed` after each input change,
// passed down to the children whose rectangle follows), so a parent's is read, not computed up
// the whole chain again.
Rect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform();
    return parent ? parent->lastRect_ : Rect{};
}

Vector2 RectTransform::ReferencePoint(const Rect& parentRect) const {
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), Lerp2(anchorMin_, anchorMax_, pivot_));
}

Rect RectTransform::rect() const {
    Vector2 size = Vector2::Scale(ParentRect().Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchoredPosition() const { return localPosition.XY() - appliedReference_; }

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::Reanchor() {
    Vector2 reference = ReferencePoint(ParentRect());
    if (reference == appliedReference_) return;
    localPosition.x += reference.x - appliedReference_.x;
    localPosition.y += reference.y - appliedReference_.y;
    appliedReference_ = reference;
}

void RectTransform::PropagateToChildren() {
    if (!gameObject()) return;
    for (const auto& child : gameObject()->Children()) {
        auto* rt = RectTransformOf(child->transform());
        if (!rt) continue;
        rt->Reanchor();
        Rect r = rt->rect();
        if (r != rt->lastRect_) {
            rt->lastRect_ = r;
            ++rt->version_;
            rt->PropagateToChildren();
        }
    }
}

void RectTransform::Changed() {
    ++version_;
    Rect r = rect();
    if (r == lastRect_) return;
    lastRect_ = r;
    PropagateToChildren();
}

void RectTransform::OnParentChanged() {
    Reanchor();
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (!Finite(value)) return;
    Reanchor();
    localPosition.x = appliedReference_.x + value.x;
    localPosition.y = appliedReference_.y + value.y;
    ++version_;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (!Finite(min) || !Finite(max)) return;
    if (min == anchorMin_ && max == anchorMax_) return;
    Vector2 position = AnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    appliedReference_ = ReferencePoint(ParentRect());
    SetAnchoredPosition(position);
    Changed();
}

void RectTransform::SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetPivot(Vector2 value) {
    if (!Finite(value) || value == pivot_) return;
    Vector2 position = AnchoredPosition();
    pivot_ = value;
    appliedReference_ = ReferencePoint(ParentRect());
    SetAnchoredPosition(position);
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (!Finite(value) || value == sizeDelta_) return;
    sizeDelta_ = value;
    Changed();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - OffsetMin();
    Vector2 position = AnchoredPosition() + Vector2::Scale(offset, Vector2{1, 1} - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - OffsetMax();
    Vector2 position = AnchoredPosition() + Vector2::Scale(offset, pivot_);
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(position);
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin()}, Vector3{r.xMin(), r.yMax()}, Vector3{r.xMax(), r.yMax()},
            Vector3{r.xMax(), r.yMin()}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    TransformPoints(corners);
    return corners;
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    Vector2 min = c[0].XY(), max = c[0].XY();
    for (const auto& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::MinMax(min, max);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = ParentRect().Size();
    Vector2 delta = sizeDelta_;
    if (i == 0) delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_;
    Vector2 position = AnchoredPosition();
    float pivot = vertical ? pivot_.y : pivot_.x;
    float along = end ? -inset - size * (1 - pivot) : inset + size * pivot;
    if (vertical) {
        min.y = max.y = anchor;
        delta.y = size;
        position.y = along;
    } else {
        min.x = max.x = anchor;
        delta.x = size;
        position.x = along;
    }
    SetAnchors(min, max);
    SetSizeDelta(delta);
    SetAnchoredPosition(position);
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Vector3 scale = LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    return rect().Contains(InverseTransformPoint(Vector3{world}).XY());
}

}  // namespace Engine
