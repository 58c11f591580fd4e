#pragma once
// The weekly event: a local collect event. On some weekdays of each week it runs, levels carry
// collectable tiles, every collected piece adds to the week's total, and the totals 60, 120,
// 240 and 480 each unlock a gift claimed in the weekly-event pop-up. There is no server: the
// calendar comes from the live events' clock (local date and weekday) and remote
// configuration, the progress from WeeklyEventLocalInfoController.
//
// The controller decides its state before its first frame, when its countdown ends and when a
// regular level is finished while the completed-level count equals its show or start level.
// Its views follow StateChanged and TimeCounting while they are active; the board reads
// Active to place tiles and adds each collected tile to CollectableCountForInLevel, which the
// level's completion stores in the week's total (StoreLevelPieces, in the completion's
// transaction); the event button's level end then shows those pieces (LevelEndPieces).
//
// Weekdays count 0 = Sunday to 6 = Saturday; the window is [start day, end day). Both the
// window and the week of the stored period are read in local time, so a device east of UTC
// starts and closes its week at its own Monday midnight.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "game/events/common/LiveEventController.h"
#include "game/events/common/LiveEventState.h"
#include "game/events/weekly_event/WeeklyEventThemeSO.h"
#include "game/puzzle/model/PuzzleType.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace WeeklyEvent {

using LiveEvents::LiveEventState;

class WeeklyEventController : public LiveEvents::LiveEventController<WeeklyEventController> {
public:
    static constexpr const char* WEEKLY_EVENT_START_EVENT_PLAYER_PREF_KEY = "WeeklyEventStartEventPlayerPrefKey848jfujfhufsf";
    static constexpr const char* kStartEventName = "c_weekly_event_start";
    static constexpr const char* kCompleteEventPrefix = "c_weekly_event_complete_";
    static constexpr const char* kEventTimeLog = "event time weekly :{0}";
    static constexpr const char* kCheckPointLog =
        "WeeklyEventController isCurrentLevelCheckPointForForStatus levelNo: {0} Status {1} StartLevel {2} ShowLevel {3}";
    static constexpr const char* kSavedEventLog = "kayitli avatar eventi var";
    static constexpr const char* kStartingLog = "starting event";
    static constexpr const char* kRemainingTimeError = "GetRemainingTime() {0}";
    static constexpr const char* kRemoteConfigLog = "weekly event OnFirebaseInitialized:";
    static constexpr const char* kThemeNumberLog = "weekly event OnFirebaseInitialized:{0} == {1}";
    static constexpr const char* kThemeLoadedLog = "weekly event OnFirebaseInitialized:{0}";
    static constexpr const char* kThemeError = "SetTheme()--->{0}";
    static constexpr const char* kOnThemeSetLog = "OnThemeSet {0}";

    // Raised when a theme has been chosen.
    static Engine::Event<const WeeklyEventThemeSO&>& ThemeSet();

    // The period's committed total; reloaded from the store on every state change.
    int TotalCollectableCount = 0;
    // Pieces picked up in levels and not yet committed; memory only.
    int CollectableCountForInLevel = 0;
    // The totals at which the four gifts unlock; the last is also the cycle length.
    static constexpr std::array<int, 4> kGiftCounts{60, 120, 240, 480};
    std::vector<int> GiftCounts{kGiftCounts.begin(), kGiftCounts.end()};
    // The theme shown when the remote one cannot be loaded, the one in force (none until a
    // theme is set), and the selectable ones: remote theme number n is entry n - 1.
    WeeklyEventThemeSO genericThemeSo = WeeklyEventThemes::Generic();
    std::optional<WeeklyEventThemeSO> activeThemeSo;
    std::vector<AssetReferenceWeeklyEventThemeSO> eventThemeSos = WeeklyEventThemes::References();

    static int ShowLevel();
    static int StartLevel();
    // Inside the window: Played while an earlier week is stored, else Playing.
    std::optional<LiveEventState> WindowState() const;
    void LogLevelCompleted(int levelNo) const;
    void OnEventStatusChanged(LiveEventState newState);
    void HandleStatusNone();
    void HandleStatusPlaying() { StartEvent(); }
    void HandleStatusPlayed();
    void HandleStatusLocked();
    void HandleStatusDontShow();
    // Opens a new period unless the stored one is this week, then starts the countdown.
    void StartEvent();

    bool IsEventTime() const;
    Engine::DateTime GetNextEventDate() const;
    Engine::DateTime GetActivationEndTime() const;
    Engine::DateTime GetPlayingEnd(Engine::DateTime) const { return GetActivationEndTime(); }
    static Engine::DateTime GetNextSpecificDay(int dayOfWeek);
    // The countdown text for the current state, computed now; empty in the states without one.
    std::string GetRemainingTime() const;

    // When the pop-up closes in Played the earlier period is closed and the state decided anew.
    Engine::Task<void> OnPopUpClosed();
    // Closes the stored earlier period: the gifts it reached and did not hand out are granted
    // (each under its own id) with the period's reset, in one transaction on disk.
    static void CloseEarlierWeek();

    // Sends "c_weekly_event_start" once per stored week.
    void SendStartEvent();
    void SendCompleteEvent(int giftIndex);

    // The level's pieces in Playing: they join the stored total, the in-level count returns
    // to 0, LevelEndPieces takes them and the start event goes out once per week. Returns the
    // pieces committed (none outside Playing).
    int CommitLevelCollectables();
    // Inside a level's completion (PuzzleStateManager::CompletionContributors).
    void StoreLevelPieces(PuzzleType) { CommitLevelCollectables(); }
    // The pieces the last level's completion stored, for its level end to show; 0 once shown.
    int LevelEndPieces = 0;

    // Loads the remote theme ("weekly_event_theme") and raises ThemeSet with it, or with the
    // generic theme when the number is out of range or the load fails.
    Engine::Task<void> SetTheme();
    void OnThemeSet(const WeeklyEventThemeSO& themeSo);
    void OnFirebaseRemoteConfigInitialized();

    // Pass-throughs to the stored state.
    void DeleteAllClaimedGifts();
    void SetCollectableCountWhenOpened(int count);
    void SetCollectableCount(int count);
    static void ResetWeeklyEvent();

    // Developer hooks (nothing in the game calls them): log the stored period and counts, or
    // store a total, a count-when-opened or a week number and log it.
    void HasSavedPlayedEvent() const;
    void GetCollectableCount() const;
    void GetCollectableCountWhenOpened() const;
    void SetCollectableCountTest(int count);
    void SetCollectableCountTestWhenOpened(int count);
    static void SetSavedWeekOfYearTest(int week);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Task<void> LoadTheme(Engine::Ref<WeeklyEventController> self, int number);

    Engine::EventToken popUpClosed_;
    Engine::EventToken themeSet_;
    Engine::EventToken remoteConfig_;
};

}  // namespace WeeklyEvent
