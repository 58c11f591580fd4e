#include "engine/world2d/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/world2d/Collider2D.h"
#include "engine/world2d/Renderer.h"

#include <algorithm>

namespace Engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
    struct Hit {
        SortingKey key;
        float depth;
        size_t order;
        Collider2D* collider;
    };
    std::vector<Hit> hits;
    if (!World::HasCurrent()) return {};
    World& world = World::Current();
    size_t order = 0;
    for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (const auto& root : scene->Roots()) {
            for (Collider2D* c : root->GetComponentsInChildren<Collider2D>()) {
                ++order;
                if (!c->IsHittable() || !c->OverlapPoint(worldPoint)) continue;
                hits.push_back({SortingKeyOf(c->gameObject()), c->transform()->Position().z, order, c});
            }
        }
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
