/*
 * Works out how the canvas groups on an object and its ancestors combine. The three queries share
 * one upward walk, and each visitor ends it once its answer can no longer change. With no enabled
 * group the answers are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {
namespace {
// Walks the enabled groups from the object up, stopping after one that ignores its parents.
// `visit` returns false to stop early.
template <typename F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        bool stop = false, done = false;
        o->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (done || !g->Enabled()) return;
            if (!visit(*g)) done = true;
            // Ends the climb only after this object's remaining groups are visited, whereas done
            // skips those too.
            stop = stop || g->ignoreParentGroups;
        });
        if (done || stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two groups at 0.5 give 0.25; a zero ends the walk, since nothing above can raise it.
        alpha *= Clamp01(g.alpha);
        return alpha > 0;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

}  // namespace Engine
