/*
 * Stores the event's week, counters and first-popup flag as integer preferences, each reading as 0
 * when it was never written. Setters save at once through one helper, while the reset writes
 * several keys and saves them together. A saved week of 0 means that no event is saved, and the
 * week checks compare the saved number with the ISO week of the live events' local clock. The won
 * avatars are not stored here but read from the global class of the same name.
 */
#include "game/events/avatar_event/AvatarEventLocalInfoController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"

#include <algorithm>

namespace AvatarEvent {

using Engine::PlayerPrefs;

namespace {

// Saving right after the write means a count raised in the middle of a level does not wait for
// some later save.
void SetAndSave(const char* key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

}  // namespace

int AvatarEventLocalInfoController::GetCollectableCount() { return PlayerPrefs::GetInt(Avatar_EVENT_COLLECTABLE_COUNT, 0); }
void AvatarEventLocalInfoController::SetCollectableCount(int count) { SetAndSave(Avatar_EVENT_COLLECTABLE_COUNT, count); }
int AvatarEventLocalInfoController::GetCollectableCountWhenOpened() {
    return PlayerPrefs::GetInt(Avatar_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, 0);
}
void AvatarEventLocalInfoController::SetCollectableCountWhenOpened(int count) {
    SetAndSave(Avatar_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, count);
}
int AvatarEventLocalInfoController::GetCollectableCountInLevel() {
    return PlayerPrefs::GetInt(Avatar_EVENT_COLLECTABLE_COUNT_IN_LEVEL, 0);
}
// Saved with each collectable: a start reads it back.
void AvatarEventLocalInfoController::SetCollectableCountInLevel(int count) { SetAndSave(Avatar_EVENT_COLLECTABLE_COUNT_IN_LEVEL, count); }

int AvatarEventLocalInfoController::GetSavedWeekOfYear() { return PlayerPrefs::GetInt(AVATAR_EVENT_WEEK_OF_YEAR, 0); }
void AvatarEventLocalInfoController::SetAvatarEventYearOfWeek() { SetAvatarEventYearOfWeek(CurrentWeekOfYear()); }
void AvatarEventLocalInfoController::SetAvatarEventYearOfWeek(int week) { SetAndSave(AVATAR_EVENT_WEEK_OF_YEAR, week); }

int AvatarEventLocalInfoController::CurrentWeekOfYear() { return GetIso8601WeekOfYear(LiveEvents::LiveEventClock::LocalNow()); }

bool AvatarEventLocalInfoController::IsAvatarEventSameAsSaved() {
    const int saved = GetSavedWeekOfYear();
    const int current = CurrentWeekOfYear();
    Engine::Log::InfoF(kSameAsSavedLog, saved, current);
    return current == saved;
}

// Week 0 is ruled out separately because it differs from every real week: saved 12 in week 13
// gives true, saved 0 in week 13 gives false.
bool AvatarEventLocalInfoController::HasSavedPlayedEvent() {
    const int saved = GetSavedWeekOfYear();
    const bool same = saved == CurrentWeekOfYear();
    Engine::Log::InfoF(kHasSavedLog, saved, same ? "True" : "False");
    return saved != 0 && !same;
}

const std::vector<int>& AvatarEventLocalInfoController::GetCollectedAvatarIndexes() {
    // The leading :: is needed: without it the name means this class, and the method would call
    // itself without end.
    return ::AvatarEventLocalInfoController::GetCollectedAvatarIndexes();
}

bool AvatarEventLocalInfoController::IsAvatarCollected(int index) {
    const std::vector<int>& won = GetCollectedAvatarIndexes();
    return std::find(won.begin(), won.end(), index) != won.end();
}

// Only a stored 1 counts as shown, so a missing key makes the popup due, and Delete makes it due
// again.
bool AvatarEventLocalInfoController::GetFirstTimeJoinPopupLevel(bool playing) {
    return PlayerPrefs::GetInt(FIRST_TIME_JOIN_POPUP_LEVEL, 0) != 1 && playing;
}
void AvatarEventLocalInfoController::SetFirstTimeJoinPopupLevel() { SetAndSave(FIRST_TIME_JOIN_POPUP_LEVEL, 1); }
void AvatarEventLocalInfoController::Delete() {
    PlayerPrefs::DeleteKey(FIRST_TIME_JOIN_POPUP_LEVEL);
    PlayerPrefs::Save();
}

// The first three writes are saved by the SetAndSave that ends the list. The first-popup flag and
// the won avatars stay as they are.
void AvatarEventLocalInfoController::ResetEventInfo() {
    PlayerPrefs::SetInt(Avatar_EVENT_COLLECTABLE_COUNT, 0);
    PlayerPrefs::SetInt(Avatar_EVENT_COLLECTABLE_COUNT_IN_LEVEL, 0);
    PlayerPrefs::SetInt(Avatar_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, 0);
    SetAndSave(AVATAR_EVENT_WEEK_OF_YEAR, 0);
}

// Uses the weekly event's own calculation, so both events change week at the same moment. Days at
// a year's edge can belong to the neighbouring year: 29 December 2025 is in week 1.
int AvatarEventLocalInfoController::GetIso8601WeekOfYear(Engine::DateTime date) {
    return WeeklyEvent::WeeklyEventLocalInfoController::GetIso8601WeekOfYear(date);
}

}  // namespace AvatarEvent
