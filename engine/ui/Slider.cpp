/*
 * Turns values from code or the pointer into one stored value and lays out the fill and handle to
 * match. Value changes pass through Set, which clamps, stores, redraws and then notifies. The
 * pointer path maps a screen point to a 0..1 fraction of the track and enters through
 * SetNormalizedValue. Layout moves anchors along the slider's axis, so the parts follow when their
 * parent is resized.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

float Slider::ClampValue(float value) const {
    // The minimum may be set above the maximum, and std::clamp needs its bounds in order. NaN
    // would pass through the clamp unchanged, so it becomes the lower bound first.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    if (wholeNumbers_) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    float clamped = ClampValue(value);
    // An unchanged value still needs a redraw, because the range may have moved: 5 in 0..10 fills
    // half the track, but only a quarter once the maximum is 20.
    if (clamped == value_) {
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value)) return;
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value)) return;
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero. A range that runs downwards works as it is: from 10 to 0, a value
    // of 4 gives -6 / -10 = 0.6.
    if (minValue_ == maxValue_) return 0;
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float value) { SetValue(Lerp(minValue_, maxValue_, Clamp01(value))); }

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = Axis();
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
        float& lo = axis == 0 ? min.x : min.y;
        float& hi = axis == 0 ? max.x : max.y;
        // A reversed fill is pinned to the far end: at 0.25 it spans 0.75 to 1 instead of 0 to
        // 0.25. The other axis keeps its anchors.
        if (Reversed()) {
            lo = 1 - n;
            hi = 1;
        } else {
            lo = 0;
            hi = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        float at = Reversed() ? 1 - n : n;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(Vector2 screenPoint) {
    // The track is the parent of the fill (or handle), else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* fill = fillRect_.Get()) track = fill->ParentRectTransform();
    if (!track) {
        if (RectTransform* handle = handleRect_.Get()) track = handle->ParentRectTransform();
    }
    if (!track) track = RectTransformOf(transform());
    if (!track) return;
    // A track flattened to zero scale has no inverse transform to bring the point into its local
    // space.
    Vector3 scale = track->LossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    Vector2 local = track->InverseTransformPoint(Vector3{screenPoint}).XY();
    Rect r = track->rect();
    int axis = Axis();
    float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // With the track's rect starting at -100 and 200 wide, a local x of -50 gives 0.25, or 0.75
    // when reversed. Points beyond the ends clamp to 0 or 1.
    float along = axis == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    along = Clamp01(along);
    SetNormalizedValue(Reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base call shows the press for whichever button went down; the value moves for button 0
    // alone.
    if (data.button != 0 || !IsInteractable()) return;
    UpdateFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    UpdateFromPointer(data.position);
}

// A slider follows the pointer from the first pixel, without the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace Engine
