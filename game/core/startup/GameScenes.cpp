/*
 * Registers both scenes under their indexes with empty build callbacks, so neither callback
 * creates any objects.
 */
#include "game/core/startup/GameScenes.h"

#include "engine/core/Scene.h"

namespace Game {

void RegisterScenes() {
    Engine::SceneManager::Register(kStartupSceneIndex, "Startup", [](Engine::Scene&) {});
    Engine::SceneManager::Register(kMainSceneIndex, "Main", [](Engine::Scene&) {});
}

}  // namespace Game
