#pragma once
// How a screen of the main scene is put together in code: its root stretched over the main
// canvas, sorted apart by a canvas of its own, and its manager added to its scene object with
// every reference set before it wakes.

#include "engine/core/EngineFwd.h"
#include "engine/core/GameObject.h"

namespace ScreenManager {

// The root of a screen laid over the whole main canvas, and on it the canvas of its own that
// sorts it at `order`. Without a main canvas (a test scene) the root stands on its own.
Engine::Canvas* MakeMainCanvasScreen(const char* name, int order = 0);

// Adds the screen's behaviour to `object` while the object is inactive, so that it wakes with the
// references `wire` sets; the object is then as active as it was.
template <typename Screen, typename Wire>
Screen* AddWired(Engine::GameObject* object, Wire&& wire) {
    const bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* screen = object->AddComponent<Screen>();
    wire(*screen);
    object->SetActive(active);
    return screen;
}

}  // namespace ScreenManager
