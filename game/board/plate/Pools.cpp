/*
 * Supplies the three board pools with their factory functions and the hooks that bring an object
 * into a known state when it is made, handed out or returned. Cleaning up on return means the next
 * user does not inherit scale or tile state.
 */
#include "game/board/plate/Pools.h"

#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/plate/AnimatedLetter.h"
#include "game/board/plate/PlateLetter.h"

namespace Pool {

AnimatedLetterPool::AnimatedLetterPool() { makeInstance = &AnimatedLetter::Create; }

// Only the scale is restored here; unlike the other two pools' hooks, this one does not activate
// the object.
void AnimatedLetterPool::OnHandedOut(AnimatedLetter* letter) { letter->transform()->localScale = {1, 1, 1}; }

void AnimatedLetterPool::OnReturned(AnimatedLetter* letter) { Park(letter); }

CollectableLetterPool::CollectableLetterPool() { makeInstance = &PlateLetter::Create; }

void CollectableLetterPool::OnCreated(PlateLetter* letter) { letter->transform()->localScale = {0, 0, 0}; }

void CollectableLetterPool::OnHandedOut(PlateLetter* letter) { letter->gameObject()->SetActive(true); }

void CollectableLetterPool::OnReturned(PlateLetter* letter) {
    Park(letter);
    // OnHandedOut only activates the letter, so the zero scale has to be set again here.
    letter->transform()->localScale = {0, 0, 0};
}

PuzzleTilePool::PuzzleTilePool() { makeInstance = &PuzzleTile2D::Create; }

void PuzzleTilePool::OnCreated(PuzzleTile2D* tile) { tile->ResetTile(); }

void PuzzleTilePool::BeforeDetach(PuzzleTile2D* tile) { tile->ResetTile(); }

void PuzzleTilePool::OnHandedOut(PuzzleTile2D* tile) { tile->gameObject()->SetActive(true); }

void PuzzleTilePool::OnReturned(PuzzleTile2D* tile) {
    tile->gameObject()->SetParent(gameObject());
    tile->ResetTile();
    tile->gameObject()->SetActive(false);
}

}  // namespace Pool
