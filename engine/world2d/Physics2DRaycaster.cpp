/*
 * Answers a pointer query by converting the screen point through a camera and asking Physics2D for
 * the front collider there. The event system holds a raw pointer to this component between
 * OnEnable and OnDisable, so registration and removal must stay paired.
 */
#include "engine/world2d/Physics2DRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldService.h"
#include "engine/ui/EventSystem.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/Collider2D.h"
#include "engine/world2d/Physics2D.h"

namespace Engine {

Camera* Physics2DRaycaster::EventCamera() const {
    // A disabled camera on this object is passed over in favour of the main one.
    if (auto* own = GetComponent<Camera>(); own && own->IsActiveAndEnabled()) return own;
    return Camera::main();
}

GameObject* Physics2DRaycaster::Raycast(Vector2 screenPoint) {
    if (!IsActiveAndEnabled()) return nullptr;
    Camera* cam = EventCamera();
    if (!cam) return nullptr;
    Vector3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    Collider2D* hit = Physics2D::OverlapPoint(world.XY());
    return hit ? hit->gameObject() : nullptr;
}

void Physics2DRaycaster::OnEnable() {
    EventSystem::Current().AddWorldRaycaster(this);
    registered_ = true;
}

void Physics2DRaycaster::OnDisable() {
    // The world's event system may already be gone while the world shuts down.
    if (auto* events = WorldService<EventSystem>::Find()) events->RemoveWorldRaycaster(this);
    registered_ = false;
}

Physics2DRaycaster::~Physics2DRaycaster() {
    // Covers destruction without a prior OnDisable, which would leave the event system with a
    // dangling pointer.
    if (!registered_) return;
    if (auto* events = WorldService<EventSystem>::Find()) events->RemoveWorldRaycaster(this);
}

}  // namespace Engine
