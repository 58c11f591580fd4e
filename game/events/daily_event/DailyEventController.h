#pragma once
// The daily event: a local collect event that runs one local calendar day at a time on a
// configured set of weekdays. Each regular level completed while it runs adds one collectable
// (stored inside the level's completion, shown by the event button at the level end); reaching the current threshold earns a
// gift, paid in the event's pop-up, after which the gift chain moves on. Every event day
// starts over at the first gift.
//
// Weekdays count 1 = Sunday to 7 = Saturday; the window is [start day, end day). Dates come
// from the live events' clock in local time. The event only enters None, Playing, Locked and
// DontShow.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "game/events/common/LiveEventController.h"
#include "game/events/common/LiveEventState.h"
#include "game/events/daily_event/DailyEventGift.h"
#include "game/puzzle/model/PuzzleType.h"

#include <optional>
#include <string>

namespace DailyEvent {

using LiveEvents::LiveEventState;

class DailyEventController : public LiveEvents::LiveEventController<DailyEventController> {
public:
    static constexpr const char* DAILY_EVENT_START_EVENT_PLAYER_PREF_KEY = "DailyEventStartEventPlayerPrefKey1294sdfsafsf844";
    static constexpr const char* kStartEventName = "c_daily_event_start";
    static constexpr const char* kCompleteEventName = "c_daily_event_complete";
    static constexpr const char* kEventTimeLog = "event time daily event :{0}";
    static constexpr const char* kWindowLog = "daily event start day {0} end day {1} day of week {2}";
    static constexpr const char* kSavedEventLog = "kayitli daily eventi var";
    static constexpr const char* kStartingLog = "starting event";
    static constexpr const char* kNextDateLog = "nextEventDate {0} local {1}";
    static constexpr const char* kRemainingTimeError = "GetRemainingTime() {0}";
    // Every step outside the table needs this many collectables.
    static constexpr int kDefaultThreshold = 10;

    // Collectables gathered toward the current gift: the in-memory mirror of the stored count.
    int TotalCollectableCount = 0;

    static int ShowLevel();
    static int StartLevel();
    // Inside the window: Playing.
    std::optional<LiveEventState> WindowState() const;
    // The collectables the current gift needs: T(s) of the stored gift step s.
    static int GetGiftCountThreshold();
    static int GetGiftCountThreshold(int giftStep);
    int GiftCountThreshold() const { return GetGiftCountThreshold(); }
    // The gift of a step: the first parachutes, coins, a hammer and parachutes, 15
    // parachutes, then coins, a bulb and a hammer; nothing for the steps the chain skips.
    static DailyEventGift GetGift(int giftStep);
    // The gift of the stored step.
    static DailyEventGift GetGiftCountByGiftCountThreshold();
    // The coins of the rewarded-video gifts.
    static int RewardedVideoCoinAmount();

    std::string GetRemainingTime() const;
    void SetTotalCollectableCount();
    static void SendFirebaseStartEvent();
    static void SendDailyEventCompleteEvent();
    bool IsEventTime() const;
    Engine::DateTime GetNextEventDate() const;
    // A running event day ends at the next local midnight.
    static Engine::DateTime GetPlayingEnd(Engine::DateTime now);
    // Weekday index Sunday = 0 here, as the date arithmetic counts it.
    static Engine::DateTime GetNextSpecificDay(int dayOfWeek);
    void StartEvent();
    void OnEventStatusChanged(LiveEventState newState);
    void HandleStatusNone();
    void HandleStatusPlaying() { StartEvent(); }
    void HandleStatusLocked();
    void HandleStatusDontShow();

    float GetSliderValue(int totalCollectable) const;
    float GetSliderValue() const { return GetSliderValue(TotalCollectableCount); }
    int GetUnClaimedGiftCount() const;

    // A level's collectable in Playing: one joins the stored count, LevelEndPieces takes it
    // and the start event goes out once per event day. False outside Playing.
    bool AddLevelCollectable();
    // Inside a level's completion (PuzzleStateManager::CompletionContributors): a regular
    // level adds its collectable; a daily puzzle, which ends on its own screen, adds none.
    void StoreLevelPieces(PuzzleType type);
    // The collectable the last level's completion stored, for its level end to show; 0 once shown.
    int LevelEndPieces = 0;
    // After the current gift was granted: the step becomes the threshold just reached and
    // the counts start again from 0.
    void AdvanceGiftChain();

    // Developer hooks (nothing in the game calls them): log the stored day and count, or
    // store a gift step or an event day.
    void HasSavedPlayedEvent() const;
    void GetCollectableCount() const;
    static void SetGiftCountThreshold(int count);
    static void SetSavedDayOfYearTest(int day);
};

}  // namespace DailyEvent
