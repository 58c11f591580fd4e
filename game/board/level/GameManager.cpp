/*
 * Drives one level at a time from opening to exit. The public start methods funnel into
 * BeginLevel, which renews a token and runs StartRoutine to open the puzzle, show the board and
 * announce the level. Released swipes then go through LookUpWordInPuzzle, which marks words as
 * found and asks CheckGameOver to start a Watcher that either hints at the last hidden word or
 * begins LevelEnd. The routines share levelToken_, levelOpen_ and levelEnding_, and compare their
 * own token after waits to notice that the level has changed. LeaveLevelEnd must run between a
 * finished level and the next puzzle, because it reloads the counters and frees the input hold.
 */
#include "game/board/level/GameManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/device/Haptics.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpritePreload.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/boosters/BoosterScene.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/plate/AnimatedLetterManager.h"
#include "game/board/plate/CollectedWord.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/core/media/SoundManager.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/util/MemoryCleaner.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <algorithm>

namespace Manager {
namespace {

Engine::WorldLocal<GameManager::Services> s_hooks;
Engine::WorldLocal<Engine::Event<int, PuzzleType>> s_levelStarted;
Engine::WorldLocal<Engine::Event<int, PuzzleType>> s_levelCompleted;
Engine::WorldLocal<Engine::Event<const PuzzleWord&>> s_wordFound;
Engine::WorldLocal<Engine::Event<const std::u16string&>> s_extraWordFound;
Engine::WorldLocal<Engine::Event<>> s_popupOpened;
Engine::WorldLocal<Engine::Event<>> s_popupClosed;

// Waits in seconds, except kMusicDip, which is handed to the music fade. From the play button a
// regular level waits 0.35, then 0.5, then 1.0, so LevelStarted is raised about 1.85 seconds after
// the press; a daily level waits only the 0.5.
constexpr float kHomeCloseWait = 0.35f;
constexpr float kNextWait = 0.1f;
constexpr float kShowWait = 0.5f;
constexpr float kGoWait = 1.0f;
constexpr float kExitWait = 1.0f;
constexpr float kMusicDip = 2.0f;

// The count of completed levels doubles as the 0-based index of the current regular level: with
// none completed, index 0 is being played.
int HighestPuzzleIndex() { return GameDataController::CompletedLevels(); }

PuzzleMetaData* Holder() { return PuzzleMetaData::instance().Get(); }

// Without a holder the level counts as regular, so callers need no null check of their own.
PuzzleType CurrentType() {
    PuzzleMetaData* holder = Holder();
    return holder ? holder->CurrentPuzzleType : PuzzleType::RegularPuzzle;
}

// For hooks without arguments whose result is not needed; an unset one is skipped. Hooks that take
// or return something are tested where they are used.
template <typename F>
void Call(const F& f) {
    if (f) f();
}

void Haptic(Engine::HapticPreset preset) { Engine::Haptics::PlayPreset(preset); }

// Counted afresh from the isFound flags on each call, so there is no separate counter to keep in
// step when a word is marked elsewhere.
int CountFound(const Puzzle& puzzle) {
    return static_cast<int>(std::count_if(puzzle.puzzleWords.begin(), puzzle.puzzleWords.end(),
                                          [](const PuzzleWord& w) { return w.isFound; }));
}

}  // namespace

GameManager::Services& GameManager::Hooks() { return *s_hooks; }
Engine::Event<int, PuzzleType>& GameManager::LevelStarted() { return *s_levelStarted; }
Engine::Event<int, PuzzleType>& GameManager::LevelCompleted() { return *s_levelCompleted; }
Engine::Event<const PuzzleWord&>& GameManager::WordFound() { return *s_wordFound; }
Engine::Event<const std::u16string&>& GameManager::ExtraWordFound() { return *s_extraWordFound; }
Engine::Event<>& GameManager::GameplayPopupOpened() { return *s_popupOpened; }
Engine::Event<>& GameManager::GameplayPopupClosed() { return *s_popupClosed; }

void GameManager::Awake() {
    // Out of sight from the start; it slides in with a daily puzzle's buttons.
    if (Engine::RectTransform* button = puzzlePiecesButton.Get()) button->SetAnchoredPosition(puzzlePiecesHiddenPosition);
    SingletonBehaviour::Awake();
}

void GameManager::Start() {
    // One finger drives the swipe; the engine's input has a single pointer already.
    if (Engine::GameObject* settings = GameplaySettingsButton.Get()) settings->SetActive(false);
    // The first level's background is read while the start and home screens show.
    if (GameDataController* data = GameDataController::instance().Get()) PreloadGameplayBackground(data->getBGSectionIndex());
}

// --- start paths ---

void GameManager::OpenGamePlayAndStartGame() {
    if (const auto& enable = Hooks().enablePlayButton) enable(false);
    BeginLevel(StartPath::General);
}

void GameManager::OpenGamePlayAndStartGamePlayButton() {
    if (const auto& enable = Hooks().enablePlayButton) enable(false);
    BeginLevel(StartPath::PlayButton);
}

void GameManager::StartGameOnNext() { BeginLevel(StartPath::Next); }

void GameManager::OpenGamePlayAndStartDailyPuzzleGame() { BeginLevel(StartPath::Daily); }

// The order matters: the old level end is left first so that the counters are reloaded before
// StartRoutine opens the next puzzle, and the token is renewed before the routine receives it.
void GameManager::BeginLevel(StartPath path) {
    // A level end still running for the level before ends here, its counters read back.
    if (levelEnding_ || levelEndHold_.Held() != HoldTargets{}) LeaveLevelEnd();
    dailyEndHold_.ReleaseAll();
    // A routine still waiting with the previous number, say 4, finds 5 here when it wakes and
    // gives up.
    ++levelToken_;
    levelEnding_ = false;
    // Set before the puzzle is actually open; StartRoutine takes it back if Open throws.
    levelOpen_ = true;
    knownExtraWords_.clear();
    StartCoroutine(StartRoutine(path, levelToken_));
}

// The paths differ in how they enter the back stack and how long they wait, then share Open,
// ShowBoard and Go. Each wait is followed by a token check, since another start or an exit may
// have happened meanwhile.
Engine::Routine GameManager::StartRoutine(StartPath path, int token) {
    UIManager* ui = UIManager::instance().Get();
    const bool daily = path == StartPath::Daily;
    switch (path) {
        case StartPath::General:
        case StartPath::PlayButton:
            // Pushed before the first wait, so the back entry is already there while the home
            // screen closes. Next pushes nothing here.
            if (ui) ui->AddToBackButtonStack(BoardBackAction(), MenuType::Gameplay);
            // Not awaited: a slow download must not delay the level.
            Engine::Tasks::Forget(SetGameplayBackgroundAsync());
            if (path == StartPath::PlayButton) {
                Call(Hooks().closeMainScreen);
                co_await Engine::WaitForSeconds{kHomeCloseWait};
            }
            break;
        case StartPath::Next:
            // The level end's hold on the back key went in BeginLevel.
            Call(Hooks().resetExtraWordList);
            co_await Engine::WaitForSeconds{kNextWait};
            break;
        case StartPath::Daily:
            if (ui) {
                ui->AddToBackButtonStack(DailyBackAction(), MenuType::Gameplay);
            }
            break;
    }
    if (token != levelToken_) co_return;
    try {
        Open(daily);
    } catch (const std::exception& e) {
        // Open throws when there is no puzzle holder. The routine stops here, so no board is shown
        // and LevelStarted is not raised.
        Engine::Log::ErrorF("The level could not start: {}", e.what());
        levelOpen_ = false;
        co_return;
    }
    co_await Engine::WaitForSeconds{kShowWait};
    if (token != levelToken_) co_return;
    ShowBoard();
    if (!daily) co_await Engine::WaitForSeconds{kGoWait};
    if (token != levelToken_) co_return;
    // The tutorial needs both an entry from General or PlayButton and no completed level; Next and
    // Daily never start it.
    const bool tutorial = path == StartPath::General || path == StartPath::PlayButton;
    Go(tutorial && HighestPuzzleIndex() == 0, !daily);
}

// Must come before ShowBoard and Go, because both read the puzzle type from the holder this fills.
void GameManager::Open(bool daily) {
    PuzzleMetaData* holder = Holder();
    if (!holder) throw std::runtime_error("there is no puzzle holder");
    if (daily) holder->SetDailyPuzzle();
    else holder->SetPuzzle();
    if (CollectedWord* word = collectedWord.Get()) word->ColorCollectingWord();
    if (SoundManager* sound = SoundManager::instance().Get()) sound->FadeOutInBgMusic(kMusicDip);
}

void GameManager::ShowBoard() {
    if (!gameStartClip.empty()) Engine::AudioEngine::Instance().PlayOneShot(gameStartClip, 1);
    if (GridSystem* grid = GridSystem::instance().Get()) grid->ShowPuzzleTiles();
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->Show();
    // Passing false leaves the dictionary button alone; it is shown once the first word has been
    // found.
    ShowGamePlayButtons(false);
}

// The tutorial and the free parachutes are triggered before LevelStarted is raised, so listeners
// run after both hooks have returned.
void GameManager::Go(bool withTutorial, bool regular) {
    if (withTutorial) Call(Hooks().startHowToPlay);
    if (regular) Call(Hooks().dropFreeParachutes);
    LevelStarted().Invoke(HighestPuzzleIndex(), CurrentType());
    MyAdManager::ShowBanner();
    // A delayed call that nothing cancels: the watcher tells an old level by its token.
    Engine::Ref<GameManager> self(this);
    // This check also covers a puzzle that opens with one hidden word or none left, where no newly
    // found word might trigger it. CheckGameOver uses the token current when the delay runs out,
    // so after a newer start it examines the newer level.
    Tarvo::Utilities::CoroutineManager::WaitAndDo(kGameOverCheckDelay, [self] {
        if (GameManager* game = self.Get()) game->CheckGameOver();
    });
}

// --- exits ---

void GameManager::CloseGameplay() {
    // Takes the regular level off the screen without touching the token or the counters;
    // ExitRoutine handles both around this call.
    if (UIManager* ui = UIManager::instance().Get()) {
        ui->RemoveFromBackButtonStack(BoardBackAction(), false);
    }
    if (GridSystem* grid = GridSystem::instance().Get()) grid->HidePuzzleTiles();
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->Hide();
    Call(Hooks().resetCombo);
    HideGamePlayButtons(false, false);
    levelOpen_ = false;
}

void GameManager::OnBackButtonClicked() { StartCoroutine(ExitRoutine(false)); }

void GameManager::OnBackButtonClickedFromDailyPuzzleGamePlay() { StartCoroutine(ExitRoutine(true)); }

// A level that has ended is left through its level end's own way out, never by the back key
// from the board: a press that reaches the board's entry while its hold was set aside does nothing.
void GameManager::OnBackKey() {
    if (!levelEnding_) OnBackButtonClicked();
}

void GameManager::OnBackKeyFromDailyPuzzle() {
    if (!levelEnding_) OnBackButtonClickedFromDailyPuzzleGamePlay();
}

// Adding and removing the back-stack entry both build it here, so the two agree on target, method
// and name. The bound method is the guarded one, while the name is that of the public exit.
BackAction GameManager::BoardBackAction() { return BackAction::Bind(this, &GameManager::OnBackKey, kOnBackButtonClickedName); }

BackAction GameManager::DailyBackAction() {
    return BackAction::Bind(this, &GameManager::OnBackKeyFromDailyPuzzle, kOnBackFromDailyName);
}

// Leaves the level end first if one is running, then hides the board, then renews the token, and
// only after the wait opens the screen the player returns to.
Engine::Routine GameManager::ExitRoutine(bool daily) {
    Call(Hooks().endHowToPlay);
    // Leaving during the level end: the stored counters it advanced come back into memory.
    if (levelEnding_) LeaveLevelEnd();
    if (daily) {
        // The same hiding steps as CloseGameplay, but with the daily back entry and without
        // resetting the combo.
        if (UIManager* ui = UIManager::instance().Get()) {
            ui->RemoveFromBackButtonStack(DailyBackAction(), false);
        }
        if (GridSystem* grid = GridSystem::instance().Get()) grid->HidePuzzleTiles();
        if (PlateSystem* plate = PlateSystem::instance().Get()) plate->Hide();
        HideGamePlayButtons(false, false);
        levelOpen_ = false;
    } else {
        CloseGameplay();
    }
    ++levelToken_;  // a pending hint or check of the level left acts on nothing
    co_await Engine::WaitForSeconds{kExitWait};
    if (daily) Call(Hooks().showDailyPuzzleScreen);
    else if (const auto& open = Hooks().openMainScreen) open();
    else OpenGamePlayAndStartGame();  // no home screen yet: back into the level
}

// --- gameplay buttons and background ---

void GameManager::HideGamePlayButtons(bool fromBooster, bool onNext) {
    // The flags name what stays: fromBooster keeps the daily pieces button, onNext keeps the
    // dictionary button. The level end passes onNext, so the dictionary button remains until
    // LeaveLevelEnd hides it.
    Booster::ShowBoosterButtons(false);
    if (const auto& boosters = Hooks().showBoosterButtons) boosters(false);
    if (const auto& jar = Hooks().showExtraWordJar) jar(false);
    if (Engine::GameObject* settings = GameplaySettingsButton.Get()) settings->SetActive(false);
    if (!onNext) Call(Hooks().hideDictionaryButton);
    // The type is read now, not after the delay, so changing the puzzle in between does not alter
    // this decision. The button slides out only after the tiles' hide time.
    if (CurrentType() == PuzzleType::DailyPuzzle && !fromBooster) {
        Engine::Ref<GameManager> self(this);
        Tarvo::Utilities::CoroutineManager::WaitAndDo(GameConstants::PuzzleTileHideAnimTime, [self] {
            if (GameManager* game = self.Get()) game->HidePuzzlePiecesButton();
        });
    }
}

void GameManager::ShowGamePlayButtons(bool fromBooster) {
    Booster::ShowBoosterButtons(true);
    if (const auto& boosters = Hooks().showBoosterButtons) boosters(true);
    if (const auto& jar = Hooks().showExtraWordJar) jar(true);
    if (Engine::GameObject* settings = GameplaySettingsButton.Get()) settings->SetActive(true);
    if (CurrentType() == PuzzleType::DailyPuzzle) ShowPuzzlePiecesButton();
    // Coming back from a booster restores the dictionary button; an ordinary level start does not
    // show it yet.
    if (fromBooster) Call(Hooks().showDictionaryButton);
}

void GameManager::ShowPuzzlePiecesButton() {
    UpdatePuzzlePiecesText();
    // Recorded even when there is no button, because PlacePuzzlePiecesButton uses it to choose
    // between the shown and hidden spot.
    puzzlePiecesShown_ = true;
    if (Engine::RectTransform* button = puzzlePiecesButton.Get()) {
        // A slide already under way is stopped first, otherwise two tweens would write the same
        // position.
        Engine::TweenManager::Kill(button);
        Engine::TweenAnchorPos(button, puzzlePiecesShownPosition, GameConstants::AnimTime_350_ms);
    }
}

void GameManager::HidePuzzlePiecesButton() {
    puzzlePiecesShown_ = false;
    if (Engine::RectTransform* button = puzzlePiecesButton.Get()) {
        Engine::TweenManager::Kill(button);
        Engine::TweenAnchorPos(button, puzzlePiecesHiddenPosition, GameConstants::AnimTime_350_ms);
    }
}

// Both positions are updated before the early return, so later slides use the right ones even if
// the button is missing now. On a sideways screen the anchor is the top centre: y -80 sits just
// below it and y 400 lies above it, out of view.
void GameManager::PlacePuzzlePiecesButton(bool upright) {
    const Engine::Vector2 anchor = upright ? Engine::Vector2{1, 0} : Engine::Vector2{0.5f, 1};
    puzzlePiecesShownPosition = upright ? kPiecesUprightShown : Engine::Vector2{0, kPiecesShownY};
    puzzlePiecesHiddenPosition = upright ? kPiecesUprightHidden : Engine::Vector2{0, kPiecesHiddenY};
    Engine::RectTransform* button = puzzlePiecesButton.Get();
    // The stored shape is -1 before the first placement, then 0 or 1, so the first call with a
    // button never matches. Repeating the same shape leaves a running slide undisturbed.
    if (!button || piecesPlacedUpright_ == static_cast<int>(upright)) return;
    piecesPlacedUpright_ = static_cast<int>(upright);
    // A slide aimed at the old anchor's coordinates would otherwise keep moving the button after
    // the anchors change. The new position is set at once, without animation.
    Engine::TweenManager::Kill(button);
    button->SetAnchors(anchor, anchor);
    button->SetAnchoredPosition(puzzlePiecesShown_ ? puzzlePiecesShownPosition : puzzlePiecesHiddenPosition);
}

void GameManager::UpdatePuzzlePiecesText() {
    const auto& collected = Hooks().collectedPuzzlePieces;
    // Without the hook the count shown is 0.
    if (Engine::Text* text = collectedPuzzlePiecesText.Get()) text->SetText(std::to_string(collected ? collected() : 0));
}

Engine::Task<void> GameManager::SetGameplayBackgroundAsync() { return BackgroundTask(); }

std::string GameManager::PackagedGameplayBackground(int section) {
    std::string packaged;
    if (const auto& sprite = Hooks().sectionSprite) packaged = sprite(section);
    // An empty name from the hook counts as no picture. The remainder then makes the packaged
    // pictures repeat: if there were 10 of them, section 23 would use number 3.
    if (packaged.empty()) {
        packaged = Lexora::RemoteBackgroundDownloadManager::PackagedBackgroundSprite(
            section % Lexora::RemoteBackgroundDownloadManager::BACKGROUND_COUNT_IN_LOCAL);
    }
    return packaged;
}

void GameManager::PreloadGameplayBackground(int section) {
    using Lexora::RemoteBackgroundDownloadManager;
    Engine::SpritePreload::Request(PackagedGameplayBackground(section));
    // Sections are 0-based, so those below the local count use packaged pictures only.
    // BackgroundTask draws the line at the same place, and the two must agree for the preload to
    // match what is shown.
    if (section >= RemoteBackgroundDownloadManager::BACKGROUND_COUNT_IN_LOCAL) {
        Engine::SpritePreload::Request(
            RemoteBackgroundDownloadManager::CachedBackgroundSprite(RemoteBackgroundDownloadManager::SectionBackgroundKey(section)));
    }
}

Engine::Task<void> GameManager::BackgroundTask() {
    // The reference is copied into the coroutine, so what follows the download does not depend on
    // the manager's field. It is resolved again after the await, because the renderer may be gone
    // by then.
    Engine::Ref<Engine::SpriteRenderer> background = gameplaySpriteRenderer;
    GameDataController* data = GameDataController::instance().Get();
    const int section = data ? data->getBGSectionIndex() : 0;
    const std::string packaged = PackagedGameplayBackground(section);
    if (Engine::SpriteRenderer* bg = background.Get()) {
        bg->gameObject()->SetActive(true);
        // The packaged picture goes up before any download and simply stays if the download fails
        // or returns nothing.
        bg->sprite = packaged;
    }
    if (section < Lexora::RemoteBackgroundDownloadManager::BACKGROUND_COUNT_IN_LOCAL) co_return;
    try {
        std::string name = Lexora::RemoteBackgroundDownloadManager::GetSectionBackgroundImageName();
        std::optional<std::string> remote = co_await Lexora::RemoteBackgroundDownloadManager::GetGameplayBackgroundAsync(name);
        if (remote && !remote->empty()) {
            if (Engine::SpriteRenderer* bg = background.Get()) bg->sprite = *remote;
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kBackgroundErrorLog, e.what());
    }
}

// --- word judging ---

bool GameManager::IsKnownExtraWord(const std::u16string& word) const {
    // Two sources are needed. The level's own list has words still flying to the jar, while the
    // jar may hold words this list lacks, because BeginLevel empties the list on every start but
    // only the Next path resets the jar.
    if (std::find(knownExtraWords_.begin(), knownExtraWords_.end(), word) != knownExtraWords_.end()) return true;
    if (const auto& jar = Hooks().extraWords) {
        std::vector<std::u16string> words = jar();
        return std::find(words.begin(), words.end(), word) != words.end();
    }
    return false;
}

// Sorts a swipe into one of five outcomes: repeated or new puzzle word, invalid word, repeated or
// new extra word. Puzzle words are matched before the dictionary is asked, so they count whatever
// the dictionary says. Without a current puzzle the swipe is ignored.
void GameManager::LookUpWordInPuzzle(const std::u16string& collectedString) {
    PuzzleMetaData* holder = Holder();
    if (!holder || !holder->currentPuzzle) return;
    Puzzle& puzzle = *holder->currentPuzzle;
    CollectedWord* label = collectedWord.Get();
    auto match = std::find_if(puzzle.puzzleWords.begin(), puzzle.puzzleWords.end(),
                              [&](const PuzzleWord& w) { return w.word == collectedString; });
    if (match != puzzle.puzzleWords.end()) {
        // A word a running scan has claimed is found already: the scan marks and announces it
        // as its letters land.
        GridSystem* scanning = GridSystem::instance().Get();
        if (match->isFound || (scanning && scanning->IsClaimedByScan(match->word))) {
            if (label) {
                label->PlaySound(CollectedWord::Clips::AlreadyFound);
                label->AnimateFoundWord();
            }
            Haptic(Engine::HapticPreset::Warning);
            if (GridSystem* grid = GridSystem::instance().Get()) grid->HighlightWordForAlreadyFound(*match);
        } else {
            if (label) {
                // Four letters still get the small sound, five or more the bigger one.
                label->PlaySound(collectedString.size() > 4 ? CollectedWord::Clips::FoundMediumAndBig
                                                            : CollectedWord::Clips::FoundSmall);
            }
            // Marked before CheckGameOver is called, because the Watcher counts these flags to
            // decide whether the level is finished.
            match->isFound = true;
            PuzzleStateManager::SetPuzzleState(*match);
            // A copy, so the hooks and listeners below keep a valid word even if one of them
            // replaces the puzzle.
            const PuzzleWord found = *match;
            if (AnimatedLetterManager* letters = AnimatedLetterManager::instance().Get()) letters->AnimateFoundPuzzleWord(found);
            Haptic(Engine::HapticPreset::Success);
            if (const auto& celebrate = Hooks().celebrate) celebrate(found);
            // Only a new puzzle word advances the combo and only an invalid word breaks it;
            // repeats and extra words leave it unchanged.
            if (const auto& combo = Hooks().setCombo) combo(true);
            CheckGameOver();
            WordFound().Invoke(found);
        }
    } else if (!Lexora::DictionaryManager::CheckIfWordIsValid(collectedString)) {
        if (label) {
            label->PlaySound(CollectedWord::Clips::NotFound);
            label->AnimateNoWord();
        }
        Haptic(Engine::HapticPreset::Failure);
        if (const auto& combo = Hooks().setCombo) combo(false);
    } else if (IsKnownExtraWord(collectedString)) {
        if (label) {
            label->PlaySound(CollectedWord::Clips::AlreadyFound);
            label->AnimateFoundWord();
        }
        Call(Hooks().highlightExtraWordInJar);
        Haptic(Engine::HapticPreset::Warning);
    } else {
        if (label) {
            label->PlaySound(CollectedWord::Clips::ExtraFound);
            label->AnimateFoundWord();
        }
        Haptic(Engine::HapticPreset::RigidImpact);
        // Known from now on, while it still flies to the jar: forming it again is a repeat.
        knownExtraWords_.push_back(collectedString);
        ExtraWordFound().Invoke(collectedString);
    }
    // Runs after every judged swipe, so with one word found a later miss calls the hook again;
    // with two found it is not called. The puzzle is tested again because a listener may have
    // cleared it.
    if (holder->currentPuzzle && CountFound(*holder->currentPuzzle) == 1) Call(Hooks().showDictionaryButton);
}

// --- level end ---

void GameManager::CheckGameOver() {
    // The log says True only for the first check in this manager's life, as watcherStarted_ is
    // never reset.
    Engine::Log::InfoF(kCheckGameOverLog, watcherStarted_ ? "False" : "True");
    // Once the level end has begun nothing stops it or starts a second one.
    if (levelEnding_) return;
    // Stopping the earlier watcher also restarts the wait for the last-word hint, which therefore
    // counts from the latest check.
    if (watcherStarted_) StopCoroutine(checkGameoverCorutine);
    watcherStarted_ = true;
    checkGameoverCorutine = StartCoroutine(Watcher(levelToken_));
}

Engine::Routine GameManager::Watcher(int token) {
    PuzzleMetaData* holder = Holder();
    if (token != levelToken_ || !levelOpen_ || !holder || !holder->currentPuzzle) co_return;
    // Shared ownership keeps this puzzle alive through the wait, even if the holder moves on to
    // another.
    std::shared_ptr<Puzzle> puzzle = holder->currentPuzzle;
    const int hidden = static_cast<int>(puzzle->puzzleWords.size()) - CountFound(*puzzle);
    // With 8 words, 6 found leaves 2 and nothing happens, 7 found leaves 1 and leads to the hint,
    // and 8 found leaves 0 and falls through to the level end.
    if (hidden > 1) co_return;
    if (hidden == 1) {
        co_await Engine::WaitForSeconds{GameConstants::TimeForHighlightLastWord};
        if (token != levelToken_ || levelEnding_) co_return;
        // Searched after the wait rather than before it, so a word marked in the meantime is not
        // highlighted.
        for (const PuzzleWord& w : puzzle->puzzleWords) {
            if (!w.isFound) {
                if (GridSystem* grid = GridSystem::instance().Get()) grid->HighlightWordForLast(w.word);
                break;
            }
        }
        co_return;
    }
    // Set before LevelCompleted is raised: a listener that calls CheckGameOver is then turned away
    // and cannot stop this routine halfway.
    levelEnding_ = true;
    // Nothing reaches the board or the back key until the next level or home.
    levelEndHold_.Take(kBoardAndBackKey);
    Engine::Log::Info(kGameOverLog);
    const PuzzleType type = holder->CurrentPuzzleType;
    // Raised before the stored progress is advanced. Finishing the regular level with index 12
    // reports 12, and the in-memory counter stays at 12 until LeaveLevelEnd reloads it.
    LevelCompleted().Invoke(HighestPuzzleIndex(), type);
    ++completedThisRun_;
    PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
    // The rest runs on its own routine, so no later check can stop it.
    StartCoroutine(LevelEnd(token, type));
}

// Runs strictly in sequence: score, hiding the controls, pop-ups, break screen, interstitial,
// hiding the board, then the way onward. The type is passed in, so each branch follows the level
// that ended whatever the holder says later.
Engine::Routine GameManager::LevelEnd(int token, PuzzleType type) {
    co_await Engine::NextFrame{};
    // Left in the one frame before the board was hidden: nothing more to do for this level.
    if (token != levelToken_) co_return;
    if (type == PuzzleType::RegularPuzzle) {
        // The next level opens a new section: its background is read while the level end shows.
        const int next = GameDataController::getBGSectionIndex(HighestPuzzleIndex() + 1);
        if (next != GameDataController::getBGSectionIndex(HighestPuzzleIndex())) PreloadGameplayBackground(next);
    }
    const Services& hooks = Hooks();
    PuzzleMetaData* holder = Holder();
    if (type == PuzzleType::RegularPuzzle &&
        HighestPuzzleIndex() >= Lexora::FirebaseRemoteConfigController::leaderboard_feature_start_level().Value() - 1) {
        if (hooks.sendLeaderboardScore && holder && holder->currentPuzzle) {
            // Each extra word adds one point, so a puzzle score of 40 with 3 extra words sends 43.
            // Without the jar's hook the level's own list is counted.
            int extra = static_cast<int>(hooks.extraWords ? hooks.extraWords().size() : knownExtraWords_.size());
            hooks.sendLeaderboardScore(holder->currentPuzzle->GetScore() + extra);
        }
    }
    Call(hooks.resetCombo);
    HideGamePlayButtons(false, true);
    // The plate and the back button are both given levelEndHold_, the one hold that LeaveLevelEnd
    // releases.
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->BlockPlate(levelEndHold_);
    UIManager* ui = UIManager::instance().Get();
    if (ui) ui->DisableBackButton(levelEndHold_);
    Call(hooks.disableShopButtons);
    MyAdManager::HideBanner();
    co_await Engine::WaitForSeconds{GameConstants::AnimatedLetterAnimTime * 2};

    bool beatPercentAsked = false;
    if (type == PuzzleType::RegularPuzzle && hooks.beatPercentPopup) {
        // Remembered so that the pop-up is hidden later only if it was opened here.
        beatPercentAsked = true;
        Engine::Task<void> popup = hooks.beatPercentPopup();
        co_await Engine::WaitForTask(popup);
    }
    co_await Engine::WaitForSeconds{0.15f};
    MemoryCleaner::CleanUp();
    if (hooks.decideStartAdsPopup && hooks.decideStartAdsPopup() && hooks.openStartAdsPopup) {
        // Shared between the routine and the callback, so the flag stays valid for whichever of
        // them lasts longer.
        auto closed = std::make_shared<bool>(false);
        hooks.openStartAdsPopup([closed] { *closed = true; });
        // Built outside the await: g++ 12 miscompiles a capturing lambda inside one.
        std::function<bool()> popupClosed = [closed] { return *closed; };
        // There is no time limit: the level end goes on only once the pop-up has called back.
        co_await Engine::WaitUntil{popupClosed};
    }
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_500_ms};
    if (hooks.decideBreakScreen && hooks.decideBreakScreen() && hooks.openBreakScreenBeforeAds) {
        const float showTime = hooks.openBreakScreenBeforeAds();
        // Waits twice the reported time, so 1.5 seconds reported means 3 seconds before the ad is
        // requested.
        co_await Engine::WaitForSeconds{showTime * 2};
    }
    // Captures nothing and fetches the hooks when called, so it does not depend on this routine
    // still running. If no ad was shown it only closes the break screen and nothing is reported.
    std::function<void(bool)> onInterstitial = [](bool shown) {
        const Services& h = GameManager::Hooks();
        if (!shown) {
            Call(h.closeBreakScreen);
            return;
        }
        Call(h.openBreakScreenAfterAds);
        // Moves the state from 0 to 1 only; a state already past 0 is left as it is.
        if (h.interstitialShowedState && h.setInterstitialShowedState && h.interstitialShowedState() == 0) {
            h.setInterstitialShowedState(1);
        }
        FirebaseEventController::SendFirebaseEvent(std::string(kInterstitialEvent));
        Call(h.sendAdjustInterstitialWatchEvent);
    };
    Engine::Task<bool> interstitial =
        hooks.showInterstitial ? hooks.showInterstitial(onInterstitial) : MyAdManager::ShowInterstitialAsync(onInterstitial);
    co_await Engine::WaitForTask(interstitial);
    if (SoundManager* sound = SoundManager::instance().Get()) sound->FadeOutInBgMusic(kMusicDip);
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_200_ms};

    if (!gameEndClip.empty()) Engine::AudioEngine::Instance().PlayOneShot(gameEndClip, 1);
    if (GridSystem* grid = GridSystem::instance().Get()) grid->HidePuzzleTiles();
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->Hide();
    if (beatPercentAsked) Call(hooks.hideBeatPercentPopup);
    co_await Engine::WaitForSeconds{GameConstants::PuzzleTileHideAnimTime * 2};
    MyAdManager::ShowBanner();
    MemoryCleaner::CleanUp();
    // The steps below reload counters and open the next screen, so they are allowed only while
    // this is still the current level.
    if (token != levelToken_) co_return;
    levelOpen_ = false;

    if (type == PuzzleType::DailyPuzzle) {
        // The calendar takes over: input stays blocked until it has opened (it blocks input
        // itself while it shows the solved day).
        if (ui) {
            // Taken before LeaveLevelEnd drops the other hold, so there is no moment between the
            // two when input gets through.
            ui->BlockInput(dailyEndHold_);
            ui->RemoveFromBackButtonStack(DailyBackAction(), false);
        }
        LeaveLevelEnd();
        if (const auto& daily = hooks.openDailyPuzzleScreenFromEnd) {
            daily();
        } else {
            // Without a calendar, play continues with a regular level through the general start.
            OpenGamePlayAndStartGame();
        }
        dailyEndHold_.ReleaseAll();
        co_return;
    }
    if (hooks.openLevelEndScreen) {
        Engine::Task<void> screen = hooks.openLevelEndScreen();
        // The screen holds the back key itself from its opening until its next button shows;
        // the board stays held until the next level or home.
        levelEndHold_.Release(HoldTarget::BackKey);
        co_await Engine::WaitForTask(screen);
        // levelEnding_ stays true here, so the level end is not over until LeaveLevelEnd is
        // called, either by an exit of that screen or by the next BeginLevel.
        co_return;
    }
    StartNextAfterLevelEnd();
}

void GameManager::StartNextAfterLevelEnd() {
    // In place of the level-end screen: the next level starts, the counters read back.
    StartGameOnNext();
}

void GameManager::LeaveLevelEnd() {
    // Checked before the flag and the hold are cleared, since they tell whether there are advanced
    // counters to read back. A second call skips the reload and only repeats the harmless release
    // and hiding.
    if (levelEnding_ || levelEndHold_.Held() != HoldTargets{}) {
        if (GameDataController* data = GameDataController::instance().Get()) {
            data->SetHighestPuzzleIndex();
            data->SetScore();
        }
    }
    levelEnding_ = false;
    levelEndHold_.ReleaseAll();
    // The dictionary button stays through the level end for its words; it goes with the level.
    Call(Hooks().hideDictionaryButton);
}

}  // namespace Manager
