#pragma once
// The build indexes of the game's two scenes: the start-up scene with the loading bar, and
// the main scene in which every manager lives (both built in game/composition).

namespace Game {

constexpr int kStartupSceneIndex = 0;
constexpr int kMainSceneIndex = 1;

}  // namespace Game
