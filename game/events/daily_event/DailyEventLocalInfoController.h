#pragma once
// The daily event's progress in the preferences store: the local day of the year whose
// progress is stored, the collectables gathered toward the current gift, the count the pop-up
// showed when it last closed, and the gift step that selects the next threshold and gift.
// The stored day holds no year: the same day of the year a year later counts as the same day.
// Its full date is kept beside it for the grant ids of the day's gifts, so a gift is named
// after the event day it pays, whatever the clock reads when it is paid.

#include "engine/system/DateTime.h"

#include <string>

namespace DailyEvent {

class DailyEventLocalInfoController {
public:
    static constexpr const char* DAILY_EVENT_DAY_OF_YEAR = "DailyEventDayOfYearsdjflkajsflkasjd";
    static constexpr const char* Daily_EVENT_COLLECTABLE_COUNT = "DailyEventCollectableCount3434455";
    static constexpr const char* Daily_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT = "DailyEventWhenPopupCollectableCount45432";
    static constexpr const char* DAILY_EVENT_GIFT_COUNT_THRESHOLD = "DailyEventGiftCountThresholdsdfskljfsLasttt";
    static constexpr const char* kSavedDayLog = "saved day of year:{0} today:{1}";
    // The stored event day's date ("yyyymmdd"), written with the day of the year.
    static constexpr const char* kEventDayKey = "lexora.daily_event.day";

    static int GetDayOfYear(Engine::DateTime time) { return time.DayOfYear(); }
    // Today's day of the year, from the live events' local date.
    static int CurrentDayOfYear();

    static bool IsDailyEventSameAsSaved();
    static void SetDailyEventDayOfYear();
    static int GetSavedDayOfYear();
    // The stored event day as a grant id's day part: its date, or for a day stored without
    // one (an older install) the latest date with its day of the year; today when none.
    static std::string GetSavedDayId();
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
