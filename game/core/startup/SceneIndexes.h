#pragma once
// The build indexes of the game's two scenes: the start-up scene with the loading bar, and
// the main scene in which every manager lives (both built in game/composition).

namespace Game {

constexpr int kStartupSceneIndex = 0;
constexpr int kMainSceneIndex = 1;

// What the main scene's first build takes from the heap (about 3 MB for a returning player),
// with room to spare: the start-up scene faults that much in ahead of it.
constexpr unsigned long kMainSceneHeapBytes = 4ul << 20;

}  // namespace Game
