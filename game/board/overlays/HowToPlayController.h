#pragma once
// The how-to-play tutorial of the very first level: for each grid word in turn it shows an
// instruction, highlights the word's tiles, darkens the background and moves a hand with a
// trail over the plate letters of the word, over and over, until the player forms exactly
// that word; then, a second later, the next word, until none is left. It also darkens the
// board for the other in-level tutorials.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>
#include <vector>

class HowToPlayController : public SingletonBehaviour<HowToPlayController> {
public:
    static constexpr const char* kStartLog = "start how to play tutorial";
    static constexpr const char* kTextKeyPrefix = "how_to_play_";
    static constexpr float kNextStepDelay = 1;
    static constexpr float kHandScale = 1.25f;

    Engine::Ref<Engine::SpriteRenderer> handPointer;
    Engine::Ref<Engine::SpriteRenderer> blackScreen;
    Engine::Ref<Engine::TrailRenderer> handPointerTrailRenderer;
    bool isTutorialActive = false;
    std::u16string wordToTutorial;
    std::vector<Engine::Vector3> positions;
    Engine::Sequence howtoSequence;

    // The world positions of the plate letters that spell `word`, each letter used once.
    static std::vector<Engine::Vector3> LetterPositionsFor(const std::u16string& word);

    void StartHowToPlayTutorial();
    void StopHowToPlayTutorial();
    // The level was left during the tutorial: the step ends and its holds go.
    void EndHowToPlayTutorial();
    void Animate();
    void CancelAnimation();
    void DisableOtherElements();
    void EnableOtherElements();
    // Steps started so far (a test reads it).
    int StepsStarted() const { return steps_; }

protected:
    void Start() override;

private:
    // Keeps the back key for the whole tutorial, and the plate between two steps.
    Manager::InputHold hold_{"how-to-play"};
    Engine::Tween nextStep_;
    void SetBlackScreen(std::string_view layer, bool active);
    // The step's text, highlight and darkening go; no word is waited for.
    void EndStep();
    int steps_ = 0;
};

// Makes the hand, its trail and the darkening layer, and the controller on `object`.
void AddHowToPlayController(Engine::GameObject* object);
