#pragma once
// The level driver: opens the gameplay screen for a level (four ways in), shows the grid and
// the plate, raises the level's broadcasts, judges every released swipe, watches for the end
// of the level and runs the level-end sequence, and leaves gameplay on the back key.
//
// Broadcasts carry the in-memory completed-level counter, the 0-based index of the regular
// level being played (also during a daily puzzle); the stored counter is raised at the level
// end, the in-memory one only when the counters are reloaded for the next level.
//
// A level has a token that every start renews: a late level-end check or a pending last-word
// hint of an earlier level never acts on the next one, and once the level end has begun no
// further check starts a second one.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/board/BoardFwd.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/puzzle/model/PuzzleType.h"
#include "game/puzzle/model/PuzzleWord.h"

#include <functional>
#include <string>
#include <vector>

namespace Manager {

class BackAction;

class GameManager : public SingletonBehaviour<GameManager> {
public:
    static constexpr const char* kCheckGameOverLog = "Checking game over checkGameoverCorutine is null:{}";
    static constexpr const char* kGameOverLog = "/*/*/*/*/*/*/*/Game Over/*/*/*/*/*/*/*/";
    static constexpr const char* kBackgroundErrorLog = "SetGameplayBackgroundAsync Error --> {}";
    static constexpr const char* kInterstitialEvent = "c_ad_Interstital_total";
    static constexpr const char* kOnBackButtonClickedName = "OnBackButtonClicked";
    static constexpr const char* kOnBackFromDailyName = "OnBackButtonClickedFromDailyPuzzleGamePlay";
    static constexpr float kGameOverCheckDelay = 3;
    // The pieces button's place: on a screen held sideways at the top, between the currency bar
    // and the settings button; on an upright one, where the bar leaves no room, in the free
    // third row of the right booster column, beside the plate.
    static constexpr float kPiecesShownY = -80;
    static constexpr float kPiecesHiddenY = 400;
    static constexpr Engine::Vector2 kPiecesUprightShown{-90, 610};
    static constexpr Engine::Vector2 kPiecesUprightHidden{400, 610};
    static constexpr const char* kDefaultStartClip = "Sounds/SFX_UI_Seri5_Plane_Appear";
    static constexpr const char* kDefaultEndClip = "Sounds/SFX_UI_Seri5_Bar_Fill";

    // Class-wide broadcasts of a level's life.
    static Engine::Event<int, PuzzleType>& LevelStarted();
    static Engine::Event<int, PuzzleType>& LevelCompleted();
    static Engine::Event<const PuzzleWord&>& WordFound();
    static Engine::Event<const std::u16string&>& ExtraWordFound();
    static Engine::Event<>& GameplayPopupOpened();
    static Engine::Event<>& GameplayPopupClosed();

    // What the level uses of screens and features built elsewhere. Their owners install
    // these; an unset one is skipped, and an unset level-end screen means the next level
    // starts straight away (until the level-end screen exists).
    struct Services {
        std::function<void(bool)> enablePlayButton;              // PlayButton.EnableButton
        std::function<void()> closeMainScreen;                   // MainScreenManager.CloseScreen_CR
        std::function<void()> openMainScreen;                    // MainScreenManager.OpenScreen
        std::function<void()> startHowToPlay;                    // HowToPlayController.StartHowToPlayTutorial
        std::function<void()> endHowToPlay;                      // the tutorial's end when the level is left
        std::function<void()> dropFreeParachutes;                // MultipleRandomBooster.CheckAndUseBooster
        std::function<void()> resetExtraWordList;                // ExtraWordButton.ResetExtraWordList
        std::function<std::vector<std::u16string>()> extraWords;  // ExtraWordButton.extraWords
        std::function<void()> highlightExtraWordInJar;           // ExtraWordButton.HighlightForAlreadyFoundExtraWord
        std::function<void(const PuzzleWord&)> celebrate;        // MotivationAnimationController.DecideCelebrate
        std::function<void(bool)> setCombo;                      // PlateComboController.SetCombo
        std::function<void()> resetCombo;                        // PlateComboController.ResetCombo
        std::function<void()> showDictionaryButton;              // DictionaryButton.Show
        std::function<void()> hideDictionaryButton;              // DictionaryButton.Hide
        std::function<void(bool shown)> showBoosterButtons;      // further gameplay buttons (the boosters are called directly)
        std::function<void(bool shown)> showExtraWordJar;        // ExtraWordButton.Show / Hide
        std::function<int()> collectedPuzzlePieces;              // DailyPuzzleScreenManager.collectedPuzzlePieces
        std::function<std::string(int section)> sectionSprite;   // LevelMenuInfoHolder.GetSectionSprite
        std::function<void(int score)> sendLeaderboardScore;     // LeaderboardDataController
        std::function<Engine::Task<void>()> beatPercentPopup;    // BeatPercentUserMotivationController.AnimatePopUpAsync
        std::function<void()> hideBeatPercentPopup;
        std::function<bool()> decideStartAdsPopup;               // RemoveAdsScreenManager.DecideIfShowBeforeAds
        std::function<void(std::function<void()>)> openStartAdsPopup;
        std::function<int()> interstitialShowedState;            // RemoveAdsScreenManager.GetInterstitialShowed
        std::function<void(int)> setInterstitialShowedState;
        std::function<void()> sendAdjustInterstitialWatchEvent;
        // The break screen before an interstitial (InterstitialAdScreenManager).
        std::function<bool()> decideBreakScreen;                 // DecideShowInterstitialAdRewardScreen
        std::function<float()> openBreakScreenBeforeAds;         // OpenScreenBeforeAds; returns ShowTimeBeforeAds
        std::function<void()> openBreakScreenAfterAds;           // OpenScreenAfterAds
        std::function<void()> closeBreakScreen;                  // CloseScreen
        // MyAdManager.ShowInterstitialAsync; unset, the ad facade itself.
        std::function<Engine::Task<bool>(std::function<void(bool)>)> showInterstitial;
        std::function<Engine::Task<void>()> openLevelEndScreen;  // LevelEndScreenManager.OpenScreenAsync
        std::function<void()> openDailyPuzzleScreenFromEnd;      // DailyPuzzleScreenManager.OpenScreenFromGameplayPuzzleEnd
        std::function<void()> showDailyPuzzleScreen;             // DailyPuzzleScreenManager.ShowScreen
        std::function<void()> disableShopButtons;                // ButtonsScreenManager.DisableShopButtons
    };
    static Services& Hooks();

    Engine::Ref<Engine::GameObject> GameplaySettingsButton;
    Engine::Ref<CollectedWord> collectedWord;
    Engine::Ref<Engine::SpriteRenderer> gameplaySpriteRenderer;
    // The daily puzzle's pieces button: the count of pieces collected, and where a piece lands.
    Engine::Ref<Engine::RectTransform> puzzlePiecesButton;
    Engine::Ref<Engine::Text> collectedPuzzlePiecesText;
    Engine::Ref<Engine::RectTransform> collectedPuzzlePiecesContainerRT;
    Engine::Coroutine checkGameoverCorutine;
    Engine::Vector2 puzzlePiecesShownPosition{0, kPiecesShownY};
    Engine::Vector2 puzzlePiecesHiddenPosition{0, kPiecesHiddenY};
    std::string gameStartClip = kDefaultStartClip;
    std::string gameEndClip = kDefaultEndClip;

    // The four ways into a level; each returns at once.
    void OpenGamePlayAndStartGame();
    void OpenGamePlayAndStartGamePlayButton();
    void StartGameOnNext();
    void OpenGamePlayAndStartDailyPuzzleGame();
    // The two ways out.
    void OnBackButtonClicked();
    void OnBackButtonClickedFromDailyPuzzleGamePlay();
    void CloseGameplay();

    void HideGamePlayButtons(bool fromBooster, bool onNext);
    void ShowGamePlayButtons(bool fromBooster);
    void ShowPuzzlePiecesButton();
    void HidePuzzlePiecesButton();
    // Moves the pieces button to its place for the screen's shape, shown or hidden as it was.
    void PlacePuzzlePiecesButton(bool upright);
    // The pieces text shows the count collected so far (a piece that landed).
    void UpdatePuzzlePiecesText();
    Engine::Task<void> SetGameplayBackgroundAsync();
    // The picture the gameplay background shows first in a section (0-based, over the whole
    // game): the section's own picture, else one of the packaged backgrounds.
    static std::string PackagedGameplayBackground(int section);
    // Reads ahead what a level of the section shows as its background (its first picture and
    // the downloaded one the content cache holds), so the level's first frames only draw them.
    static void PreloadGameplayBackground(int section);

    // Judging and the level end.
    void LookUpWordInPuzzle(const std::u16string& collectedString);
    void CheckGameOver();

    // State a driver or a test reads.
    // An exit from the level end (its screen's next or home, the section transition, leaving
    // the level): the counters the level end advanced in storage are read back into memory, and
    // the level end's hold on the board and the back key goes.
    void LeaveLevelEnd();
    // The level end's hold (a test reads it).
    const InputHold& LevelEndHold() const { return levelEndHold_; }

    bool IsLevelOpen() const { return levelOpen_; }
    bool IsLevelEnding() const { return levelEnding_; }
    int LevelToken() const { return levelToken_; }
    int CompletedLevelsThisRun() const { return completedThisRun_; }
    // Extra words announced in this level (those the jar holds and those still flying to it).
    const std::vector<std::u16string>& KnownExtraWords() const { return knownExtraWords_; }

protected:
    void Awake() override;
    void Start() override;

private:
    enum class StartPath { General, PlayButton, Next, Daily };
    // The board's back-stack entries: the exits above, refused while the level ends.
    void OnBackKey();
    void OnBackKeyFromDailyPuzzle();
    BackAction BoardBackAction();
    BackAction DailyBackAction();
    void BeginLevel(StartPath path);
    Engine::Routine StartRoutine(StartPath path, int token);
    void Open(bool daily);
    void ShowBoard();
    void Go(bool withTutorial, bool regular);
    Engine::Routine ExitRoutine(bool daily);
    Engine::Routine Watcher(int token);
    Engine::Routine LevelEnd(int token, PuzzleType type);
    void StartNextAfterLevelEnd();
    bool IsKnownExtraWord(const std::u16string& word) const;
    Engine::Task<void> BackgroundTask();

    bool levelOpen_ = false;
    bool levelEnding_ = false;
    bool puzzlePiecesShown_ = false;
    int piecesPlacedUpright_ = -1;  // the shape the pieces button was placed for (-1: none yet)
    // From the last word to the next level or home: the board and the back key.
    InputHold levelEndHold_{"level end"};
    // The daily puzzle's end blocks input until its calendar takes over.
    InputHold dailyEndHold_{"daily puzzle end"};
    bool watcherStarted_ = false;
    int levelToken_ = 0;
    int completedThisRun_ = 0;
    std::vector<std::u16string> knownExtraWords_;
};

}  // namespace Manager
