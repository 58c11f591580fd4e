/*
 * Moves a content rectangle behind a viewport in answer to drags, wheel turns and remaining
 * velocity. Both rectangles are compared as bounds in the viewport's local space, and
 * CalculateOffset gives the shift that brings the content back into range. OnBeginDrag records the
 * start points that OnDrag measures from, while LateUpdate turns drag movement into velocity and
 * afterwards plays it out as inertia or spring-back. Listeners hear of a move only when the
 * normalized position differs from the last one reported.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Turns an overstretch into a damped one that grows ever more slowly towards the view size. An
// overstretch of 100 in a view of 1000 gives (1 - 1 / 1.055) * 1000, about 52; the sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// A critically damped spring step towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has reached or passed the target from either side; it then stops there
    // instead of swinging back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransformOf(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    if (!view) return {};
    Rect r = view->rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return {};
    // World corners brought into the view's space take in the content's own scale and rotation, so
    // the result is the box around all four.
    auto corners = c->GetWorldCorners();
    Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const auto& w : corners) {
        Vector2 p = view->InverseTransformPoint(w).XY();
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Bounds view_ = ViewBounds();
    Bounds b{min, max};
    Vector2 size = b.Size(), centre = b.Center();
    Vector2 excess = view_.Size() - size;
    Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (Get(excess, axis) > 0) {
            // Takes the spare room on the side away from the pivot. In a view 500 tall, content
            // 200 tall with pivot y 1 has an excess of 300, so the centre drops by 150 and the top
            // edge stays put.
            Put(centre, axis, Get(centre, axis) - Get(excess, axis) * (Get(pivot, axis) - 0.5f));
            Put(size, axis, Get(view_.Size(), axis));
        }
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction needed after a planned move of delta from the current position; zero
// means the move stays in range. Axes that may not scroll get no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        bool allowed = axis == 0 ? horizontal : vertical;
        if (!allowed) continue;
        float min = Get(c.min, axis) + Get(delta, axis);
        float max = Get(c.max, axis) + Get(delta, axis);
        float maxOffset = Get(view.max, axis) - max;
        float minOffset = Get(view.min, axis) - min;
        // A view from -250 to 250 with the content's low edge at -200 shows a gap of 50 below, so
        // the offset is -50. The content counts as at least view-sized, so gaps at both ends
        // cannot occur together.
        if (minOffset < -0.001f) Put(offset, axis, minOffset);
        else if (maxOffset > 0.001f) Put(offset, axis, maxOffset);
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Get(c.Size(), axis) - Get(view.Size(), axis);
        if (hidden <= 0.001f) {
            Put(out, axis, Get(view.min, axis) > Get(c.min, axis) + 0.001f ? 1.0f : 0.0f);
            continue;
        }
        // 0 means the low edges meet and 1 the high edges, so a vertical list at its top reads 1.
        Put(out, axis, (Get(view.min, axis) - Get(c.min, axis)) / hidden);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !std::isfinite(value) || (axis != 0 && axis != 1)) return;
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    float hidden = Get(b.Size(), axis) - Get(view.Size(), axis);
    // Inverse of NormalizedPosition: with the view's low edge at -250 and 300 hidden, a value of 1
    // puts the content's low edge at -550.
    float wantedMin = Get(view.min, axis) - value * hidden;
    float delta = wantedMin - Get(b.min, axis);
    if (std::fabs(delta) <= 0.0001f) return;
    Vector3 local = c->localPosition;
    (axis == 0 ? local.x : local.y) += delta;
    c->localPosition = local;
    velocity_ = {};
    NotifyIfMoved();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 current = c->AnchoredPosition();
    // An axis that may not scroll keeps its present value, so callers can pass a full position.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    Vector2 n = NormalizedPosition();
    if (n == lastNotified_) return;
    // Stored before the event is raised, so a handler that moves the content again is compared
    // with this position.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
}

bool ScrollRect::LocalPointInView(Vector2 screenPoint, Vector2& local) const {
    RectTransform* view = ViewRect();
    if (!view) return false;
    Vector3 s = view->LossyScale();
    if (s.x == 0 || s.y == 0) return false;
    local = view->InverseTransformPoint(Vector3{screenPoint}).XY();
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != 0) return;
    // Pressing on a gliding list stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !IsActiveAndEnabled() || !content) return;
    if (!LocalPointInView(data.position, pointerStartLocal_)) return;
    // The drag is measured from this fixed start rather than summed up frame by frame, so
    // corrections at the edges do not build up as drift under the pointer.
    contentStartPosition_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != 0 || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!LocalPointInView(data.position, local)) return;
    // Content moves in its parent's units; the viewport is expected to be that parent.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds reflect where the content is now, so the planned move is passed as a difference
    // from its current position.
    Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (Get(offset, axis) != 0) {
                // The position has already been pulled fully into range; this gives back the
                // damped part. An offset of -100 in a view of 1000 leaves the content about 52
                // past the edge.
                Put(position, axis,
                    Get(position, axis) - RubberDelta(Get(offset, axis), Get(view.Size(), axis)));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != 0) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content || dragging_) return;
    Vector2 turn = data.scrollDelta;
    // A wheel turned away from the player shows what lies above: the content moves down. A
    // sideways turn to the right, or a turn towards the player in a sideways list, shows
    // what lies to the right: the content moves left.
    if (horizontal && !vertical && turn.x == 0) turn.x = -turn.y;
    const Vector2 current = content->AnchoredPosition();
    Vector2 position = current - turn * scrollSensitivity;
    // Applies to elastic movement too, so the wheel stops at the edge without overstretching.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - current);
    velocity_ = {};
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Forgetting the previous position keeps a move made while disabled from being read as drag
    // speed later.
    hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps scrolling at its usual pace when game time is slowed or paused.
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(velocity_, axis);
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                // The spring aims at the nearest position in range and updates v by reference, so
                // its speed carries over to the next frame.
                float p = SmoothDamp(Get(position, axis), Get(position, axis) + Get(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                Put(position, axis, p);
            } else if (inertia) {
                // Raising the rate to the power dt makes the decay independent of the frame rate:
                // at a rate of 0.25, a speed of 1000 is 500 after half a second and 250 after one.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Put(position, axis, Get(position, axis) + v * dt);
            } else {
                v = 0;
            }
            Put(velocity_, axis, v);
        }
        if (movementType == MovementType::Clamped) {
            // Inertia may have carried the content past an edge, so it is pulled back before being
            // shown.
            position += CalculateOffset(position - c->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 now = c->AnchoredPosition();
        Vector2 v = (now - prevPosition_) / dt;
        // Blending evens out jerky pointer movement: a frame of 0.02 s takes one fifth of the new
        // speed, and one of 0.1 s or longer takes all of it.
        velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    // Recorded whether or not a drag is on, so a drag's first frame already has a position to
    // measure from.
    prevPosition_ = c->AnchoredPosition();
    hasPrev_ = true;
}

}  // namespace Engine
