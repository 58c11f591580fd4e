#pragma once
// Sends the letters of a newly found word from the formed-word label to the word's tiles: one
// flying letter per character, starting on the character's place in the label, launched
// together and landing one after another, then a scan for crossing words they completed.
// Each flight keeps its own letters, so two words found in quick succession never mix them.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/board/BoardFwd.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/puzzle/model/PuzzleWord.h"

#include <vector>

class AnimatedLetterManager : public SingletonBehaviour<AnimatedLetterManager> {
public:
    static constexpr float kLaunchWait = 0.25f;

    Engine::Ref<CollectedWord> collectedWord;
    // Laid over the label with its font and size, to find where each character lies.
    Engine::Ref<Engine::Text> measuringText;
    Engine::Ref<Engine::GameObject> AnimatedArea;
    // The letters of the latest flight.
    std::vector<AnimatedLetter*> animatedLetters;

    void AnimateFoundPuzzleWord(const PuzzleWord& word);
    // Flights started and not yet past their scan.
    int RunningFlights() const { return runningFlights_; }

private:
    Engine::Routine Flight(PuzzleWord word);
    int runningFlights_ = 0;
};
