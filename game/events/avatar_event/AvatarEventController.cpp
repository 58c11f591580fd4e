/*
 * Runs a weekly event in which collectables gathered in levels add up to one avatar. WindowState
 * decides whether the event is on, after settling any earlier week; OnEventStatusChanged then
 * loads the counters and starts play, and CommitLevelCollectables moves a level's count into the
 * total. Storage holds the saved week and the counts, which the in-memory counters mirror.
 * Wrap-up, resume and commit all pay through GrantReachedAvatar, which reads only stored values,
 * so the week and count must be stored before it and reset only after it.
 */
#include "game/events/avatar_event/AvatarEventController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/AvatarSO.h"
#include "game/events/avatar_event/AvatarEventLocalInfoController.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/LiveEventClock.h"
#include "game/online/connection/NakamaManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <algorithm>

namespace AvatarEvent {
namespace {

using Config = Lexora::FirebaseRemoteConfigController;
using LiveEvents::LiveEventCalendar;
using LiveEvents::LiveEventClock;
using Storage = AvatarEventLocalInfoController;

Engine::WorldLocal<Engine::Event<>> s_popUpClosed;

}  // namespace

Engine::Event<>& AvatarEventController::PopUpClosed() { return *s_popUpClosed; }

int AvatarEventController::ShowLevel() { return Config::avatar_event_show_level().Value(); }
int AvatarEventController::StartLevel() { return Config::avatar_event_start_level().Value(); }
int AvatarEventController::GoalCount() { return Config::avatar_event_collectable_count_for_gift().Value(); }

void AvatarEventController::OnEnable() {
    LiveEventController::OnEnable();
    popUpClosed_ = PopUpClosed().Subscribe([this] { Engine::Tasks::Forget(OnPopUpClosed()); });
}

void AvatarEventController::OnDisable() {
    LiveEventController::OnDisable();
    // The handler captures this, so the subscription must not outlive the enabled period.
    popUpClosed_.Reset();
}

bool AvatarEventController::IsEventTime() const {
    const int day = LiveEventCalendar::WeekdayIndex(LiveEventClock::LocalNow());
    return LiveEventCalendar::IsInWindow(Config::avatar_event_start_day().Value(), Config::avatar_event_end_day().Value(), day);
}

// There are 52 week avatars; the catalogue's next index is the first club avatar, which an
// event must never hand out. The rare ISO week 53 shares week 52's avatar (a second chance at
// it; a player who won it has nothing to collect that week).
int AvatarEventController::AvatarIndexOfWeek(int week) {
    const AvatarSO& catalogue = AvatarSO::Catalogue();
    const int weeks = static_cast<int>(catalogue.CollectedAvatars.size());
    // With 52 avatars and an OldAvatarCount of 10, week 1 gives 10 and weeks 52 and 53 both give
    // 61. Week 0, meaning none saved, is treated as week 1. The inner max keeps the clamp's bounds
    // valid when the catalogue is empty.
    return std::clamp(week, 1, std::max(weeks, 1)) + catalogue.OldAvatarCount - 1;
}

int AvatarEventController::GetCollectedAvatarIndex() const { return AvatarIndexOfWeek(Storage::GetSavedWeekOfYear()); }

namespace {

// The avatar of a week, keyed by that avatar (week 53 shares week 52's, and its grant).
Lexora::Grant AvatarGrantOf(int index) {
    Lexora::Grant grant(Lexora::Grants::Id(AvatarEventController::kGrantKind, index));
    grant.Avatar(index);
    return grant;
}

}  // namespace

Lexora::Grant AvatarEventController::AvatarGrant() const { return AvatarGrantOf(GetCollectedAvatarIndex()); }

// The grant needs the saved week and count, so the reset has to come last; the other way round a
// reached avatar would be lost.
void AvatarEventController::WrapUpEarlierWeek() {
    const int saved = Storage::GetSavedWeekOfYear();
    Engine::Log::InfoF(kWeekWrappedLog, saved);
    GrantReachedAvatar();
    Storage::ResetEventInfo();
}

// Although const, this writes to storage and may grant an avatar while settling an earlier week.
// No value is returned outside the window.
std::optional<LiveEventState> AvatarEventController::WindowState() const {
    const bool inWindow = IsEventTime();
    Engine::Log::InfoF(kEventTimeLog, inWindow ? "True" : "False");
    if (!inWindow) return std::nullopt;
    if (Storage::HasSavedPlayedEvent()) WrapUpEarlierWeek();
    // Checked after the wrap-up because the week just settled can share its avatar with the
    // current one, as weeks 52 and 53 do.
    if (Storage::IsAvatarCollected(AvatarIndexOfWeek(Storage::CurrentWeekOfYear()))) {
        Engine::Log::Info(kAlreadyWonLog);
        return LiveEventState::DontShow;
    }
    return LiveEventState::Playing;
}

void AvatarEventController::LogLevelCompleted(int levelNo) const {
    Engine::Log::InfoF(kCheckPointLog, levelNo, LiveEvents::ToString(state), StartLevel(), ShowLevel());
}

void AvatarEventController::OnEventStatusChanged(LiveEventState newState) {
    TotalCollectableCount = Storage::GetCollectableCount();
    switch (newState) {
        case LiveEventState::None:
            Engine::Log::Info("HandleStatusNone");
            StartTimer();
            break;
        case LiveEventState::Playing:
            StartEvent();
            break;
        case LiveEventState::Locked:
            Engine::Log::Info("HandleStatusLocked");
            break;
        case LiveEventState::DontShow:
            Engine::Log::Info("HandleStatusDontShow");
            break;
        default:
            break;
    }
}

// Either opens a new week with all counters at zero or resumes the saved one. Both paths leave the
// saved week in place for the analytics call that follows.
void AvatarEventController::StartEvent() {
    if (!Storage::IsAvatarEventSameAsSaved()) {
        Storage::SetCollectableCount(0);
        Storage::SetCollectableCountInLevel(0);
        Storage::SetCollectableCountWhenOpened(0);
        // The week is stored after the counts are cleared, so it is not written while an earlier
        // week's counts still stand.
        Storage::SetAvatarEventYearOfWeek();
        TotalCollectableCount = 0;
        CollectableCountForInLevel = 0;
    } else {
        Engine::Log::Info(kSavedEventLog);
        // What the last run counted in a level it did not finish; the grid places only the rest.
        TotalCollectableCount = Storage::GetCollectableCount();
        CollectableCountForInLevel = Storage::GetCollectableCountInLevel();
        // A goal reached by a run that ended before its grant is paid now.
        GrantReachedAvatar();
    }
    Engine::Log::Info(kStartingLog);
    // Compares against the saved week, so it has to follow the branch that stores it.
    SendAvatarEventStartEvent();
    StartTimer();
}

Engine::DateTime AvatarEventController::GetNextEventDate() const {
    return LiveEventCalendar::GetNextSpecificDay(LiveEventClock::LocalNow(), Config::avatar_event_start_day().Value());
}

Engine::DateTime AvatarEventController::GetPlayingEnd(Engine::DateTime now) const { return LiveEventCalendar::NextMidnight(now); }

std::string AvatarEventController::GetRemainingTime() const {
    try {
        const Engine::DateTime now = LiveEventClock::LocalNow();
        return LiveEventCalendar::RemainingText(state, GetPlayingEnd(now), GetNextEventDate());
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("GetRemainingTime() {}", e.what());
        return {};
    }
}

float AvatarEventController::GetSliderValue(int totalCollectable) {
    const int goal = GoalCount();
    // A goal of zero or less counts as reached, which also avoids dividing by zero. Otherwise 30
    // of 40 gives 0.75, and 50 of 40 is held at 1.
    if (goal <= 0) return 1.0f;
    return std::clamp(static_cast<float>(totalCollectable) / static_cast<float>(goal), 0.0f, 1.0f);
}

// Adds the level's collectables to the total; for example, a total of 8 and 5 from the level store
// 13 and 0. Returns true when the bar is full or when collectables are brought in for the first
// time, and false outside Playing, where nothing is changed.
bool AvatarEventController::CommitLevelCollectables() {
    if (state != LiveEventState::Playing) return false;
    TotalCollectableCount += CollectableCountForInLevel;
    // Remembered here because the level counter is zeroed before the result is worked out.
    const bool hadCollectables = CollectableCountForInLevel > 0;
    {
        // The new total and the avatar it reaches reach the disk together.
        Engine::PlayerPrefs::Transaction commit;
        // Stored before the grant, which compares the stored count, not the member, with the goal.
        Storage::SetCollectableCount(TotalCollectableCount);
        CollectableCountForInLevel = 0;
        Storage::SetCollectableCountInLevel(0);
        if (IsFull()) GrantReachedAvatar();
        commit.Commit();
    }
    // A level without collectables does not use up the first time; it stays available for a later
    // level.
    const bool first = hadCollectables && Storage::GetFirstTimeJoinPopupLevel(true);
    if (first || GetSliderValue() >= 1.0f) {
        Storage::SetFirstTimeJoinPopupLevel();
        return true;
    }
    return false;
}

// Can be called repeatedly: it returns no value when no week is saved, the goal is not reached or
// the avatar is already collected, and so pays a week's avatar once.
std::optional<Lexora::GrantResult> AvatarEventController::GrantReachedAvatar() {
    if (Storage::GetSavedWeekOfYear() == 0 || Storage::GetCollectableCount() < GoalCount()) return std::nullopt;
    const int index = AvatarIndexOfWeek(Storage::GetSavedWeekOfYear());
    if (Storage::IsAvatarCollected(index)) return std::nullopt;
    const Lexora::GrantResult result = Lexora::Grants::Give(AvatarGrantOf(index));
    // The analytics event needs a fresh grant, while the server call below is made whatever the
    // result, provided the manager exists.
    if (result == Lexora::GrantResult::Granted) SendAvatarEventCompleteEvent();
    if (auto nakama = TarvoStudio::Auth::NakamaManager::instance()) nakama->AddCollectedAvatar();
    return result;
}

Engine::Task<void> AvatarEventController::OnPopUpClosed() {
    Engine::Log::InfoF("OnPopUpClosed:{}", Storage::GetSavedWeekOfYear());
    Engine::Log::InfoF("OnPopUpClosed:{}", LiveEvents::ToString(state));
    if (state == LiveEventState::Playing && Storage::IsAvatarCollected(GetCollectedAvatarIndex())) CheckEvent();
    // A separate test, not an else: state is read again, so if the check above moved it to Played,
    // the reset happens in the same call.
    if (state == LiveEventState::Played) {
        Storage::ResetEventInfo();
        CheckEvent();
    }
    co_return;
}

void AvatarEventController::SendAvatarEventStartEvent() {
    const int saved = Storage::GetSavedWeekOfYear();
    // Sends once per saved week: with 23 stored, week 23 is skipped and week 24 is sent. The
    // default of -1 matches no week, so the first event goes out.
    if (Engine::PlayerPrefs::GetInt(Storage::kStartEventKey, -1) == saved) return;
    Engine::PlayerPrefs::SetInt(Storage::kStartEventKey, saved);
    FirebaseEventController::SendFirebaseEvent(std::string(kStartEventName));
}

void AvatarEventController::SendAvatarEventCompleteEvent() { FirebaseEventController::SendFirebaseEvent(std::string(kCompleteEventName)); }

void AvatarEventController::SetCollectableCount(int count) { Storage::SetCollectableCount(count); }
void AvatarEventController::SetCollectableCountWhenOpened(int count) { Storage::SetCollectableCountWhenOpened(count); }

}  // namespace AvatarEvent
