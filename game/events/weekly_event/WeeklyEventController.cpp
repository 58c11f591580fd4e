/*
 * Drives the event's week: it reacts to state changes, chooses the theme, adds finished levels'
 * pieces to the total and closes an earlier week. Progress lives in the store, and
 * TotalCollectableCount is a copy of the stored total. An earlier week leads to Played, where the
 * pop-up's closing pays what is still owed, resets the store and decides the state again; only
 * then can Playing open a new period. The theme takes its own path, from remote configuration
 * through LoadTheme to ThemeSet, which this controller also listens to.
 */
#include "game/events/weekly_event/WeeklyEventController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/navigation/MenuType.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/common/LiveEventPopups.h"
#include "game/core/grants/Grants.h"
#include "game/events/weekly_event/PartialGiftManager.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"
#include "game/events/weekly_event/WeeklyEventPopUp.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/analytics/FirebaseManager.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <optional>

namespace WeeklyEvent {
namespace {

using Config = Lexora::FirebaseRemoteConfigController;
using LiveEvents::LiveEventCalendar;
using LiveEvents::LiveEventClock;
using Storage = WeeklyEventLocalInfoController;

Engine::WorldLocal<Engine::Event<const WeeklyEventThemeSO&>> s_themeSet;

}  // namespace

// Static, so views can subscribe whether or not a controller exists yet.
Engine::Event<const WeeklyEventThemeSO&>& WeeklyEventController::ThemeSet() { return *s_themeSet; }

int WeeklyEventController::ShowLevel() { return Config::weekly_event_show_level().Value(); }
int WeeklyEventController::StartLevel() { return Config::weekly_event_start_level().Value(); }

void WeeklyEventController::OnEnable() {
    LiveEventController::OnEnable();
    popUpClosed_ = WeeklyEventPopUp::PopUpClosed().Subscribe([this] { Engine::Tasks::Forget(OnPopUpClosed()); });
    // Must come before the configuration check below: if the theme load finished at once, ThemeSet
    // would be raised with no subscription here and activeThemeSo would stay empty.
    themeSet_ = ThemeSet().Subscribe([this](const WeeklyEventThemeSO& theme) { OnThemeSet(theme); });
    // The configuration may have been ready before this object was enabled, in which case waiting
    // for its event could leave the theme unloaded.
    if (FirebaseManager::IsRemoteConfigInitialized()) {
        OnFirebaseRemoteConfigInitialized();
    } else {
        remoteConfig_ = FirebaseManager::RemoteConfigInitialized().Subscribe([this] { OnFirebaseRemoteConfigInitialized(); });
    }
}

void WeeklyEventController::OnDisable() {
    LiveEventController::OnDisable();
    popUpClosed_.Reset();
    themeSet_.Reset();
    remoteConfig_.Reset();
}

void WeeklyEventController::OnFirebaseRemoteConfigInitialized() {
    Engine::Log::Info(kRemoteConfigLog);
    Engine::Tasks::Forget(SetTheme());
}

Engine::Task<void> WeeklyEventController::SetTheme() {
    const int number = Config::weekly_event_theme().Value();
    Engine::Log::Info(fmt::format(fmt::runtime(kThemeNumberLog), number, number - 1));
    return LoadTheme(Engine::Ref<WeeklyEventController>(this), number);
}

// Static with a Ref, because the load can outlast the controller. A bad number and a failed load
// both end up in `error`, which is handled after the try block, once the controller is known to be
// alive.
Engine::Task<void> WeeklyEventController::LoadTheme(Engine::Ref<WeeklyEventController> self, int number) {
    std::string error;
    std::optional<WeeklyEventThemeSO> theme;
    try {
        // Remote numbers start at 1: number 3 picks entry 2, while 0 or a number above the list's
        // size throws into the catch below.
        if (number < 1 || number > static_cast<int>(self->eventThemeSos.size())) {
            throw std::out_of_range("theme number " + std::to_string(number) + " is not among " +
                                    std::to_string(self->eventThemeSos.size()) + " themes");
        }
        // Copied out of the vector, so the load does not depend on the controller's list while it
        // is suspended.
        const AssetReferenceWeeklyEventThemeSO reference = self->eventThemeSos[static_cast<size_t>(number - 1)];
        theme = co_await reference.LoadAssetAsync();
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Checked before either outcome is used, as the fallback theme is a member of the controller.
    if (!self) co_return;
    if (!error.empty()) {
        Engine::Log::Error(fmt::format(fmt::runtime(kThemeError), error));
        ThemeSet().Invoke(self->genericThemeSo);
        co_return;
    }
    if (!theme) co_return;
    Engine::Log::Info(fmt::format(fmt::runtime(kThemeLoadedLog), theme->name));
    ThemeSet().Invoke(*theme);
}

void WeeklyEventController::OnThemeSet(const WeeklyEventThemeSO& themeSo) {
    // Keeping a copy lets views that are enabled later read the theme without a new event.
    activeThemeSo = themeSo;
    Engine::Log::Info(fmt::format(fmt::runtime(kOnThemeSetLog), themeSo.name));
}

std::optional<LiveEventState> WeeklyEventController::WindowState() const {
    const bool eventTime = IsEventTime();
    Engine::Log::Info(fmt::format(fmt::runtime(kEventTimeLog), eventTime));
    if (!eventTime) return std::nullopt;
    // An earlier week takes precedence over starting a new one, because StartEvent zeroes the
    // counts without paying out gifts; the Played route pays them first.
    return Storage::HasSavedPlayedEvent() ? LiveEventState::Played : LiveEventState::Playing;
}

void WeeklyEventController::LogLevelCompleted(int levelNo) const {
    Engine::Log::Info(fmt::format(fmt::runtime(kCheckPointLog), levelNo, LiveEvents::ToString(state), StartLevel(), ShowLevel()));
}

void WeeklyEventController::OnEventStatusChanged(LiveEventState newState) {
    TotalCollectableCount = Storage::GetCollectableCount();
    switch (newState) {
        case LiveEventState::None: HandleStatusNone(); break;
        case LiveEventState::Playing: StartEvent(); break;
        case LiveEventState::Played: HandleStatusPlayed(); break;
        case LiveEventState::Locked: HandleStatusLocked(); break;
        case LiveEventState::DontShow: HandleStatusDontShow(); break;
        // New and Tallying need nothing beyond the reload of the total above.
        case LiveEventState::New:
        case LiveEventState::Tallying: break;
    }
}

void WeeklyEventController::HandleStatusNone() {
    Engine::Log::Info("HandleStatusNone");
    StartTimer();
}

void WeeklyEventController::HandleStatusPlayed() {
    // The pop-up closes the earlier week; when it cannot show, the week is closed without it,
    // or the stored week would hold the event in Played for good.
    Engine::Ref<WeeklyEventController> self(this);
    // The callback can run later than this call, so it looks the controller up through the Ref.
    LiveEvents::LiveEventPopups::EnqueueOnHomeScreen(Manager::MenuType::WeeklyEventPopUp, [self] {
        if (WeeklyEventController* controller = self.Get()) Engine::Tasks::Forget(controller->OnPopUpClosed());
    });
}

void WeeklyEventController::HandleStatusLocked() { Engine::Log::Info("HandleStatusLocked"); }

void WeeklyEventController::HandleStatusDontShow() { Engine::Log::Info("HandleStatusDontShow"); }

void WeeklyEventController::StartEvent() {
    // Entering Playing again within the same week, for example after a restart, keeps the pieces
    // already collected.
    if (Storage::IsWeeklyEventSameAsSaved()) {
        Engine::Log::Info(kSavedEventLog);
    } else {
        Storage::SetCollectableCount(0);
        Storage::SetCollectableCountInLevel(0);
        Storage::SetCollectableCountWhenOpened(0);
        // Marks the store as belonging to this week, so the next StartEvent in the week takes the
        // branch above instead of zeroing the counts again.
        Storage::SetWeeklyEventYearOfWeek();
    }
    Engine::Log::Info(kStartingLog);
    StartTimer();
}


bool WeeklyEventController::IsEventTime() const {
    const int today = LiveEventCalendar::WeekdayIndex(LiveEventClock::LocalNow());
    // The end day itself is outside: a start of 1 and an end of 4 cover the weekdays 1, 2 and 3.
    return LiveEventCalendar::IsInWindow(Config::weekly_event_start_day().Value(), Config::weekly_event_end_day().Value(), today);
}

Engine::DateTime WeeklyEventController::GetNextSpecificDay(int dayOfWeek) {
    return LiveEventCalendar::GetNextSpecificDay(LiveEventClock::LocalNow(), dayOfWeek);
}

Engine::DateTime WeeklyEventController::GetNextEventDate() const { return GetNextSpecificDay(Config::weekly_event_start_day().Value()); }

Engine::DateTime WeeklyEventController::GetActivationEndTime() const { return GetNextSpecificDay(Config::weekly_event_end_day().Value()); }

std::string WeeklyEventController::GetRemainingTime() const {
    try {
        const bool running = state == LiveEventState::Playing || state == LiveEventState::New;
        // Only the date that the state needs is computed; the other is passed as MinValue. In
        // None, for instance, `next` holds the coming start day and `end` is MinValue.
        const Engine::DateTime end = running ? GetActivationEndTime() : Engine::DateTime::MinValue();
        const Engine::DateTime next = state == LiveEventState::None ? GetNextEventDate() : Engine::DateTime::MinValue();
        return LiveEventCalendar::RemainingText(state, end, next);
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(fmt::runtime(kRemainingTimeError), e.what()));
    }
    // Reached only after an exception, so a failed calculation shows as an empty text and does not
    // break the caller.
    return {};
}

// Does its work during the call and returns a finished task. An exception is handed over inside
// that task, so callers meet it there and not as a throw.
Engine::Task<void> WeeklyEventController::OnPopUpClosed() {
    try {
        // In the other states closing the pop-up changes nothing, which also makes a repeated call
        // harmless once the state has left Played.
        if (state == LiveEventState::Played) {
            CloseEarlierWeek();
            // Has to follow the close: while the earlier week is still stored, WindowState would
            // answer Played again.
            CheckEvent();
        }
    } catch (...) {
        return Engine::Tasks::FromException<void>(std::current_exception());
    }
    return Engine::Tasks::CompletedTask();
}

void WeeklyEventController::CloseEarlierWeek() {
    // The pop-up may close before its hand-out starts (its Continue, the back key) or never
    // show: what the week reached is paid here rather than deleted with its claims. A gift
    // the pop-up handed out is claimed, so it is not met again; one whose box is still open
    // finds its id granted at its collect.
    Engine::PlayerPrefs::Transaction close;
    // Read before the reset below wipes the stored progress.
    const int total = Storage::GetCollectableCount();
    for (int i = 0; i < PartialGiftManager::kGiftCount; ++i) {
        // With a total of 130 and gift 0 already claimed, only gift 1, which unlocks at 120, is
        // paid here.
        if (PartialGiftManager::GetState(i, total) != DailyPuzzle::SliderGiftBoxState::ReadyToClaim) continue;
        const WeeklyEventPopUp::Contents& gift = WeeklyEventPopUp::kGiftContents[static_cast<size_t>(i)];
        Lexora::Grant grant = WeeklyEventPopUp::GiftGrant(i, false);
        grant.Coins(gift.coins).Boosters(Lexora::BoosterKind::Bulb, gift.bulbs).Boosters(Lexora::BoosterKind::Hammer, gift.hammers);
        Lexora::Grants::Give(grant);
    }
    // Comes after the loop, which still needs the stored claims, and before the commit, so that
    // grants and reset belong to the same transaction.
    Storage::ResetEventInfo();
    close.Commit();
}

void WeeklyEventController::SendStartEvent() {
    const int week = Storage::GetSavedWeekOfYear();
    // The default of -1 stands for no week sent yet. The week is remembered before the event goes
    // out, so later calls for the same stored week return here.
    if (week == Engine::PlayerPrefs::GetInt(WEEKLY_EVENT_START_EVENT_PLAYER_PREF_KEY, -1)) return;
    Engine::PlayerPrefs::SetInt(WEEKLY_EVENT_START_EVENT_PLAYER_PREF_KEY, week);
    FirebaseEventController::SendFirebaseEvent(std::string(kStartEventName));
}

void WeeklyEventController::SendCompleteEvent(int giftIndex) {
    // Gift indices start at 0 but the event names at 1: index 0 sends "c_weekly_event_complete_1".
    FirebaseEventController::SendFirebaseEvent(kCompleteEventPrefix + std::to_string(giftIndex + 1));
}

int WeeklyEventController::CommitLevelCollectables() {
    const int pieces = CollectableCountForInLevel;
    // Cleared before the early return, so a level without pieces does not show those of the level
    // before it.
    LevelEndPieces = 0;
    if (!Active() || pieces == 0) return 0;
    // Adds to the stored total, not to the copy in memory, and then brings the copy in line: 55
    // stored and 8 picked up make 63, enough for the gift at 60.
    TotalCollectableCount = Storage::GetCollectableCount() + pieces;
    Storage::SetCollectableCount(TotalCollectableCount);
    // With the count back at 0, a second call for the same level finds no pieces and adds nothing.
    CollectableCountForInLevel = 0;
    LevelEndPieces = pieces;
    // The start event therefore goes out with the week's first stored pieces, not when the period
    // opens.
    SendStartEvent();
    return pieces;
}

void WeeklyEventController::DeleteAllClaimedGifts() { Storage::DeleteAllGiftClaimed(); }

void WeeklyEventController::SetCollectableCountWhenOpened(int count) { Storage::SetCollectableCountWhenOpened(count); }

// Writes the store only; TotalCollectableCount keeps its value until the next state change or
// commit.
void WeeklyEventController::SetCollectableCount(int count) { Storage::SetCollectableCount(count); }

void WeeklyEventController::ResetWeeklyEvent() { Storage::ResetEventYearOfWeek(); }

}  // namespace WeeklyEvent

namespace WeeklyEvent {

void WeeklyEventController::HasSavedPlayedEvent() const {
    Engine::Log::Info(fmt::format("HasSavedPlayedEvent {0}", Storage::HasSavedPlayedEvent()));
}

void WeeklyEventController::GetCollectableCount() const {
    Engine::Log::Info(fmt::format("GetCollectableCount {0}", Storage::GetCollectableCount()));
}

void WeeklyEventController::GetCollectableCountWhenOpened() const {
    Engine::Log::Info(fmt::format("GetCollectableCountWhenOpened {0}", Storage::GetCollectableCountWhenOpened()));
}

// Unlike SetCollectableCount it also updates the copy in memory, so the button's ring, which reads
// that copy, follows at once.
void WeeklyEventController::SetCollectableCountTest(int count) {
    Storage::SetCollectableCount(count);
    TotalCollectableCount = count;
    Engine::Log::Info(fmt::format("SetCollectableCountTest {0}", count));
}

// This count is what the bar and its number show at their next Init, so it sets where they start
// from.
void WeeklyEventController::SetCollectableCountTestWhenOpened(int count) {
    Storage::SetCollectableCountWhenOpened(count);
    Engine::Log::Info(fmt::format("SetCollectableCountTestWhenOpened {0}", count));
}

void WeeklyEventController::SetSavedWeekOfYearTest(int week) { Storage::SetSavedWeekOfYearTest(week); }

}  // namespace WeeklyEvent
