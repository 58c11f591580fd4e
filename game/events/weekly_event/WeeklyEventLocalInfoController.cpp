/*
 * Keeps the weekly event's local progress as integers in PlayerPrefs, with defaults that stand for
 * nothing stored: 0 for the week, the counts and the gift round, -1 for the last claimed gift. The
 * week checks compare the stored number with the week of the live events' clock, and both resets
 * go through the same setters. The gift round is the one value a reset raises instead of clearing.
 */
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/events/common/LiveEventClock.h"

#include <fmt/format.h>

namespace WeeklyEvent {

using Engine::PlayerPrefs;

int WeeklyEventLocalInfoController::GetIso8601WeekOfYear(Engine::DateTime time) { return Engine::ISOWeek::GetWeekOfYear(time); }

int WeeklyEventLocalInfoController::CurrentWeekOfYear() { return GetIso8601WeekOfYear(LiveEvents::LiveEventClock::LocalNow()); }

// False while nothing is saved, because the default 0 is no ISO week.
bool WeeklyEventLocalInfoController::IsWeeklyEventSameAsSaved() { return CurrentWeekOfYear() == GetSavedWeekOfYear(); }

// With week 12 saved and week 13 running this is true; with 0 saved it is false, since 0 means
// that no period is stored.
bool WeeklyEventLocalInfoController::HasSavedPlayedEvent() {
    const int saved = GetSavedWeekOfYear();
    const int current = CurrentWeekOfYear();
    const bool same = saved == current;
    Engine::Log::Info(fmt::format(fmt::runtime(kSavedWeekLog), saved, current, same));
    return saved != 0 && !same;
}

int WeeklyEventLocalInfoController::GetSavedWeekOfYear() { return PlayerPrefs::GetInt(WEEKLY_EVENT_WEEK_OF_YEAR, 0); }

void WeeklyEventLocalInfoController::SetWeeklyEventYearOfWeek() { SetWeeklyEventYearOfWeek(CurrentWeekOfYear()); }

void WeeklyEventLocalInfoController::SetWeeklyEventYearOfWeek(int week) { PlayerPrefs::SetInt(WEEKLY_EVENT_WEEK_OF_YEAR, week); }

int WeeklyEventLocalInfoController::GetCollectableCount() { return PlayerPrefs::GetInt(WEEKLY_EVENT_COLLECTABLE_COUNT, 0); }

void WeeklyEventLocalInfoController::SetCollectableCount(int count) { PlayerPrefs::SetInt(WEEKLY_EVENT_COLLECTABLE_COUNT, count); }

int WeeklyEventLocalInfoController::GetCollectableCountWhenOpened() {
    return PlayerPrefs::GetInt(WEEKLY_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, 0);
}

void WeeklyEventLocalInfoController::SetCollectableCountWhenOpened(int count) {
    PlayerPrefs::SetInt(WEEKLY_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, count);
}

int WeeklyEventLocalInfoController::GetCollectableCountInLevel() { return PlayerPrefs::GetInt(WEEKLY_EVENT_COLLECTABLE_COUNT_IN_LEVEL, 0); }

void WeeklyEventLocalInfoController::SetCollectableCountInLevel(int count) {
    PlayerPrefs::SetInt(WEEKLY_EVENT_COLLECTABLE_COUNT_IN_LEVEL, count);
}

int WeeklyEventLocalInfoController::GetLastClaimedGiftIndex() { return PlayerPrefs::GetInt(WEEKLY_EVENT_LAST_CLAIMED_GIFT_INDEX, -1); }

// With a stored index of 1, gifts 0 and 1 are claimed and 2 is not; the default -1 leaves gift 0
// unclaimed.
bool WeeklyEventLocalInfoController::IsGiftClaimed(int giftIndex) { return GetLastClaimedGiftIndex() >= giftIndex; }

// Overwrites the index without comparing it to the old one, so callers must claim in ascending
// order: writing 1 after 2 would make gift 2 unclaimed again.
void WeeklyEventLocalInfoController::SetGiftClaimed(int index) { PlayerPrefs::SetInt(WEEKLY_EVENT_LAST_CLAIMED_GIFT_INDEX, index); }

// Claims the next gift in order; from the default -1 this stores 0.
void WeeklyEventLocalInfoController::SetGiftClaimed() { SetGiftClaimed(GetLastClaimedGiftIndex() + 1); }

void WeeklyEventLocalInfoController::DeleteAllGiftClaimed() {
    PlayerPrefs::DeleteKey(WEEKLY_EVENT_LAST_CLAIMED_GIFT_INDEX);
    // The round grows even when no claim was stored.
    PlayerPrefs::SetInt(kGiftRoundKey, GetGiftRound() + 1);
}

int WeeklyEventLocalInfoController::GetGiftRound() { return PlayerPrefs::GetInt(kGiftRoundKey, 0); }

void WeeklyEventLocalInfoController::ResetEventInfo() {
    SetCollectableCount(0);
    SetCollectableCountInLevel(0);
    SetCollectableCountWhenOpened(0);
    SetWeeklyEventYearOfWeek(0);
    DeleteAllGiftClaimed();
}

void WeeklyEventLocalInfoController::ResetEventYearOfWeek() {
    DeleteAllGiftClaimed();
    SetCollectableCount(0);
    SetCollectableCountInLevel(0);
    SetCollectableCountWhenOpened(0);
    SetWeeklyEventYearOfWeek(0);
}

}  // namespace WeeklyEvent
