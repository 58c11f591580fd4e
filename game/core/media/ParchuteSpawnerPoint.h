#pragma once
// A marker on the five-level streak screen that reports when the plane (an object tagged
// "Plane") stops touching it; nothing else happens.

#include "engine/core/Component.h"
#include "engine/world2d/Rigidbody2D.h"

class ParchuteSpawnerPoint : public Engine::Behaviour, public Engine::ICollisionHandler2D {
public:
    static constexpr const char* kPlaneTag = "Plane";
    static constexpr const char* kExitLog = "{0} {1}";

    void OnCollisionExit2D(const Engine::Collision2D& collision) override;
};
