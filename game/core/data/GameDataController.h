#pragma once
// The player's persisted game counters. Only the completed-level counter is here so far, as
// the start-up managers need it; the coins, diamonds, score and the level arithmetic join it
// with the game-counters work, behind the same fields.

#include "game/core/startup/SingletonBehaviour.h"

#include <cstdint>

class GameDataController : public SingletonBehaviour<GameDataController> {
public:
    static constexpr const char* kHighestPuzzleIndexKey = "HighestPuzzleIndex";
    static constexpr const char* kHighestPuzzleIndexLog = "[HighestPuzzleIndex] highestIndexType1: {}";

    // Number of regular levels completed; the 0-based index of the level to play next.
    int32_t HighestPuzzleIndex = 0;
    // Set at the first frame.
    bool IsGamedataReady = false;

    // Loads HighestPuzzleIndex from the store (0 when absent) and logs it.
    void InitHighestPuzzleIndex();

protected:
    void Awake() override;
    void Start() override;
};
