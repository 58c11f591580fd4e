/*
 * Walks the player through the current puzzle one word at a time, looping a hand over the plate
 * letters of the first word not yet found. Starting a step sets the word and the active flag,
 * which the swipe code reads through hooks, and then puts up the text, highlight and dimming.
 * EndStep takes those down for both ways out: stopping schedules the next step, ending the
 * tutorial drops any scheduled one and releases the holds. The last function builds the scene
 * objects and installs the hooks, which look the controller up on each call instead of keeping a
 * pointer to it.
 */
#include "game/board/overlays/HowToPlayController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/world2d/SpriteRenderer.h"
#include "engine/world2d/TrailRenderer.h"
#include "game/board/boosters/BoosterArt.h"
#include "game/board/boosters/BoosterButton.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/CollectingManager.h"
#include "game/board/plate/PlateLetter.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/data/GameConstants.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace {

using Engine::Vector3;

// Hooks may be unset, and calling an empty std::function would throw.
void CallNeighbour(const std::function<void()>& hook) {
    if (hook) hook();
}

// The localised step text formatted with the word as {0}; a broken format shows the text.
std::string StepText(int step, const std::u16string& word) {
    // Step 2 looks up the key how_to_play_2.
    const std::string format = Booster::Localized(HowToPlayController::kTextKeyPrefix + std::to_string(step));
    try {
        // The format is known only at run time, so fmt::runtime is needed to get past the
        // compile-time check, and a bad format throws here instead.
        return fmt::format(fmt::runtime(format), Engine::Strings::ToUtf8(word));
    } catch (const fmt::format_error&) {
        return format;
    }
}

}  // namespace

// Nothing has been animated yet; this call is for its side effect of hiding the hand and its trail
// until a step shows them.
void HowToPlayController::Start() { CancelAnimation(); }

// Follows the word's order, so the result is the path the hand takes. A character with no letter
// left on the plate is skipped, which can make the result shorter than the word; without a plate
// it is empty.
std::vector<Vector3> HowToPlayController::LetterPositionsFor(const std::u16string& word) {
    std::vector<Vector3> result;
    PlateSystem* plate = PlateSystem::instance().Get();
    if (!plate) return result;
    // A copy, because matched letters are erased from it and the plate must keep its own list. For
    // the word ABA on a plate A, B, A, the first A is used up, so the last character finds the
    // other A.
    std::vector<PlateLetter*> letters = plate->collectableLetters;
    for (char16_t c : word) {
        for (auto it = letters.begin(); it != letters.end(); ++it) {
            if ((*it)->puzzleChar == c) {
                result.push_back((*it)->transform()->Position());
                // The erase invalidates the iterator, so the loop has to be left before it is
                // advanced.
                letters.erase(it);
                break;
            }
        }
    }
    return result;
}

// The layer decides what ends up behind the dimming: the word steps use the background layer,
// DisableOtherElements the plate-and-grid one.
void HowToPlayController::SetBlackScreen(std::string_view layer, bool active) {
    Engine::SpriteRenderer* black = blackScreen.Get();
    if (!black) return;
    black->sortingLayerName = std::string(layer);
    black->gameObject()->SetActive(active);
}

// Opens a step for the first unfound word in puzzle order. It is the entry for the first step and
// also the target of the delayed call that follows each finished one. A missing puzzle leaves no
// next word and takes the same exit as a finished level.
void HowToPlayController::StartHowToPlayTutorial() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    const Puzzle* puzzle = holder ? holder->currentPuzzle.get() : nullptr;
    const PuzzleWord* next = nullptr;
    int found = 0;
    if (puzzle) {
        for (const PuzzleWord& w : puzzle->puzzleWords) {
            if (w.isFound) ++found;
            else if (!next) next = &w;
        }
    }
    // After the level's last word the tutorial is over; the level end holds the board and
    // the back key itself.
    if (!next) {
        // The plate may still be blocked from the step just stopped, so leaving without this
        // release would keep it blocked after the last word.
        hold_.ReleaseAll();
        return;
    }
    Engine::Log::Info(kStartLog);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->DisableBackButton(hold_);
    // Undoes the block that StopHowToPlayTutorial placed under the same hold.
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->UnBlockPlate(hold_);
    CancelAnimation();
    ++steps_;
    // Set before the highlight and Animate below, which both work from this member.
    wordToTutorial = next->word;
    isTutorialActive = true;
    // Numbered by how many words are found, not by the word's position. If only the second of
    // three words is found, the step teaches the first word with text number 2.
    const std::string text = StepText(found + 1, wordToTutorial);
    if (const auto& open = Booster::BoosterServices::Services().openForHowToPlayTutorial) {
        open(Engine::Strings::ToUtf8(wordToTutorial), text);
    }
    SetBlackScreen(GameConstants::LAYER_BACKGROUND, true);
    CallNeighbour(Manager::Neighbours().hideShopButtons);
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) {
        game->HideGamePlayButtons(false, false);
        game->HideGamePlayButtons(true, false);
    }
    if (GridSystem* grid = GridSystem::instance().Get()) grid->HighlightWordForHowToTutorial(wordToTutorial);
    Animate();
}

// Also serves as the replay after a cancelled animation. Positions are read afresh, so letters
// that have moved are followed. With no word or no matching letters, the old sequence is killed
// and no new one starts.
void HowToPlayController::Animate() {
    positions = LetterPositionsFor(wordToTutorial);
    if (howtoSequence) howtoSequence.Kill();
    Engine::SpriteRenderer* hand = handPointer.Get();
    if (!hand || positions.empty()) return;
    Engine::Transform* t = hand->transform();
    // A tween left on the hand would compete with the new sequence for its position and scale.
    Engine::TweenManager::Kill(t);
    Engine::GameObject* handObject = hand->gameObject();
    Engine::TrailRenderer* trail = handPointerTrailRenderer.Get();
    const Vector3 first = positions.front();
    howtoSequence = Engine::Sequence::Create();
    howtoSequence.AppendInterval(GameConstants::AnimTime_200_ms);
    // Placed inside the sequence so that every loop begins again on the first letter, with the
    // enlarged hand and no trail points from the pass before.
    howtoSequence.AppendCallback([t, first, handObject, trail] {
        t->SetPosition(first);
        t->localScale = {kHandScale, kHandScale, 1};
        handObject->SetActive(true);
        if (trail) {
            trail->Clear();
            trail->gameObject()->SetActive(true);
        }
    });
    howtoSequence.AppendInterval(GameConstants::AnimTime_750_ms);
    howtoSequence.Append(Engine::TweenScale(t, 1.0f, GameConstants::AnimTime_200_ms));
    howtoSequence.AppendInterval(0.1f);
    // The trail starts drawing once the hand has shrunk to normal size, which reads as a finger
    // pressing down.
    howtoSequence.AppendCallback([trail] {
        if (trail) trail->emitting = true;
    });
    // Starts at 1 because the hand already stands on the first letter: four letters give three
    // moves, one letter gives none.
    for (size_t i = 1; i < positions.size(); ++i) {
        howtoSequence.Append(Engine::TweenMove(t, positions[i], GameConstants::AnimTime_750_ms));
    }
    howtoSequence.Append(Engine::TweenScale(t, kHandScale, GameConstants::AnimTime_200_ms));
    howtoSequence.AppendInterval(GameConstants::AnimTime_750_ms);
    // Emission stops before the hand is put back on the first letter, so that jump leaves no
    // streak.
    howtoSequence.AppendCallback([t, first, handObject, trail] {
        if (trail) {
            trail->emitting = false;
            trail->gameObject()->SetActive(false);
        }
        t->localScale = {0, 0, 1};
        t->SetPosition(first);
        handObject->SetActive(false);
    });
    howtoSequence.AppendInterval(GameConstants::AnimTime_750_ms);
    // -1 repeats without end, so the sequence has to be killed to stop, as Animate and
    // CancelAnimation do.
    howtoSequence.SetLoops(-1, Engine::LoopType::Restart);
    howtoSequence.SetLink(this);
}

// May be called with nothing running. The word and the active flag stay as they are, so Animate
// can start the same step's hand again.
void HowToPlayController::CancelAnimation() {
    if (howtoSequence) howtoSequence.Kill();
    howtoSequence = {};
    // A kill can come at any point of the loop, before the callback that hides things, so the
    // trail and hand are hidden here directly.
    if (Engine::TrailRenderer* trail = handPointerTrailRenderer.Get()) {
        trail->emitting = false;
        trail->gameObject()->SetActive(false);
    }
    if (Engine::SpriteRenderer* hand = handPointer.Get()) hand->gameObject()->SetActive(false);
}

// Closes the step for a word just formed and schedules the next. The back key stays held
// throughout, since only the plate's state changes in between.
void HowToPlayController::StopHowToPlayTutorial() {
    // No swipe until the next step starts.
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->BlockPlate(hold_);
    // During the delay the word is empty and the hook reports the tutorial as inactive.
    EndStep();
    Engine::Ref<HowToPlayController> self(this);
    // The reference is checked when the delay runs out, so nothing happens if the controller has
    // gone by then.
    nextStep_ = Engine::Tween::DelayedCall(kNextStepDelay, [self] {
        if (HowToPlayController* how = self.Get()) how->StartHowToPlayTutorial();
    });
    nextStep_.SetLink(this);
}

// Works both during a step and in the pause between two. In the pause EndStep has already run, and
// the flag keeps it from closing the text and showing the shop buttons a second time.
void HowToPlayController::EndHowToPlayTutorial() {
    if (isTutorialActive) EndStep();
    CancelAnimation();
    // No next step.
    if (nextStep_) nextStep_.Kill();
    nextStep_ = {};
    hold_.ReleaseAll();
}

// The highlight is removed first because it needs the word that is cleared below. The holds are
// left to the callers, which treat them differently.
void HowToPlayController::EndStep() {
    if (GridSystem* grid = GridSystem::instance().Get()) grid->UnHighlightWordForHowToTutorial(wordToTutorial);
    CallNeighbour(Booster::BoosterServices::Services().closeTutorial);
    SetBlackScreen(GameConstants::LAYER_BACKGROUND, false);
    CallNeighbour(Manager::Neighbours().showShopButtons);
    CancelAnimation();
    wordToTutorial.clear();
    isTutorialActive = false;
}

// Dimming for tutorials other than the word steps. It leaves the active flag alone, so the swipe
// hooks do not take it for a step; EnableOtherElements is its counterpart.
void HowToPlayController::DisableOtherElements() {
    SetBlackScreen(GameConstants::LAYER_PLATE_AND_GRID, true);
    CallNeighbour(Manager::Neighbours().hideShopButtons);
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->HideGamePlayButtons(false, false);
}

void HowToPlayController::EnableOtherElements() {
    SetBlackScreen(GameConstants::LAYER_BACKGROUND, false);
    CallNeighbour(Manager::Neighbours().showShopButtons);
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->ShowGamePlayButtons(false);
}

void AddHowToPlayController(Engine::GameObject* object) {
    Engine::GameObject* handObject = Engine::GameObject::Create("HowToPlayHand", object);
    auto* hand = handObject->AddComponent<Engine::SpriteRenderer>();
    hand->sprite = Booster::Art::HandPointer;
    hand->size = Engine::Vector2{1.15f, 2.08f};
    hand->sortingLayerName = std::string(GameConstants::LAYER_FLOATINGS);
    hand->sortingOrder = 60;
    // A child of the hand, so it follows the hand's tweens without any of its own.
    Engine::GameObject* trailObject = Engine::GameObject::Create("HowToPlayTrail", handObject);
    auto* trail = trailObject->AddComponent<Engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = 0.22f;
    trail->endWidth = 0.04f;
    trail->startColor = Booster::Palette::Trail;
    // The same colour with alpha 0, so the tail fades out without shifting in hue.
    trail->endColor = Engine::Color{Booster::Palette::Trail.r, Booster::Palette::Trail.g, Booster::Palette::Trail.b, 0};
    trail->sortingLayerName = std::string(GameConstants::LAYER_FLOATINGS);
    trail->sortingOrder = 59;
    Engine::GameObject* blackObject = Engine::GameObject::Create("HowToPlayBlackScreen", object);
    auto* black = blackObject->AddComponent<Engine::SpriteRenderer>();
    black->sprite = Booster::Art::Pixel;
    black->color = Booster::Palette::Dim;
    black->size = Engine::Vector2{60, 60};
    black->sortingLayerName = std::string(GameConstants::LAYER_BACKGROUND);
    black->sortingOrder = 5;
    blackObject->SetActive(false);
    trailObject->SetActive(false);
    handObject->SetActive(false);

    const bool active = object->ActiveSelf();
    // Kept inactive while the component is added, so that it does not start up before its three
    // references are set. The former state is restored afterwards, so an inactive object stays
    // inactive.
    object->SetActive(false);
    auto* controller = object->AddComponent<HowToPlayController>();
    controller->handPointer = Engine::Ref<Engine::SpriteRenderer>(hand);
    controller->handPointerTrailRenderer = Engine::Ref<Engine::TrailRenderer>(trail);
    controller->blackScreen = Engine::Ref<Engine::SpriteRenderer>(black);
    object->SetActive(active);

    Manager::GameManager::Hooks().startHowToPlay = [] {
        if (HowToPlayController* how = HowToPlayController::instance().Get()) how->StartHowToPlayTutorial();
    };
    Manager::GameManager::Hooks().endHowToPlay = [] {
        if (HowToPlayController* how = HowToPlayController::instance().Get()) how->EndHowToPlayTutorial();
    };
    // A reference, so the assignments below change the shared hooks and not a copy.
    CollectingManager::Services& swipe = CollectingManager::Hooks();
    swipe.isHowToPlayActive = [] {
        HowToPlayController* how = HowToPlayController::instance().Get();
        return how && how->isTutorialActive;
    };
    swipe.howToPlayWord = [] {
        HowToPlayController* how = HowToPlayController::instance().Get();
        return how ? how->wordToTutorial : std::u16string();
    };
    swipe.cancelHowToPlayAnimation = [] {
        if (HowToPlayController* how = HowToPlayController::instance().Get()) how->CancelAnimation();
    };
    swipe.stopHowToPlay = [] {
        if (HowToPlayController* how = HowToPlayController::instance().Get()) how->StopHowToPlayTutorial();
    };
    swipe.replayHowToPlayAnimation = [] {
        if (HowToPlayController* how = HowToPlayController::instance().Get()) how->Animate();
    };
}
