#pragma once
// The screen after every completed regular level. The level-end sequence opens it and waits
// for OpenScreenAsync: it reveals the level-completed text, the score count-up, the gift-block
// and section sliders and the live features' event buttons, grants the block gift when a gift
// block has just been filled, plays the popups other features queued for the level end, and
// shows the next-level button. Next starts the next level or, after the last level of a
// section, the section transition; the in-memory counters are reloaded from storage on the way
// out (they hold the values from before the level during the whole level end).
//
// It is a full-screen canvas of the main scene, active only during a level end; the popup
// frameworks fade it out under a popup and back in afterwards.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/Tween.h"
#include "game/core/data/SectionLevelIndexInfo.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/PopupInfo.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace ScreenManager {

class LevelEndCompleteTextController;
class LevelEndScoreController;
class LevelEndGiftSlider;
class LevelEndSectionSlider;

class LevelEndScreenManager : public SingletonBehaviour<LevelEndScreenManager> {
public:
    static constexpr const char* kOpenLog = "LevelEndScreenManager OpenScreenAsync";
    static constexpr const char* kBlockGiftGrant = "block_gift";
    static constexpr const char* kBadDueGiftLog = "the due block gift cannot be read: {}";
    // Added to the due record of a block gift whose doubling ad has paid.
    static constexpr const char* kDoubledDueSuffix = ":doubled";
    static constexpr const char* kOpen1Log = "LevelEndScreenManager OpenScreenAsync 1";
    static constexpr const char* kOpen2Log = "LevelEndScreenManager OpenScreenAsync 2";
    static constexpr const char* kShowEventButtonLog = "LevelEndScreenManager ShowEventButton {}";
    static constexpr const char* kShowEventButtonTabLog = "LevelEndScreenManager ShowEventButton tab {}";
    static constexpr const char* kEndShowEventButtonLog = "End of LevelEndScreenManager ShowEventButton";
    static constexpr const char* kEnqueuedLog = "LevelEnd  enqueued popup";
    static constexpr const char* kEnqueuedEmptyLog = "LevelEnd  enqueued popup empty {}";
    static constexpr const char* kGiftReadErrorLog = "LevelEnd gift values: {}";
    static constexpr const char* kLevelKey = "level";
    static constexpr const char* kOnClickBackButtonName = "OnClickBackButton";
    static constexpr float kWidgetGap = 0.1f;

    // Class-wide hooks of the live features' event buttons and the economy.
    static Engine::Event<>& CheckEvent();
    static Engine::Event<>& TapToContinue();
    static Engine::Event<>& OnSectionCompleted();
    static Engine::Event<>& EnableEventButton();
    // Each handler returns the sequence of its button; called in registration order.
    using SequenceHandler = std::function<Engine::Sequence()>;
    static std::vector<SequenceHandler>& AnimateEventButton();
    static std::vector<SequenceHandler>& ShowEventButton();

    // What the screen uses of features above or beside it; an unset one is skipped.
    struct Services {
        std::function<bool()> isRateLevel;                 // RatePopUp.IsLevelAskRateLevel
        PopupAction openRatePopup;                         // through the popup manager, closed into the queue
        std::function<bool()> decideStartAdsPopup;         // RemoveAdsScreenManager.DecideIfShow
        PopupAction openStartAdsPopup;                     // RemoveAdsScreenManager.OpenScreenStartAdsPopUp
        std::function<bool()> decideParachuteGiftScreen;   // ParachuteGiftScreenManager.DecideIfShow
        PopupAction openParachuteGiftScreen;               // ParachuteGiftScreenManager.OpenScreen
        std::function<void(bool otherShown)> tryEnqueueOfferWall;  // AlmediaAutoShow.TryEnqueueAtLevelEnd
        std::function<void()> showReviewPanel;             // ReviewPanelInLevelEnd.ShowScreen
        std::function<void()> hideReviewPanel;
        std::function<void()> startSectionTransition;      // SectionTransitionScreenManager.OpenScreen_CR
        std::function<void()> downloadNextSectionCover;    // SectionTransitionScreenManager.StartDownloadBackgroundSprites
    };
    static Services& Hooks();

    // Widgets and parts of the screen (set by the builder).
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 0;
    Engine::Ref<Engine::Text> nextButtonText;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::GameObject> hardLevelBadge;  // shown on the next button before a hard level
    Engine::Ref<Engine::RectTransform> GiftBoxImage;
    Engine::Ref<Engine::Button> RemoveAdsButton;
    Engine::Ref<Engine::Button> TapToContinueButton;
    Engine::Ref<LevelEndCompleteTextController> levelEndCompleteTextController;
    Engine::Ref<LevelEndScoreController> levelEndScoreController;
    Engine::Ref<LevelEndGiftSlider> levelEndGiftSlider;
    Engine::Ref<LevelEndSectionSlider> levelEndSectionSlider;
    SectionLevelIndexInfo sectionLevelIndexInfo;
    SectionLevelIndexInfo giftLevelIndexInfo;
    Engine::Sequence levelEndSequence;

    // The entry point of the level end; completes when Next can be pressed (or, on a gift-block
    // end, once the gift box has opened).
    Engine::Task<void> OpenScreenAsync();
    void InitMenu();
    void HideScreen();
    void ShowScreen();
    Engine::Task<void> ShowScreenAsync();
    Engine::Task<void> CloseScreenAsync();
    void OnClickNextButton();
    void OnClickBackButton();
    void OnClickTapToContinueButton();
    static void CheckEvents();
    static void EnableEventButtons();

    // The two labels of the next button: the completed level's number, rolling to the next one's.
    static std::string NextButtonLabel(const std::string& levelWord, int levelNumber);
    // Where Next leads from the completed level: the section transition, or the next level.
    static bool NextLeadsToSectionTransition(bool isMasterPuzzle, bool sectionFinished) {
        return !isMasterPuzzle && sectionFinished;
    }

    bool IsOpen() const { return open_; }
    bool IsShown() const { return shown_; }
    bool IsNextButtonShown() const;
    // The label the next button rolls to once it is shown.
    const std::string& NextLevelLabel() const { return nextLevelLabel_; }
    int HideCount() const { return hideCount_; }
    // The block gift of a completed level: granted once under its level, settling the level's
    // due record (PuzzleStateManager::kBlockGiftSlot) in the same step.
    static Lexora::Grant BlockGiftGrant(int levelIndex);
    // Grants the due block gift, if any, as it stands (a start after a run that ended first):
    // doubled when its doubling ad had paid.
    static void GrantDueBlockGift();
    // Stores, on disk, that the due gift of the level was doubled by an ad.
    static void RecordDoubledBlockGift(int levelIndex);
    int ShowCount() const { return showCount_; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine OpenRoutine(Engine::TaskCompletionSource<void> done);
    Engine::Routine AfterSectionGiftGranted();
    // Shows the popups queued for the level end and waits until the last of them has closed.
    Engine::Routine ShowQueuedPopUps();
    Engine::Routine CloseRoutine(Engine::TaskCompletionSource<void> done);
    Engine::Routine FadeRoutine(float alpha, float seconds, Engine::TaskCompletionSource<void> done);
    void HandleTutorialPopUps();
    void ShowNextButton();
    void SetNextTextEvent();
    void SetTapToContinueShown(bool shown);
    void Fade(float alpha, float seconds);

    bool open_ = false;
    // The back key waits for the next button: until then the level end's reveal runs.
    Manager::InputHold backKeyHold_{"level-end screen"};
    bool shown_ = true;
    bool sequenceDone_ = false;
    std::string nextLevelLabel_;
    int hideCount_ = 0;
    int showCount_ = 0;
};

// Makes the screen's canvas under the main canvas and the manager on `object`.
void AddLevelEndScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
