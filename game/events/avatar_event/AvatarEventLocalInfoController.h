#pragma once
// What the weekly avatar event keeps on the device: the ISO week of the saved event, the week's
// committed total, the total at the last close of the popup, the in-level count the grid
// writes, the first-popup flag and the won avatars (kept by the grant path's own list, which
// the profile and the game-server connection read).

#include "engine/system/DateTime.h"

#include <vector>

namespace AvatarEvent {

class AvatarEventLocalInfoController {
public:
    static constexpr const char* AVATAR_EVENT_WEEK_OF_YEAR = "AvatarEventWeekOfYear5874452";
    static constexpr const char* Avatar_EVENT_COLLECTABLE_COUNT = "AvatarEventCollectableCount3434455";
    static constexpr const char* Avatar_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT = "AvatarEventWhenPopupCollectableCount45432";
    static constexpr const char* Avatar_EVENT_COLLECTABLE_COUNT_IN_LEVEL = "AvatarEventCollectableCountInLevel1024sdsdfsdf5";
    static constexpr const char* FIRST_TIME_JOIN_POPUP_LEVEL = "AvatarEventLocalInfoControllersdafsf";
    static constexpr const char* kStartEventKey = "AvatarEventStartEventPlayerPrefKey1294844";
    static constexpr const char* kSameAsSavedLog = "local week no:{} saved week no:{}";
    static constexpr const char* kHasSavedLog = "week no:{} same as saved :{}";

    static int GetCollectableCount();
    static void SetCollectableCount(int count);
    static int GetCollectableCountWhenOpened();
    static void SetCollectableCountWhenOpened(int count);
    static int GetCollectableCountInLevel();
    static void SetCollectableCountInLevel(int count);

    static int GetSavedWeekOfYear();
    // Saves the ISO week of the clock's local now.
    static void SetAvatarEventYearOfWeek();
    static void SetAvatarEventYearOfWeek(int week);
    static void ResetAvatarEventYearOfWeek() { SetAvatarEventYearOfWeek(0); }
    static void SetSavedWeekOfYearTest(int week) { SetAvatarEventYearOfWeek(week); }
    static int CurrentWeekOfYear();
    static bool IsAvatarEventSameAsSaved();
    // A week is saved and it is not the current one.
    static bool HasSavedPlayedEvent();

    static const std::vector<int>& GetCollectedAvatarIndexes();
    static bool IsAvatarCollected(int index);

    // The first automatic popup at a level end is due (the flag unset, the event playing).
    static bool GetFirstTimeJoinPopupLevel(bool playing);
    static void SetFirstTimeJoinPopupLevel();
    static void Delete();

    // Counts and the saved week back to 0.
    static void ResetEventInfo();
    // Monday-first weeks, the first holding four days of the year: 1..53, no year.
    static int GetIso8601WeekOfYear(Engine::DateTime date);
};

}  // namespace AvatarEvent
