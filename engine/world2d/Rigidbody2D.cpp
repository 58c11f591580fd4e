/*
 * Finds the collider pairs that overlap and turns changes in that set into enter and exit calls. A
 * check collects this body's own colliders, tests them against the hittable ones in the active and
 * persistent scenes, and compares the resulting pairs with those kept from the previous check.
 * Pairs that vanished are reported as ended, then new ones as begun. Disabling the body ends the
 * held pairs through the same reporting path. The geometry helpers work on world-space circles and
 * four-cornered shapes, and count bare touching as overlap.
 */
#include "engine/world2d/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/world2d/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

using Quad = std::array<Vector2, 4>;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Separating-axis test of two convex quadrilaterals.
bool QuadsOverlap(const Quad& a, const Quad& b) {
    // The candidate axes are the edge normals of both shapes. One axis on which the projections do
    // not meet proves them apart. The axis is not normalised, because its length scales both
    // projections alike.
    for (const Quad* q : {&a, &b}) {
        for (size_t i = 0; i < 4; ++i) {
            Vector2 edge = (*q)[(i + 1) % 4] - (*q)[i];
            Vector2 axis{-edge.y, edge.x};
            // A zero-length edge has no normal. Every projection on it would be 0, so it could
            // never separate the shapes.
            if (axis == Vector2{0, 0}) continue;
            float amin = INFINITY, amax = -INFINITY, bmin = INFINITY, bmax = -INFINITY;
            for (const auto& p : a) {
                amin = std::min(amin, Dot(p, axis));
                amax = std::max(amax, Dot(p, axis));
            }
            for (const auto& p : b) {
                bmin = std::min(bmin, Dot(p, axis));
                bmax = std::max(bmax, Dot(p, axis));
            }
            // The comparisons are strict: projections 0 to 2 and 2 to 5 share the value 2, so
            // shapes that only touch are not separated.
            if (amax < bmin || bmax < amin) return false;
        }
    }
    return true;
}

// Projects p onto the line through a and b, then clamps to the segment. With a (0,0), b (4,0) and
// p (6,3), t is 24/16 = 1.5, clamped to 1, which gives (4,0). A segment of zero length gives a,
// without dividing by zero.
Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = Dot(ab, ab);
    float t = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0.f;
    return a + ab * t;
}

// The cross product tells on which side of an edge p lies. Inside, the signs never mix, whichever
// way round the corners run. A point on an edge line gives 0, which sets neither flag.
bool QuadContains(const Quad& q, Vector2 p) {
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        Vector2 e = q[(i + 1) % 4] - q[i];
        float cross = e.x * (p.y - q[i].y) - e.y * (p.x - q[i].x);
        anyPositive |= cross > 0;
        anyNegative |= cross < 0;
    }
    return !(anyPositive && anyNegative);
}

bool CircleQuadOverlap(Vector2 c, float r, const Quad& q) {
    // This must come first: a small circle in the middle of a large box reaches none of its edges,
    // so the distance loop alone would miss it.
    if (QuadContains(q, c)) return true;
    for (size_t i = 0; i < 4; ++i) {
        if (Vector2::Distance(ClosestOnSegment(c, q[i], q[(i + 1) % 4]), c) <= r) return true;
    }
    return false;
}

}  // namespace

// The shapes are told apart by dynamic_cast, and the mixed case swaps its arguments so the order
// of a and b does not matter. A collider that is neither circle nor box overlaps nothing.
bool CollidersOverlap(const Collider2D& a, const Collider2D& b) {
    auto* ca = dynamic_cast<const CircleCollider2D*>(&a);
    auto* cb = dynamic_cast<const CircleCollider2D*>(&b);
    auto* ba = dynamic_cast<const BoxCollider2D*>(&a);
    auto* bb = dynamic_cast<const BoxCollider2D*>(&b);
    if (ca && cb) return Vector2::Distance(ca->WorldCenter(), cb->WorldCenter()) <= ca->WorldRadius() + cb->WorldRadius();
    if (ca && bb) return CircleQuadOverlap(ca->WorldCenter(), ca->WorldRadius(), bb->WorldCorners());
    if (ba && cb) return CircleQuadOverlap(cb->WorldCenter(), cb->WorldRadius(), ba->WorldCorners());
    if (ba && bb) return QuadsOverlap(ba->WorldCorners(), bb->WorldCorners());
    return false;
}

std::vector<Collider2D*> Rigidbody2D::GetContacts() const {
    std::vector<Collider2D*> out;
    // Contacts are kept per pair, so a collider touched by two of this body's colliders is listed
    // twice.
    for (const auto& c : contacts_) {
        if (c.other) out.push_back(c.other.Get());
    }
    return out;
}

bool Rigidbody2D::IsTouching(const Collider2D* other) const {
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.other.Get() == other; });
}

void Rigidbody2D::Report(const Contact& contact, bool begin) {
    Collider2D* own = contact.own.Get();
    Collider2D* other = contact.other.Get();
    // Each side hears about the other. A contact whose collider was destroyed ends silently:
    // handlers never receive a collider that is gone.
    if (!own || !other) return;
    auto tell = [&](Collider2D* self, Collider2D* them) {
        if (!self->gameObject()) return;
        for (ICollisionHandler2D* h : self->gameObject()->GetComponents<ICollisionHandler2D>()) {
            // A handler that is also a Behaviour is skipped while it is disabled or inactive; one
            // that is not a Behaviour has no such state and is called regardless.
            auto* b = dynamic_cast<Behaviour*>(h);
            if (b && !b->IsActiveAndEnabled()) continue;
            // Caught per handler, so one that throws does not keep the remaining handlers, or the
            // other object, from hearing of the contact.
            try {
                if (contact.trigger) {
                    begin ? h->OnTriggerEnter2D(them) : h->OnTriggerExit2D(them);
                } else {
                    Collision2D c{them, self, them->gameObject()};
                    begin ? h->OnCollisionEnter2D(c) : h->OnCollisionExit2D(c);
                }
            } catch (const std::exception& e) {
                Log::ErrorF("Contact handler on '{}' failed: {}", self->Name(), e.what());
            }
        }
    };
    tell(own, other);
    tell(other, own);
}

void Rigidbody2D::UpdateContacts() {
    // Stays empty when the body is inactive or there is no world, so the comparison below then
    // ends every held contact.
    std::vector<Contact> now;
    if (IsActiveAndEnabled() && World::HasCurrent()) {
        std::vector<Collider2D*> mine;
        for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
            // Colliders whose parent lookup finds another body are left to that body.
            if (c->IsHittable() && c->gameObject()->GetComponentInParent<Rigidbody2D>() == this) mine.push_back(c);
        }
        World& world = World::Current();
        for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
            for (const auto& root : scene->Roots()) {
                for (Collider2D* other : root->GetComponentsInChildren<Collider2D>()) {
                    if (!other->IsHittable()) continue;
                    // For two enabled bodies with ids 3 and 7, body 7 skips the pair and body 3
                    // records it. If body 3 is disabled, body 7 records it instead.
                    Rigidbody2D* body = other->gameObject()->GetComponentInParent<Rigidbody2D>();
                    if (body == this) continue;
                    // Two bodies: the one made first keeps the pair, so it is reported once.
                    if (body && body->IsActiveAndEnabled() && body->InstanceId() < InstanceId()) continue;
                    for (Collider2D* own : mine) {
                        if (CollidersOverlap(*own, *other)) now.push_back({own, other, own->isTrigger || other->isTrigger});
                    }
                }
            }
        }
    }
    // The trigger flag is not part of a pair's identity, so changing it while the colliders touch
    // raises no event.
    auto same = [](const Contact& a, const Contact& b) { return a.own == b.own && a.other == b.other; };
    std::vector<Contact> ended, begun;
    for (const auto& c : contacts_) {
        if (std::none_of(now.begin(), now.end(), [&](const Contact& n) { return same(c, n); })) ended.push_back(c);
    }
    for (const auto& n : now) {
        if (std::none_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return same(c, n); })) {
            begun.push_back(n);
        }
    }
    // The held list is replaced before handlers run, so they see the new contacts when they ask.
    // The loops below walk local lists, which a handler cannot invalidate by changing contacts_.
    contacts_ = std::move(now);
    for (const auto& c : ended) Report(c, false);
    for (const auto& c : begun) Report(c, true);
}

void Rigidbody2D::OnDisable() {
    // Moved out first, so a handler that asks during these exits finds no contacts. The clear is
    // needed because a moved-from vector has no guaranteed content.
    auto ended = std::move(contacts_);
    contacts_.clear();
    for (const auto& c : ended) Report(c, false);
}

}  // namespace Engine
