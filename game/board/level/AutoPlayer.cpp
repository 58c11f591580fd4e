/*
 * Plays levels by turning each intended swipe or button press into a queue of pointer steps, which
 * Update feeds to the simulated input one at a time. Update plans something new only when the
 * queue is empty and the pause after the last press has run out; what it plans depends on whether
 * a level is open, ending or covered by a screen. The level events supply the completed and passed
 * counts, and the passed count decides when to stop. Other screens steer the choice of button
 * through the static function hooks.
 */
#include "game/board/level/AutoPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/world2d/Camera.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/CollectingManager.h"
#include "game/board/plate/PlateLetter.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/data/GameDataController.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <algorithm>

namespace Board {
namespace {

struct Requested {
    int levels = 0;  // the levels asked for, plus one; 0 when nothing was asked
    bool takeHomeGifts = false;
};
Engine::WorldLocal<Requested> s_requested;

}  // namespace

// The count is stored plus one so that zero, which means endless play, differs from no request:
// Request(0) stores 1 and reads back as 0, Request(-5) does the same, and without a request
// RequestedLevels gives -1.
void AutoPlayer::Request(int levels, bool takeHomeGifts) { *s_requested = {std::max(levels, 0) + 1, takeHomeGifts}; }

int AutoPlayer::RequestedLevels() { return s_requested->levels > 0 ? s_requested->levels - 1 : -1; }

bool AutoPlayer::TakesHomeGifts() { return s_requested->levels > 0 && s_requested->takeHomeGifts; }

AutoPlayer* AutoPlayer::CreateIfRequested() {
    const int levels = RequestedLevels();
    if (levels < 0) return nullptr;
    Engine::GameObject* object = Engine::GameObject::Create(kObjectName);
    // The object must outlive scene loads, because the counts, timers and event subscriptions live
    // in it.
    Engine::GameObject::DontDestroyOnLoad(object);
    auto* player = object->AddComponent<AutoPlayer>();
    player->levelsToPlay = levels;
    return player;
}

std::vector<PlateLetter*> AutoPlayer::LettersFor(const std::u16string& word, const std::vector<PlateLetter*>& plate) {
    std::vector<PlateLetter*> path;
    std::vector<PlateLetter*> left = plate;
    for (char16_t c : word) {
        auto it = std::find_if(left.begin(), left.end(), [c](const PlateLetter* l) { return l->puzzleChar == c; });
        if (it == left.end()) return {};
        path.push_back(*it);
        // Each plate letter can be used once: for the word "aba" on a plate of a, b, c the second
        // a finds nothing and the whole path is given up.
        left.erase(it);
    }
    return path;
}

Engine::Vector2 AutoPlayer::ScreenPointOf(Engine::Vector3 world) {
    Engine::Camera* camera = Engine::Camera::main();
    // Without a main camera the world point is used as the screen point.
    Engine::Vector3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}

void AutoPlayer::Start() {
    completedToken_ = Manager::GameManager::LevelCompleted().Subscribe([this](int, PuzzleType) { ++completed_; });
    // A start after a completion means the level end has been left for the next level.
    startedToken_ = Manager::GameManager::LevelStarted().Subscribe([this](int, PuzzleType) {
        // Catches up with the completions at the next start: after the first completion the counts
        // are 1 and 0, and the following start makes both 1. The start of the very first level
        // changes nothing.
        if (passed_ < completed_) passed_ = completed_;
    });
}

void AutoPlayer::LiftPointer() {
    if (!pointerDown_) return;
    pointerDown_ = false;
    Engine::Input::SimulatePointerUp(pointerAt_.x, pointerAt_.y);
}

bool AutoPlayer::PlateReady() const {
    Manager::GameManager* game = Manager::GameManager::instance().Get();
    PlateSystem* plate = PlateSystem::instance().Get();
    CollectingManager* swipe = CollectingManager::instance().Get();
    if (!game || !plate || !swipe || !game->IsLevelOpen() || game->IsLevelEnding()) return false;
    if (swipe->collectingState != CollectingState::Released || plate->collectableLetters.empty()) return false;
    // Every letter has popped in.
    return std::all_of(plate->collectableLetters.begin(), plate->collectableLetters.end(), [](const PlateLetter* l) {
        // A zero firstScale counts as not ready. The one percent of slack accepts a scale just
        // short of its end value: with a firstScale of 0.8, 0.792 is enough.
        return l->firstScale.x > 0 && l->transform()->localScale.x >= l->firstScale.x * 0.99f;
    });
}

// Queues one whole swipe for the first word that is neither found nor claimed by the grid's scan,
// and that the plate can spell. The screen points are taken now, so the letters must already be at
// rest, which PlateReady checks beforehand. A three-letter word gives one Down, four Moves and one
// Up.
bool AutoPlayer::PlanNextWord() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    PlateSystem* plate = PlateSystem::instance().Get();
    GridSystem* grid = GridSystem::instance().Get();
    if (!holder || !holder->currentPuzzle || !plate) return false;
    for (const PuzzleWord& word : holder->currentPuzzle->puzzleWords) {
        if (word.isFound || (grid && grid->IsClaimedByScan(word.word))) continue;
        std::vector<PlateLetter*> path = LettersFor(word.word, plate->collectableLetters);
        if (path.empty()) continue;
        const Engine::Vector2 middle = ScreenPointOf(plate->transform()->Position());
        steps_.push_back({Step::Kind::Down, ScreenPointOf(path.front()->transform()->Position())});
        for (size_t i = 1; i < path.size(); ++i) {
            // The way point is the midpoint of the two letters averaged with the plate's middle:
            // letters at (100, 200) and (300, 200) with the middle at (200, 100) give (200, 150).
            const Engine::Vector2 to = ScreenPointOf(path[i]->transform()->Position());
            const Engine::Vector2 from = ScreenPointOf(path[i - 1]->transform()->Position());
            // Curve in towards the middle between letters, clear of the others.
            steps_.push_back({Step::Kind::Move, (from + to) * 0.5f * 0.5f + middle * 0.5f});
            steps_.push_back({Step::Kind::Move, to});
        }
        steps_.push_back({Step::Kind::Up, ScreenPointOf(path.back()->transform()->Position())});
        return true;
    }
    return false;
}

void AutoPlayer::Update() {
    const double now = Engine::Time::time();
    if (done_) {
        if (quitWhenDone && quitAt_ >= 0 && now >= quitAt_) {
            // Cleared first, so that saving, logging and quitting happen once even if Update runs
            // again before the application ends.
            quitAt_ = -1;
            // The count a restart would find: read back from the file, not from memory.
            Engine::PlayerPrefs::SaveAndWait();
            Engine::Log::InfoF(kDoneLog, completed_,
                               Engine::PlayerPrefs::StoredInt(GameDataController::kHighestPuzzleIndexKey, 0), passed_);
            Engine::Application::Quit();
        }
        return;
    }
    // Tests the passed count and not the completed one, so the last level's end screen is also
    // left before the player stops. A levelsToPlay of 0 never gets here.
    if (levelsToPlay > 0 && passed_ >= levelsToPlay) {
        done_ = true;
        // The queued Up is dropped with the other steps, so a pointer still held down has to be
        // lifted separately.
        steps_.clear();
        LiftPointer();
        quitAt_ = now + kQuitDelay;
        return;
    }
    if (!steps_.empty()) {
        // Runs a step on every third frame, so a six-step swipe takes 18 frames.
        if (++frameInStep_ < kFramesPerStep) return;
        frameInStep_ = 0;
        Step step = steps_.front();
        steps_.pop_front();
        switch (step.kind) {
            case Step::Kind::Down:
                Engine::Input::SimulatePointerDown(step.at.x, step.at.y);
                pointerDown_ = true;
                pointerAt_ = step.at;
                break;
            case Step::Kind::Move:
                Engine::Input::SimulatePointerMove(step.at.x, step.at.y);
                pointerAt_ = step.at;
                break;
            case Step::Kind::Up:
                Engine::Input::SimulatePointerUp(step.at.x, step.at.y);
                pointerDown_ = false;
                ++swipes_;
                // The pause counts from the release; taking the maximum means a later time that is
                // already set is never shortened.
                nextSwipeAt_ = std::max(nextSwipeAt_, now + kPauseBetweenWords);
                break;
        }
        return;
    }
    if (now < nextSwipeAt_) return;
    Manager::GameManager* game = Manager::GameManager::instance().Get();
    if (game && !game->IsLevelOpen()) {
        // Out of a level: the start screens (the language choice, confirming the suggestion;
        // the home screen's play button) and, once the board has left, the level-end screen
        // (tap to continue, Next) and the section transition's page turn. Each press comes
        // after a pause, as a player's would.
        const bool waits = Waits() && Waits()();
        if (!waits) waitingSince_ = -1;
        else if (waitingSince_ < 0) waitingSince_ = now;
        // While a screen is busy the idle clock restarts each frame, but only for kLongestWait. A
        // wait that begins at 100 s holds the clock until 160 s, and the press follows at about
        // 161.5 s if the screen is still busy.
        if (outOfLevelSince_ < 0 || (waits && now - waitingSince_ < kLongestWait)) outOfLevelSince_ = now;
        // The clock is cleared only when a press was planned; if no button was found, the search
        // repeats on the next frame.
        if (now - outOfLevelSince_ >= kIdleOutOfLevel && PlanTopButtonPress()) outOfLevelSince_ = -1;
        return;
    }
    if (game && game->IsLevelEnding()) {
        // During the level end only a screen above every game screen (a full-screen ad) gets
        // a press; the board's own buttons stay untouched.
        if (outOfLevelSince_ < 0) outOfLevelSince_ = now;
        if (now - outOfLevelSince_ < kIdleOutOfLevel) return;
        // This button comes second: a button on a screen above the game is pressed first, and the
        // popup's own answer only when there is none.
        Engine::Button* answer = LevelEndAnswer() ? LevelEndAnswer()() : nullptr;
        if (PlanTopButtonPress(kAboveGameOrder)) {
            outOfLevelSince_ = -1;
        } else if (answer && answer->IsInteractable() && answer->gameObject()->ActiveInHierarchy()) {
            PlanPress(answer);
            outOfLevelSince_ = -1;
        }
        return;
    }
    // Back in an open level, so the next time out of it waits the full idle time again.
    outOfLevelSince_ = -1;
    if (!PlateReady()) {
        // A tutorial or panel over the board keeps the plate blocked until it is answered.
        CollectingManager* swipe = CollectingManager::instance().Get();
        const bool blocked = swipe && swipe->collectingState == CollectingState::Blocked && game && game->IsLevelOpen() &&
                             !game->IsLevelEnding();
        // Only an unbroken blocked state counts towards the idle time. Other reasons for an
        // unready plate, such as letters still popping in, reset the clock. When the time is up, a
        // screen covering the letters is tried first, then the hook for covers that leave them in
        // view.
        if (!blocked) {
            blockedSince_ = -1;
        } else if (blockedSince_ < 0) {
            blockedSince_ = now;
        } else if (now - blockedSince_ >= kIdleOutOfLevel && (PlanAnswerToCover() || PlanCoverAnswer())) {
            blockedSince_ = -1;
        }
        return;
    }
    blockedSince_ = -1;
    // The plate can be ready and still lie under a screen, where a swipe would hit that screen
    // instead of the letters.
    if (PlanAnswerToCover()) return;
    PlanNextWord();
}

bool AutoPlayer::PlanAnswerToCover() {
    PlateSystem* plate = PlateSystem::instance().Get();
    if (!plate || plate->collectableLetters.empty()) return false;
    const Engine::Vector2 letter = ScreenPointOf(plate->collectableLetters.front()->transform()->Position());
    // Probes the point of the first plate letter. A hit on something outside any PlateLetter means
    // a cover; no hit, or a hit on a letter, means the board can be played.
    Engine::GameObject* hit = Engine::EventSystem::Current().Raycast(letter);
    if (!hit || hit->GetComponentInParent<PlateLetter>()) return false;
    // A screen covers the board (a consent form, a popup): press its top-most button.
    return PlanTopButtonPress();
}

// Hands out the stored function by reference, so a screen installs its answer by assigning to it.
// It may be empty, so callers test it before the second pair of parentheses calls it. The
// accessors below work the same way.
std::function<Engine::Button*()>& AutoPlayer::PreferredButton() {
    static Engine::WorldLocal<std::function<Engine::Button*()>> preferred;
    return *preferred;
}

bool AutoPlayer::PlanCoverAnswer() {
    Engine::Button* answer = CoverAnswer() ? CoverAnswer()() : nullptr;
    // A hidden or disabled answer counts as none, so the caller keeps its blocked clock and tries
    // again.
    if (!answer || !answer->IsInteractable() || !answer->gameObject()->ActiveInHierarchy()) return false;
    PlanPress(answer);
    return true;
}

std::function<Engine::Button*()>& AutoPlayer::CoverAnswer() {
    static Engine::WorldLocal<std::function<Engine::Button*()>> answer;
    return *answer;
}

std::function<bool()>& AutoPlayer::Waits() {
    static Engine::WorldLocal<std::function<bool()>> waits;
    return *waits;
}

std::function<Engine::Button*()>& AutoPlayer::LevelEndAnswer() {
    static Engine::WorldLocal<std::function<Engine::Button*()>> answer;
    return *answer;
}

// Averages two opposite corners, which gives the centre whatever the pivot. The result is used as
// a screen point directly, without the camera conversion that board letters go through.
Engine::Vector2 AutoPlayer::CentreOf(Engine::Button* button) {
    auto* rect = static_cast<Engine::RectTransform*>(button->transform());
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The far edges are excluded: on a screen 1080 wide, x may be 0 but not 1080.
bool AutoPlayer::OnScreen(Engine::Vector2 point) {
    return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(Engine::Screen::Width()) &&
           point.y < static_cast<float>(Engine::Screen::Height());
}

void AutoPlayer::PlanPress(Engine::Button* button) {
    const Engine::Vector2 centre = CentreOf(button);
    steps_.push_back({Step::Kind::Down, centre});
    steps_.push_back({Step::Kind::Up, centre});
    // Set at planning time already; when the queued Up runs, it moves the pause on to count from
    // the release.
    nextSwipeAt_ = Engine::Time::time() + kPauseBetweenWords;
}

// Walks up from the object and takes the order of the nearest canvas that sorts for itself,
// passing over nested canvases that do not; 0 when there is none.
int AutoPlayer::SortingOrderOf(Engine::GameObject* object) {
    for (Engine::Transform* t = object->transform(); t; t = t->Parent()) {
        Engine::Canvas* canvas = t->gameObject()->GetComponent<Engine::Canvas>();
        if (canvas && canvas->IsSortingCanvas()) return canvas->sortingOrder;
    }
    return 0;
}

bool AutoPlayer::PlanTopButtonPress(int minimumOrder) {
    Engine::Button* preferred = PreferredButton() ? PreferredButton()() : nullptr;
    for (Engine::Graphic* graphic : Engine::Canvas::CollectRaycastOrder()) {
        // The graphic may be a label or icon inside a button, so the button is looked for among
        // its parents too.
        Engine::Button* button = graphic->gameObject()->GetComponentInParent<Engine::Button>();
        if (!button || !button->IsInteractable() || button->gameObject()->CompareTag(kPassOverTag)) continue;
        // A button slid off the screen (the boosters between levels) is out of a player's reach.
        if (!OnScreen(CentreOf(button))) continue;
        // The top-most button decides: one below the wanted screens means none is up.
        if (SortingOrderOf(button->gameObject()) < minimumOrder) return false;
        // The preferred button takes over only after some on-screen button has passed the order
        // test, so naming one does not cause a press where no other button qualifies.
        if (preferred && preferred->IsInteractable() && preferred->gameObject()->ActiveInHierarchy()) button = preferred;
        PlanPress(button);
        return true;
    }
    return false;
}

}  // namespace Board
