#pragma once
// A world of two empty scenes with the first loaded and a frame run, for tests of what a scene
// change keeps or ends.

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace CoreTest {

inline void LoadTheFirstOfTwoScenes(Engine::World& world) {
    world.RegisterScene(0, "First", [](Engine::Scene&) {});
    world.RegisterScene(1, "Second", [](Engine::Scene&) {});
    world.LoadScene(0);
    world.Step();
}

}  // namespace CoreTest
