#pragma once
// The daily event's progress in the preferences store: the local day of the year whose
// progress is stored, the collectables gathered toward the current gift, the count the pop-up
// showed when it last closed, and the gift step that selects the next threshold and gift.
// The stored day holds no year: the same day of the year a year later counts as the same day.

#include "engine/system/DateTime.h"

namespace DailyEvent {

class DailyEventLocalInfoController {
public:
    static constexpr const char* DAILY_EVENT_DAY_OF_YEAR = "DailyEventDayOfYearsdjflkajsflkasjd";
    static constexpr const char* Daily_EVENT_COLLECTABLE_COUNT = "DailyEventCollectableCount3434455";
    static constexpr const char* Daily_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT = "DailyEventWhenPopupCollectableCount45432";
    static constexpr const char* DAILY_EVENT_GIFT_COUNT_THRESHOLD = "DailyEventGiftCountThresholdsdfskljfsLasttt";
    static constexpr const char* kSavedDayLog = "saved day of year:{0} today:{1}";

    static int GetDayOfYear(Engine::DateTime time) { return time.DayOfYear(); }
    // Today's day of the year, from the live events' local date.
    static int CurrentDayOfYear();

    static bool IsDailyEventSameAsSaved();
    static void SetDailyEventDayOfYear();
    static int GetSavedDayOfYear();
    static void ResetDailyEventYearOfWeek();
    static void ResetEventInfo() { ResetDailyEventYearOfWeek(); }
    // A day is stored and it is not today.
    static bool HasSavedPlayedEvent();
    static void SetSavedDayOfYearTest(int day);

    static int GetCollectableCount();
    static void SetCollectableCount(int count);
    static int GetCollectableCountWhenOpened();
    static void SetCollectableCountWhenOpened(int count);
    static int GetGiftCountThreshold();
    static void SetGiftCountThreshold(int count);
};

}  // namespace DailyEvent
