#pragma once
// What the pointer tells interface objects, and the handler interfaces a component implements
// to hear it. The event system finds the handler on the object under the pointer or on its
// nearest ancestor that implements the interface, and calls every active component of that
// object that does.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 delta;          // since the previous pointer event
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // a scroll event's wheel turn, in notches (y up)
    int button = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    // Off: a drag begins on the first movement (a potential-drag handler may turn it off).
    bool useDragThreshold = true;
    // The top-most object under the pointer right now (interface or world).
    Ref<GameObject> pointerCurrentRaycast;
    // The object the pointer is over (that got the enter), the one that took the press
    // (release and click go to it), the one first hit by the press, and the one dragging.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // A handler may mark the event used; the event system itself does not read it.
    bool used = false;
    void Use() { used = true; }
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
// Goes to the object that took the press, wherever the pointer is released.
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Only when the pointer is released over the object that took the press, without a drag
// having taken over.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
// Called on the drag handler as soon as a press lands on it, before any movement.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The mouse wheel turned over the object.
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};

// Lets the pointer reach objects of the 2D world (colliders) when no interface graphic is
// under it; the world module implements it with its camera.
class IWorldRaycaster {
public:
    virtual ~IWorldRaycaster() = default;
    // The top-most world object at this screen point, or null.
    virtual GameObject* Raycast(Vector2 screenPoint) = 0;
};

}  // namespace Engine
