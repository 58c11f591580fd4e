#pragma once
// The swipe: the chain of plate letters the player has drawn over and the word they spell. A
// press on a letter starts it, each new letter the finger enters joins it (entering the
// second-to-last letter steps back one), and the release hands the word to the word judging.
// Rising tick sounds follow the chain; the lines are drawn by LineManager and the word by
// CollectedWord.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/board/BoardFwd.h"
#include "game/board/plate/SwipeParts.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <string>
#include <vector>

enum class CollectingState { Released = 0, Collecting = 1, Blocked = 2 };

class CollectingManager : public SingletonBehaviour<CollectingManager>, public Board::Swipe {
public:
    static constexpr float kSelectVolume = 0.65f;
    static constexpr float kDeselectVolume = 1;
    static constexpr float kHideDelay = 0.3f;

    // What the swipe uses of features built elsewhere; an unset one is skipped.
    struct Services {
        std::function<bool()> isHowToPlayActive;           // HowToPlayController.IsActive
        std::function<std::u16string()> howToPlayWord;      // HowToPlayController.wordToTutorial
        std::function<void()> cancelHowToPlayAnimation;     // HowToPlayController.CancelAnimation
        std::function<void()> stopHowToPlay;                // HowToPlayController.StopHowToPlayTutorial
        std::function<void()> replayHowToPlayAnimation;     // HowToPlayController.Animate
        std::function<void(bool)> setShuffleEnabled;        // ShuffleBooster.Enable / Disable
    };
    static Services& Hooks();

    CollectingState collectingState = CollectingState::Blocked;
    std::vector<PlateLetter*> collectedLetters;
    std::u16string collectedString;
    int selectBoxIndex = 0;
    std::vector<std::string> letterSelectClips;
    std::vector<std::string> letterDeselectClips;
    Engine::Ref<CollectedWord> collectedWord;
    Engine::Ref<Engine::GameObject> pointForLine;

    void StartCollecting();
    void CollectLetter(PlateLetter* letter);
    void ReleaseCollecting();
    void ResetCollecting();

    void PressLetter(PlateLetter* letter) override;
    void EnterLetter(PlateLetter* letter) override;
    void ReleaseLetters() override;
    std::size_t WordLength() const override { return collectedString.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void DrawMovingLine();
    void PlaySelectTick();
    void PlayDeselectTick();
    int PlateLetterCount() const;
    CollectedWord* Word() const { return collectedWord.Get(); }
};
