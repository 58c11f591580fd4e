#pragma once
// A scroll view: a content rect moved inside a viewport (this object's rect when none is
// set) by dragging, along the axes that are allowed. Clamped movement keeps the content
// covering the viewport; elastic lets it stretch past the edges while dragged and springs it
// back; unrestricted lets it go anywhere. After a drag the content keeps gliding and slows
// down when inertia is on. The mouse wheel scrolls it too, never past its edges.
//
// The normalized position is 0 at the left / bottom of the content and 1 at the right / top
// (so a list scrolled to its top reads 1 vertically). The content is expected to be a child
// of the viewport.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to settle, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // Canvas units the content moves for one notch of the mouse wheel.
    float scrollSensitivity = 60;
    // Raised with the normalized position whenever the content moves.
    UIEvent<Vector2> onValueChanged;

    RectTransform* ViewRect() const;
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetNormalizedPosition(float value, int axis);

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    // The wheel moves the content within its bounds; a view that scrolls only sideways takes
    // the wheel's up and down as well.
    void OnScroll(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Content and view bounds in the viewport's local space.
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        Vector2 Center() const { return (min + max) * 0.5f; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move (after moving by `delta`) to be back inside the rules.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool LocalPointInView(Vector2 screenPoint, Vector2& local) const;
    void NotifyIfMoved();

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 velocity_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Vector2 lastNotified_{-1e9f, -1e9f};
};

}  // namespace Engine
