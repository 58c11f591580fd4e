#pragma once
// Contact reports between world colliders. Objects are moved by code and tweens, never by a
// simulation; a Rigidbody2D only marks an object whose colliders are checked against the
// others at every fixed step. When two colliders start or stop touching, the behaviours on
// both objects that implement ICollisionHandler2D hear of it: as triggers when either
// collider is a trigger, as collisions otherwise.

#include "engine/core/Component.h"

#include <set>
#include <utility>
#include <vector>

namespace Engine {

class Collider2D;
class GameObject;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    GameObject* gameObject = nullptr;     // the other object
};

class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

class Rigidbody2D : public Behaviour {
public:
    // Colliders touching this body's colliders now.
    std::vector<Collider2D*> GetContacts() const;
    bool IsTouching(const Collider2D* other) const;

    // Runs the contact check now (also done at every fixed step).
    void UpdateContacts();

protected:
    void FixedUpdate() override { UpdateContacts(); }
    void OnDisable() override;

private:
    struct Contact {
        Ref<Collider2D> own;
        Ref<Collider2D> other;
        bool trigger;
    };
    static void Report(const Contact& contact, bool begin);
    std::vector<Contact> contacts_;
};

// Whether two colliders overlap in the world (touching edges count).
bool CollidersOverlap(const Collider2D& a, const Collider2D& b);

}  // namespace Engine
