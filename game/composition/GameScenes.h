#pragma once
// The game's two scenes, built by code: the start-up scene (index 0), which shows the loading
// bar and starts the analytics, and the main scene (index 1), in which every manager of the
// game lives. The main scene makes its managers in the one order written down in
// GameScenes.cpp (MainSceneManagers): a manager that reads another when it is created comes
// after it; the screens a player only opens from another are made at the start of its second
// frame. Registering the scenes also wires the modules together (Wiring.h).

#include "game/core/startup/SceneIndexes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

// Wires the modules and registers both scenes with the current world (and the board's
// drawing layers).
void RegisterScenes();

void BuildStartupScene(Engine::Scene& scene);
void BuildMainScene(Engine::Scene& scene);

// One manager of the main scene: the name of its object and how its component is added.
struct ManagerEntry {
    std::string objectName;
    void (*add)(Engine::GameObject* object);
};
// The main scene's managers in creation order: the first FirstFrameManagerCount() are made as
// the scene is built, the rest (screens hidden until opened) at the start of its next frame.
const std::vector<ManagerEntry>& MainSceneManagers();
size_t FirstFrameManagerCount();
// Builds the main scene as BuildMainScene does, each manager made by `make`.
void BuildMainSceneWith(void (*make)(const ManagerEntry&));

// Names of the start-up scene's objects.
inline constexpr const char* kStartupCanvasName = "SplashCanvas";
inline constexpr const char* kWaitingTextName = "WaitingText";
inline constexpr const char* kSliderName = "LoadingSlider";
inline constexpr const char* kSplashControllerName = "SplashController";

}  // namespace Game
