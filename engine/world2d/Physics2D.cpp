#include "engine/world2d/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/world2d/Collider2D.h"
#include "engine/world2d/Renderer.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

namespace {

// The colliders of the active objects, down the hierarchy of the active scene and then of the
// persistent one.
std::vector<Collider2D*> WalkColliders(World& world) {
    std::vector<Collider2D*> out;
    for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()})
        for (const auto& root : scene->Roots())
            for (Collider2D* c : root->GetComponentsInChildren<Collider2D>()) out.push_back(c);
    return out;
}

struct ColliderOrder {
    uint64_t interfaceChanges = ~uint64_t{0}, hierarchyChanges = 0, sceneSwitches = 0;
    std::vector<Collider2D*> colliders;
};

// The walk, asked for by every press on the board and, headless, by the resting pointer each
// frame: kept while no collider comes, goes, comes alive or stops and the hierarchy and the
// scene stay.
const std::vector<Collider2D*>& Colliders(World& world) {
    static WorldLocal<ColliderOrder> cache;
    ColliderOrder& kept = cache.Get();
    if (kept.interfaceChanges != world.InterfaceChanges() || kept.hierarchyChanges != world.HierarchyChanges() ||
        kept.sceneSwitches != world.SceneSwitches()) {
        kept.colliders = WalkColliders(world);
        kept.interfaceChanges = world.InterfaceChanges();
        kept.hierarchyChanges = world.HierarchyChanges();
        kept.sceneSwitches = world.SceneSwitches();
    }
#ifndef NDEBUG
    // Checked builds prove the key whole: a kept order must be the one a walk finds now.
    if (WalkColliders(world) != kept.colliders) {
        Log::Error("Physics2D: the kept colliders differ from the world's; something changed them unseen");
        std::abort();
    }
#endif
    return kept.colliders;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
    struct Hit {
        SortingKey key;
        float depth;
        size_t order;
        Collider2D* collider;
    };
    std::vector<Hit> hits;
    if (!World::HasCurrent()) return {};
    size_t order = 0;
    for (Collider2D* c : Colliders(World::Current())) {
        ++order;
        if (!c->IsHittable() || !c->OverlapPoint(worldPoint)) continue;
        hits.push_back({SortingKeyOf(c->gameObject()), c->transform()->Position().z, order, c});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.key != b.key) return a.key > b.key;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order > b.order;
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    auto all = OverlapPointAll(worldPoint);
    return all.empty() ? nullptr : all.front();
}

}  // namespace Engine
