#pragma once
// Fades and gates a whole branch of the interface: its alpha multiplies down the hierarchy
// (with those of the groups above it, unless it ignores parent groups), and it can make its
// branch non-interactable (selectables stop responding) or transparent to the pointer.
// A disabled group has no effect.

#include "engine/core/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the enabled groups on the object and above it (0..1).
    static float EffectiveAlpha(const GameObject* object);
    // False when any enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject* object);
    // False when any enabled group on the object or above it lets the pointer through.
    static bool BlocksRaycasts(const GameObject* object);
};

}  // namespace Engine
