/*
 * Sets up a skeleton player from its data name, advances it on the scaled or unscaled clock and
 * fills the graphic's rectangle with the current skin's picture. Setup runs once, from Awake,
 * Update or a non-const accessor, and waits until a data name is set. Drawing is const and never
 * starts it.
 */
#include "engine/world2d/SkeletonGraphic.h"

#include "engine/core/Time.h"

namespace Engine {

void SkeletonGraphic::Initialize(bool overwrite) {
    if (player_.initialised && !overwrite) return;
    player_.Initialize(skeletonDataName, startingAnimation, startingLoop);
}

void SkeletonGraphic::EnsureInitialised() {
    if (!player_.initialised && !skeletonDataName.empty()) Initialize(false);
}

Engine::AnimationState& SkeletonGraphic::AnimationState() {
    EnsureInitialised();
    return player_.state;
}

Skeleton& SkeletonGraphic::skeleton() {
    EnsureInitialised();
    return player_.skeleton;
}

void SkeletonGraphic::Awake() { EnsureInitialised(); }

void SkeletonGraphic::Update() {
    EnsureInitialised();
    if (!player_.initialised) return;
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The factors multiply: a frame of 0.02 seconds at timeScale 0.5 advances the state by 0.01.
    player_.Advance(dt * timeScale);
}

void SkeletonGraphic::PopulateMesh(UIMesh& out) const {
    RectTransform* rt = rectTransform();
    std::string sprite = player_.skeleton.SkinSprite();
    if (!rt || sprite.empty()) return;
    Color c = DrawColor();
    // The two tints are multiplied per channel, so alpha 0.5 on both draws at 0.25.
    Color s = player_.skeleton.color;
    bool fx = player_.skeleton.scaleX < 0, fy = player_.skeleton.scaleY < 0;
    // A negative scale swaps the texture coordinates only; the rectangle's corners stay where they
    // are.
    float u0 = fx ? 1.f : 0.f, v0 = fy ? 1.f : 0.f;
    out.sprite = sprite;
    out.AddQuad(rt->GetWorldCorners(),
                {Vector2{u0, v0}, Vector2{u0, 1 - v0}, Vector2{1 - u0, 1 - v0}, Vector2{1 - u0, v0}},
                {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a});
}

}  // namespace Engine
