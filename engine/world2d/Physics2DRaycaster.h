#pragma once
// Lets pointer events reach world objects: placed on a camera's object, it turns a screen
// point into a world point through that camera (else the main camera) and answers the
// top-most collider's object there. It joins the event system while enabled; the interface
// is asked first, so a graphic over a tile takes the touch.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class Camera;

class Physics2DRaycaster : public Behaviour, public IWorldRaycaster {
public:
    GameObject* Raycast(Vector2 screenPoint) override;
    // The camera used: the one on this object, else the main camera.
    Camera* EventCamera() const;

    ~Physics2DRaycaster() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace Engine
