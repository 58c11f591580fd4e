/*
 * Plays each found word as its own coroutine, so several can overlap. A flight marks the tiles,
 * lets the measuring text lay itself out, sets a pooled letter on each measured character,
 * launches them and finally scans the grid. The running count spans the whole of that, from the
 * first line to after the scan.
 */
#include "game/board/plate/AnimatedLetterManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/Camera.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/plate/AnimatedLetter.h"
#include "game/board/plate/CollectedWord.h"
#include "game/board/plate/Pools.h"
#include "game/core/data/GameConstants.h"

#include <cmath>

using Engine::Vector3;

void AnimatedLetterManager::AnimateFoundPuzzleWord(const PuzzleWord& word) { StartCoroutine(Flight(word)); }

// The word is taken by value because the coroutine outlives the caller's statement; a reference
// could dangle after the first wait.
Engine::Routine AnimatedLetterManager::Flight(PuzzleWord word) {
    ++runningFlights_;
    GridSystem* grid = GridSystem::instance().Get();
    if (grid) {
        auto it = grid->tilesDic.find(word.word);
        if (it != grid->tilesDic.end()) {
            // Done before any wait, so the tiles already count as found while the letters are on
            // their way.
            for (PuzzleTile2D* tile : it->second) tile->state = PuzzleTileState::Found;
        }
    }
    co_await Engine::NextFrame{};
    Engine::Text* measuring = measuringText.Get();
    if (measuring) measuring->SetText(std::u16string_view(word.word));
    // The character corners read below depend on the layout of the text just set, hence the wait.
    co_await Engine::WaitForEndOfFrame{};

    if (CollectedWord* label = collectedWord.Get()) label->AnimateFoundWord();
    // This flight's own letters: a later flight refills the shared list, never this one.
    std::vector<Engine::Ref<AnimatedLetter>> letters;
    animatedLetters.clear();
    Pool::AnimatedLetterPool* pool = Pool::AnimatedLetterPool::instance().Get();
    Engine::Camera* camera = Engine::Camera::main();
    const int count = static_cast<int>(word.word.size());
    for (int i = 0; i < count && pool; ++i) {
        Vector3 centre{};
        float height = 0;
        if (measuring && i < measuring->CharacterCount()) {
            auto q = measuring->GetCharacterWorldCorners(i);
            // The midpoint of two opposite corners: (0, 0) and (10, 20) give (5, 10).
            Vector3 mid = (q[0] + q[2]) * 0.5f;
            centre = camera ? camera->ScreenToWorldPoint(mid) : mid;
            if (camera) {
                Vector3 bottom = camera->ScreenToWorldPoint(q[0]), top = camera->ScreenToWorldPoint(q[1]);
                height = std::fabs(top.y - bottom.y);
            }
        }
        AnimatedLetter* letter = pool->Get();
        if (!letter) break;
        letter->Set(centre.x, centre.y, word.word[static_cast<size_t>(i)]);
        // Replaces the scale of 1 from Set, so the letter starts as tall as its character in the
        // label. With no measured height the 1 stays.
        if (height > 0) letter->transform()->localScale = {height, height, 1};
        letters.emplace_back(letter);
        animatedLetters.push_back(letter);
    }
    co_await Engine::WaitForSeconds{kLaunchWait};

    for (size_t i = 0; i < letters.size(); ++i) {
        if (AnimatedLetter* letter = letters[i].Get()) letter->GotoTile(word, static_cast<int>(i));
    }
    co_await Engine::WaitForSeconds{GameConstants::AnimatedLetterAnimTime * 2};
    // Looked up again, since the grid found at the start may be gone after the waits.
    if (GridSystem* g = GridSystem::instance().Get()) g->ScanForFoundWords();
    --runningFlights_;
}
