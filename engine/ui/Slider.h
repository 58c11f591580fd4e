#pragma once
// A value between a minimum and a maximum (whole numbers on request), shown by a fill rect
// that grows along the track and a handle that rides its end. Setting the value clamps it;
// onValueChanged is raised only when the stored value actually changes. The pointer sets the
// value by pressing or dragging on the track when the slider is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    Direction GetDirection() const { return direction_; }
    // Changing the range or rounding re-clamps the value (raising onValueChanged if it moves).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    void SetDirection(Direction direction);

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 across the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    // The fill grows from the track's start to the value; the handle sits at the value. Both
    // are children of the track (their parent rect).
    RectTransform* FillRect() const { return fillRect_.Get(); }
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screenPoint);
    int Axis() const;
    bool Reversed() const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace Engine
