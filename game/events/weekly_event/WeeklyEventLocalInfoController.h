#pragma once
// The weekly event's progress in the preferences store: the ISO week of the period in
// progress, the period's collected total, the total shown when the pop-up last closed and
// which gifts have been claimed. Every read goes to the store; nothing is cached.
//
// Claims are one number, the index of the last claimed gift: gift i counts as claimed when
// that index is at least i, so gifts are claimed in order and deleting the key un-claims all.
// The week number holds no year: the same week number a year later counts as the same period.
// The current week is the ISO week of the live events' local date (LiveEventClock).

#include "engine/system/DateTime.h"

namespace WeeklyEvent {

class WeeklyEventLocalInfoController {
public:
    static constexpr const char* WEEKLY_EVENT_WEEK_OF_YEAR = "WeeklyEventWeekOfYear45861";
    static constexpr const char* WEEKLY_EVENT_LAST_CLAIMED_GIFT_INDEX = "WeeklyEventLastClaimedGiftIndex";
    static constexpr const char* WEEKLY_EVENT_COLLECTABLE_COUNT = "WeeklyEventCollectableCount";
    static constexpr const char* WEEKLY_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT = "WeeklyEventWhenPopupCollectableCount";
    // Written as 0 whenever the counts are reset; nothing reads it.
    static constexpr const char* WEEKLY_EVENT_COLLECTABLE_COUNT_IN_LEVEL = "WeeklyEventCollectableCountInLevel10245";
    static constexpr const char* kSavedWeekLog = "saved week no:{0} current week no {1} same as saved :{2}";

    // ISO 8601 week number (1 to 53) of a date: the Thursday of its Monday-to-Sunday week
    // decides the year.
    static int GetIso8601WeekOfYear(Engine::DateTime time);
    static int CurrentWeekOfYear();

    static bool IsWeeklyEventSameAsSaved();
    // A period is stored and it is not the current week.
    static bool HasSavedPlayedEvent();
    static int GetSavedWeekOfYear();
    static void SetWeeklyEventYearOfWeek();
    static void SetWeeklyEventYearOfWeek(int week);
    static void SetSavedWeekOfYearTest(int week) { SetWeeklyEventYearOfWeek(week); }

    static int GetCollectableCount();
    static void SetCollectableCount(int count);
    static int GetCollectableCountWhenOpened();
    static void SetCollectableCountWhenOpened(int count);
    static int GetCollectableCountInLevel();
    static void SetCollectableCountInLevel(int count);

    static int GetLastClaimedGiftIndex();
    static bool IsGiftClaimed(int giftIndex);
    static void SetGiftClaimed(int index);
    static void SetGiftClaimed();
    // Counts the rounds of four gifts: it grows whenever the claims are deleted, so a grant id
    // of a gift (week, round, index) is never met again by a later round or period.
    static constexpr const char* kGiftRoundKey = "lexora.weekly_event.gift_round";
    static int GetGiftRound();
    static void DeleteAllGiftClaimed();

    // Closes a period: counts 0, week 0, claims deleted.
    static void ResetEventInfo();
    // The same, claims first.
    static void ResetEventYearOfWeek();
};

}  // namespace WeeklyEvent
