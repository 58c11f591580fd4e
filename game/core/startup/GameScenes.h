#pragma once
// The game's two scenes: the start-up scene (index 0) and the main scene (index 1), built by
// code in an explicit creation order.

namespace Game {

constexpr int kStartupSceneIndex = 0;
constexpr int kMainSceneIndex = 1;

void RegisterScenes();

}  // namespace Game
