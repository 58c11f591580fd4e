#pragma once
// The board's three pools: flying letters, plate letters and grid tiles (see ObjectPool).

#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/plate/AnimatedLetter.h"
#include "game/board/plate/ObjectPool.h"
#include "game/board/plate/PlateLetter.h"

namespace Pool {

// Flying letters come out at scale 1 and stay inactive until they start flying.
class AnimatedLetterPool : public ObjectPool<AnimatedLetterPool, AnimatedLetter> {
public:
    AnimatedLetterPool();
    void OnHandedOut(AnimatedLetter* letter);
    void OnReturned(AnimatedLetter* letter);
};

// Plate letters rest at scale 0, so the plate can pop them in.
class CollectableLetterPool : public ObjectPool<CollectableLetterPool, PlateLetter> {
public:
    CollectableLetterPool();
    void OnCreated(PlateLetter* letter);
    void OnHandedOut(PlateLetter* letter);
    void OnReturned(PlateLetter* letter);
};

// Tiles are reset on creation, before they are handed out, and when they come back.
class PuzzleTilePool : public ObjectPool<PuzzleTilePool, PuzzleTile2D> {
public:
    PuzzleTilePool();
    void OnCreated(PuzzleTile2D* tile);
    void BeforeDetach(PuzzleTile2D* tile);
    void OnHandedOut(PuzzleTile2D* tile);
    void OnReturned(PuzzleTile2D* tile);
};

}  // namespace Pool
