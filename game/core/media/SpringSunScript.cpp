/*
 * Places the object once from the main camera's view, then leaves it to two endless tweens, one
 * turning it and one fading its sprite. The placing is not repeated, so a later camera move is not
 * followed.
 */
#include "game/core/media/SpringSunScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/SpriteRenderer.h"

void SpringSunScript::Awake() {
    if (Engine::Camera* camera = Engine::Camera::main()) {
        transform()->SetPosition(camera->ViewportToWorldPoint({sunPosX, SunPosY, camera->nearClipPlane}));
    } else {
        Engine::Log::WarningF("{}: no main camera; the sun stays where it is", Name());
    }
    StartRotation();
    StartFade();
}

void SpringSunScript::StartRotation() {
    Engine::ShakeSettings settings;
    settings.vibrato = 0;
    settings.randomness = kSwayRandomness;
    settings.fadeOut = true;
    Engine::ShakeRotation(transform(), rotationDuration, kSwayDegrees, settings)
        .SetEase(rotationEase)
        .SetLoops(-1, Engine::LoopType::Incremental);
}

void SpringSunScript::StartFade() {
    auto* sprite = GetComponent<Engine::SpriteRenderer>();
    if (!sprite) return;
    // Yoyo turns round at each loop end: with a fadeDuration of 3 s, going to half opacity and
    // back takes 6 s.
    Engine::TweenFade(sprite, kFadedAlpha, fadeDuration).SetEase(fadeEase).SetLoops(-1, Engine::LoopType::Yoyo);
}

Engine::GameObject* CreateSpringSun(const char* sprite, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("SpringSun", parent, false);
    object->AddComponent<Engine::SpriteRenderer>()->sprite = sprite;
    object->AddComponent<SpringSunScript>();
    // Awake starts the fade and looks for the sprite renderer at that moment, so the renderer is
    // added first and activation comes last.
    object->SetActive(true);
    return object;
}
