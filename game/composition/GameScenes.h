#pragma once
// The game's two scenes, built by code: the start-up scene (index 0), which shows the loading
// bar and starts the analytics, and the main scene (index 1), in which every manager of the
// game lives. The main scene makes its managers in the one order written down in
// GameScenes.cpp (MainSceneManagers): a manager that reads another when it is created comes
// after it; the screens a player only opens from another are made at the start of its second
// or third frame, in their written places. Registering the scenes also wires the modules together (Wiring.h).

#include "engine/core/EngineFwd.h"
#include "game/core/startup/SceneIndexes.h"

#include <string>
#include <vector>

namespace Game {

// Wires the modules and registers both scenes with the current world (and the board's
// drawing layers).
void RegisterScenes();

void BuildStartupScene(Engine::Scene& scene);
void BuildMainScene(Engine::Scene& scene);

// One manager of the main scene: the name of its object, how its component is added, and how
// many frames after the scene's build it is made (0: as the scene is built; 1: at the start of
// its second frame, and so on), for a manager nothing shows or reads before then.
struct ManagerEntry {
    std::string objectName;
    void (*add)(Engine::GameObject* object);
    int framesLater = 0;
};
// The main scene's managers in their written order.
const std::vector<ManagerEntry>& MainSceneManagers();
// Makes each entry with `make`: those of no delay now, the others at the start of the world's
// next frames as they say (unless the scene has been left by then). The objects a late entry
// makes are then moved among their siblings to where they would stand had it been made in its
// turn, so the hierarchy (and with it the draw order of canvases that share a sorting order)
// is the written one.
void BuildManagers(const std::vector<ManagerEntry>& managers, void (*make)(const ManagerEntry&));
// Builds the main scene as BuildMainScene does, each manager made by `make`.
void BuildMainSceneWith(void (*make)(const ManagerEntry&));

// Names of the start-up scene's objects.
inline constexpr const char* kStartupCanvasName = "SplashCanvas";
inline constexpr const char* kWaitingTextName = "WaitingText";
inline constexpr const char* kSliderName = "LoadingSlider";
inline constexpr const char* kSplashControllerName = "SplashController";

}  // namespace Game
