/*
 * Passes scene registration, loading and the active-scene query on to the current World; nothing
 * is kept here, and a registered name and builder are moved into it.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace Engine {

void SceneManager::Register(int index, std::string name, Builder builder) {
    World::Current().RegisterScene(index, std::move(name), std::move(builder));
}
void SceneManager::LoadScene(int index) { World::Current().LoadScene(index); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) { return World::Current().LoadSceneAsync(index); }
Scene& SceneManager::GetActiveScene() { return World::Current().ActiveScene(); }

}  // namespace Engine
