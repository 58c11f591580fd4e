/*
 * Decides what is drawn and in which order. CollectInDrawOrder gathers the visible renderers of
 * the active scene, then the persistent one, and sorts them back to front. SortingKeyOf gives
 * Physics2D the same keys, which it sorts the other way round, so changes to either order must be
 * matched in the other.
 */
#include "engine/world2d/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

void Renderer::SetSortingLayerID(int id) {
    std::string name = SortingLayer::IDToName(id);
    sortingLayerName = name.empty() ? SortingLayer::kDefaultName : name;
}

SortingKey Renderer::GetSortingKey() const {
    return {SortingLayer::GetLayerValueFromName(sortingLayerName), sortingOrder};
}

bool Renderer::IsVisible() const { return IsActiveAndEnabled() && HasContent(); }

std::vector<Renderer*> Renderer::CollectInDrawOrder() {
    std::vector<Renderer*> found;
    if (!World::HasCurrent()) return found;
    World& world = World::Current();
    for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (const auto& root : scene->Roots()) {
            for (Renderer* r : root->GetComponentsInChildren<Renderer>()) {
                if (r->IsVisible()) found.push_back(r);
            }
        }
    }
    struct Keyed {
        SortingKey key;
        float depth;
        Renderer* renderer;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(found.size());
    for (Renderer* r : found) keyed.push_back({r->GetSortingKey(), r->transform()->Position().z, r});
    // Larger z is drawn earlier, so z 5 lies behind z 1. The stable sort keeps hierarchy order for
    // ties, putting later objects on top.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.depth > b.depth;
    });
    for (size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].renderer;
    return found;
}

SortingKey SortingKeyOf(const GameObject* object) {
    if (!object) return {};
    if (auto* r = object->GetComponent<Renderer>()) return r->GetSortingKey();
    // An object without a renderer takes the key of one beneath it.
    if (auto* r = object->GetComponentInChildren<Renderer>(true)) return r->GetSortingKey();
    return {SortingLayer::GetLayerValueFromName(SortingLayer::kDefaultName), 0};
}

}  // namespace Engine
