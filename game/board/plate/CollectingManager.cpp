/*
 * Turns pointer events on the plate letters into a word and passes it on for judging. PressLetter,
 * EnterLetter and ReleaseLetters arrive through Board::Swipe, and collectingState decides which of
 * them count: Blocked stops a press, and only Collecting lets a letter join or a release submit.
 * During a swipe collectedLetters and collectedString grow and shrink together, while Update keeps
 * the loose end of the trail at the pointer. The release leaves both filled, and the next
 * StartCollecting empties them.
 */
#include "game/board/plate/CollectingManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Input.h"
#include "engine/world2d/Camera.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/CollectedWord.h"
#include "game/board/plate/LineManager.h"
#include "game/board/plate/PlateLetter.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/routines/CoroutineManager.h"

#include <algorithm>

using Engine::Vector3;

namespace {

Engine::WorldLocal<CollectingManager::Services> s_hooks;

constexpr const char* kDefaultTick = "Sounds/UI_Generic_Click";
constexpr int kDefaultTickCount = 8;
constexpr const char* kJapanese = "ja";

LineManager* Lines() { return LineManager::instance().Get(); }

// Without a main camera the screen position comes back unchanged, so the result is in world units
// only when a camera exists.
Vector3 PointerWorld() {
    Engine::Vector2 p = Engine::Input::MousePosition();
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint({p.x, p.y, 0}) : Vector3{p.x, p.y, 0};
}

void SetShuffle(bool enabled) {
    if (const auto& shuffle = CollectingManager::Hooks().setShuffleEnabled) shuffle(enabled);
}

bool HowToPlayActive() {
    const auto& active = CollectingManager::Hooks().isHowToPlayActive;
    return active && active();
}

}  // namespace

CollectingManager::Services& CollectingManager::Hooks() { return *s_hooks; }

// Letters reach the manager through this interface without knowing its class. The result is null
// while no manager exists, so callers check it.
Board::Swipe* Board::Swipe::Current() { return CollectingManager::instance().Get(); }

void CollectingManager::Awake() {
    SingletonBehaviour::Awake();
    // Clips set beforehand are kept. The deselect list falls back to a copy of the select list, so
    // the select list has to be filled first.
    if (letterSelectClips.empty()) letterSelectClips.assign(kDefaultTickCount, kDefaultTick);
    if (letterDeselectClips.empty()) letterDeselectClips = letterSelectClips;
}

int CollectingManager::PlateLetterCount() const {
    Board::SwipePlate* plate = Board::SwipePlate::Current();
    return plate ? plate->LetterCount() : 0;
}

void CollectingManager::StartCollecting() {
    if (collectingState == CollectingState::Blocked) return;
    collectedLetters.clear();
    collectedString.clear();
    if (CollectedWord* word = Word()) word->StartCollecting();
    SetShuffle(false);
    collectingState = CollectingState::Collecting;
    if (HowToPlayActive()) {
        if (const auto& cancel = Hooks().cancelHowToPlayAnimation) cancel();
    }
}

// A letter already in the chain is never added twice. With A, B and C chosen, entering B takes C
// off, while entering A or C changes nothing.
void CollectingManager::CollectLetter(PlateLetter* letter) {
    if (collectingState != CollectingState::Collecting || !letter) return;
    auto it = std::find(collectedLetters.begin(), collectedLetters.end(), letter);
    if (it != collectedLetters.end()) {
        if (collectedLetters.size() >= 2 && *(collectedLetters.end() - 2) == letter) {
            PlayDeselectTick();
            if (!collectedString.empty()) collectedString.pop_back();
            if (CollectedWord* word = Word()) word->UpdateText(collectedString);
            collectedLetters.back()->OnDeSelect();
            collectedLetters.pop_back();
            if (LineManager* lines = Lines()) lines->RemoveLine();
            // A full chain has its moving line hidden. After the step back a letter is free again,
            // so the line is drawn anew from the new last letter.
            DrawMovingLine();
        }
        return;
    }
    PlaySelectTick();
    collectedString.push_back(letter->puzzleChar);
    if (CollectedWord* word = Word()) word->UpdateText(collectedString);
    collectedLetters.push_back(letter);
    letter->OnSelect();
    LineManager* lines = Lines();
    if (static_cast<int>(collectedLetters.size()) == PlateLetterCount() && lines) lines->DeactivateMovingLine();
    if (collectedLetters.size() > 1) {
        if (lines) {
            // A chain of n letters has n - 1 fixed segments, so a step back removes exactly one.
            // The moving line is attached to the new letter by the next Update.
            lines->AddLine((*(collectedLetters.end() - 2))->transform()->Position(), letter->transform()->Position());
        }
        return;
    }
    DrawMovingLine();
}

void CollectingManager::DrawMovingLine() {
    // Once every letter is in the chain there is no next one to reach for. With no plate the count
    // is 0, so nothing is drawn either.
    if (collectedLetters.empty() || static_cast<int>(collectedLetters.size()) >= PlateLetterCount()) return;
    if (LineManager* lines = Lines()) lines->AddMovingLine(collectedLetters.back()->transform()->Position(), PointerWorld());
}

void CollectingManager::Update() {
    if (collectingState != CollectingState::Collecting) return;
    if (Engine::GameObject* point = pointForLine.Get()) {
        Engine::Vector2 p = Engine::Input::MousePosition();
        // The marker takes raw screen coordinates, unlike the line, whose end goes through
        // PointerWorld.
        point->transform()->SetPosition({p.x, p.y, transform()->Position().z});
    }
    if (!collectedString.empty() && static_cast<int>(collectedString.size()) < PlateLetterCount()) DrawMovingLine();
}

// Plays the clip at selectBoxIndex, then moves the index up, stopping at the last clip. With eight
// clips, letters one to eight play 0 to 7 and a ninth repeats 7.
void CollectingManager::PlaySelectTick() {
    const int count = static_cast<int>(letterSelectClips.size());
    if (count == 0) return;
    selectBoxIndex = std::clamp(selectBoxIndex, 0, count - 1);
    Engine::AudioEngine::Instance().PlayOneShot(letterSelectClips[static_cast<size_t>(selectBoxIndex)], kSelectVolume);
    selectBoxIndex = std::min(std::max(selectBoxIndex + 1, 0), count - 1);
}

// With eight clips, three letters leave the index at 3. A step back plays deselect clip 3 and
// lowers the index to 2, so the next new letter plays select clip 2 again. The two lists may
// differ in length, hence the clamp to the deselect list.
void CollectingManager::PlayDeselectTick() {
    const int count = static_cast<int>(letterSelectClips.size());
    if (count == 0 || letterDeselectClips.empty()) return;
    const int index = std::clamp(selectBoxIndex, 0, static_cast<int>(letterDeselectClips.size()) - 1);
    Engine::AudioEngine::Instance().PlayOneShot(letterDeselectClips[static_cast<size_t>(index)], kDeselectVolume);
    selectBoxIndex = std::min(std::max(selectBoxIndex - 1, 0), count - 1);
}

void CollectingManager::ReleaseCollecting() {
    selectBoxIndex = 0;
    // The state changes before the lookup, so a Blocked set while the word is being judged is not
    // overwritten here.
    collectingState = CollectingState::Released;
    const std::u16string word = collectedString;
    const Services& hooks = Hooks();
    Manager::GameManager* game = Manager::GameManager::instance().Get();
    if (HowToPlayActive()) {
        const std::u16string tutorialWord = hooks.howToPlayWord ? hooks.howToPlayWord() : std::u16string();
        if (word == tutorialWord) {
            if (game) game->LookUpWordInPuzzle(word);
            // The tutorial holds the plate until its next step.
            if (hooks.stopHowToPlay) hooks.stopHowToPlay();
        } else {
            if (CollectedWord* label = Word()) label->HideAndReset();
            if (hooks.replayHowToPlayAnimation) hooks.replayHowToPlayAnimation();
        }
    } else {
        Manager::LocalizationManager* localization = Manager::LocalizationManager::instance().Get();
        const bool japanese = localization && localization->language == kJapanese;
        // Three letters are the least that get judged. A two-letter word only clears the label,
        // except in Japanese, where the length is not checked.
        if (word.size() > 2 || japanese) {
            if (game) game->LookUpWordInPuzzle(word);
        } else if (CollectedWord* label = Word()) {
            label->HideAndReset();
        }
    }
    // Asked again because stopHowToPlay may have ended the tutorial above. Shuffling stays off
    // while the tutorial is still active.
    if (!HowToPlayActive()) SetShuffle(true);
    if (LineManager* lines = Lines()) lines->ClearLines();
    for (PlateLetter* letter : collectedLetters) letter->ResetScaleAndPositions();
}

// Takes the trail and the letter highlights away without judging the word, and leaves
// collectingState to the caller.
void CollectingManager::ResetCollecting() {
    if (LineManager* lines = Lines()) lines->ClearLines();
    for (PlateLetter* letter : collectedLetters) letter->ResetScaleAndPositions();
    // The callback runs 0.3 seconds later, when the label may be gone, so it holds a Ref and
    // checks it.
    Engine::Ref<CollectedWord> label = collectedWord;
    Tarvo::Utilities::CoroutineManager::WaitAndDo(kHideDelay, [label] {
        if (CollectedWord* word = label.Get()) word->HideAndReset();
    });
}

void CollectingManager::PressLetter(PlateLetter* letter) {
    if (collectingState == CollectingState::Blocked) return;
    StartCollecting();
    CollectLetter(letter);
}

void CollectingManager::EnterLetter(PlateLetter* letter) {
    if (collectingState == CollectingState::Collecting) CollectLetter(letter);
}

void CollectingManager::ReleaseLetters() {
    // Only a swipe in progress is submitted: a press that landed while the plate was blocked
    // never started one, and must not judge the previous swipe's word again.
    if (collectingState != CollectingState::Collecting) return;
    ReleaseCollecting();
}
