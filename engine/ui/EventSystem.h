#pragma once
// Routes the pointer to the interface. Once per frame, before Update, it applies the queued
// input and, for each pointer change, finds the top-most raycast target under the pointer
// (canvases from the top of the draw order down, graphics in reverse hierarchy order, masks
// and canvas groups respected; then the world raycasters) and sends press, release, click,
// enter, exit, drag and scroll (mouse wheel) events to the handlers.
//
// Rules: the release goes to the object that took the press; a click needs the release over
// that same object; a drag starts once the pointer has moved pixelDragThreshold pixels from
// the press, and when the dragging object is not the one that took the press (a button in a
// scroll view) the press is released at once and no click follows. Disabling the event system
// or blocking input releases a running press (no click) and stops all delivery.
//
// One per world; Current() makes it on first use.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"

#include <exception>
#include <vector>

namespace Engine {

class Graphic;

class EventSystem {
public:
    static constexpr FramePhase kFramePhase = FramePhase::BeforeUpdate;
    static constexpr int kDefaultDragThreshold = 10;

    static EventSystem& Current();

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int pixelDragThreshold = kDefaultDragThreshold;

    // Whether the pointer is over an interface raycast target (world objects do not count).
    bool IsPointerOverGameObject() const;
    // The top-most object under the pointer as of this frame (interface first, then world).
    GameObject* CurrentRaycastObject() const;
    const PointerEventData& Pointer() const { return data_; }

    // The top-most interface graphic at a screen point, or null.
    static Graphic* RaycastUI(Vector2 screenPoint);
    // The top-most object at a screen point: the interface first, then the world raycasters.
    GameObject* Raycast(Vector2 screenPoint) const;

    // World raycasters are asked in the order they were added; the caller removes its own
    // before it goes away.
    void AddWorldRaycaster(IWorldRaycaster* raycaster);
    void RemoveWorldRaycaster(IWorldRaycaster* raycaster);

    // The object itself or its nearest ancestor with an active component implementing T.
    template <typename T>
    static GameObject* GetEventHandler(GameObject* object);
    // Calls `method` on every active component of `target` implementing T; false when none.
    template <typename T>
    static bool Execute(GameObject* target, PointerEventData& data, void (T::*method)(PointerEventData&));
    // Execute on GetEventHandler<T>(object); returns the object that handled it.
    template <typename T>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data,
                                        void (T::*method)(PointerEventData&));

    void OnFrame();

private:
    void Handle(const PointerInput& input);
    void Press(GameObject* hit);
    void Release(GameObject* hit);
    void MoveWhilePressed();
    void UpdateHover(GameObject* hit);
    void Cancel();
    bool Delivering() const;
    // Raycasts and records the result as the current hit.
    GameObject* HitAt(Vector2 screenPoint);
    GameObject* RaycastWorld(Vector2 screenPoint) const;
    bool RestingHitMayHaveChanged(uint64_t frame) const;

    bool enabled_ = true;
    bool pressed_ = false;
    bool pointerPresent_ = false;
    bool wasDelivering_ = true;
    PointerEventData data_;
    Ref<GameObject> currentHit_;
    bool currentHitIsUI_ = false;
    // The scene the resting pointer was last hovered over (the world's count of switches).
    uint64_t hoverScene_ = 0;
    // The frame the pointer's hit was last known in, and the world's count of live changes then.
    uint64_t hitFrame_ = 0;
    uint64_t hitLiveChanges_ = 0;
    std::vector<IWorldRaycaster*> worldRaycasters_;
};

template <typename T>
GameObject* EventSystem::GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent()) {
        if (o->IsDestroyPending()) continue;
        for (T* t : o->GetComponents<T>()) {
            auto* b = dynamic_cast<Behaviour*>(t);
            if (!b || b->IsActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

template <typename T>
bool EventSystem::Execute(GameObject* target, PointerEventData& data, void (T::*method)(PointerEventData&)) {
    if (!target) return false;
    Ref<GameObject> alive(target);
    bool any = false;
    // Handlers may destroy or deactivate things; each one is re-checked before its call.
    std::vector<Ref<Component>> handlers;
    for (T* t : target->GetComponents<T>()) {
        if (auto* c = dynamic_cast<Component*>(t)) handlers.emplace_back(c);
    }
    for (auto& ref : handlers) {
        if (!alive) break;
        Component* c = ref.Get();
        auto* b = BehaviourOf(c);
        if (!c || (b && !b->IsActiveAndEnabled())) continue;
        any = true;
        try {
            (dynamic_cast<T*>(c)->*method)(data);
        } catch (const std::exception& e) {
            Log::ErrorF("Pointer handler on '{}' failed: {}", c->Name(), e.what());
        }
    }
    return any;
}

template <typename T>
GameObject* EventSystem::ExecuteHierarchy(GameObject* object, PointerEventData& data,
                                          void (T::*method)(PointerEventData&)) {
    GameObject* handler = GetEventHandler<T>(object);
    return handler && Execute<T>(handler, data, method) ? handler : nullptr;
}

}  // namespace Engine
