/*
 * Runs the daily event from its stored progress. The window test decides on Playing, and entering
 * that state goes through StartEvent, which clears the progress of another day. Completed levels
 * then raise the stored count in AddLevelCollectable; the slider and the unclaimed gift are worked
 * out from that count and the threshold of the stored gift step, and AdvanceGiftChain moves on
 * once the gift is granted. TotalCollectableCount mirrors the stored count, so code that writes
 * the one has to update the other.
 */
#include "game/events/daily_event/DailyEventController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/daily_event/DailyEventLocalInfoController.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <optional>

namespace DailyEvent {
namespace {

using Config = Lexora::FirebaseRemoteConfigController;
using LiveEvents::LiveEventCalendar;
using LiveEvents::LiveEventClock;
using Storage = DailyEventLocalInfoController;

}  // namespace

int DailyEventController::ShowLevel() { return Config::daily_event_show_level().Value(); }
int DailyEventController::StartLevel() { return Config::daily_event_start_level().Value(); }

// An empty result means that the window is closed. Played is not returned here: the count of a
// finished day is dropped when StartEvent runs on another day.
std::optional<LiveEventState> DailyEventController::WindowState() const {
    const bool eventTime = IsEventTime();
    Engine::Log::Info(fmt::format(fmt::runtime(kEventTimeLog), eventTime));
    if (!eventTime) return std::nullopt;
    return LiveEventState::Playing;
}

int DailyEventController::GetGiftCountThreshold() { return GetGiftCountThreshold(Storage::GetGiftCountThreshold()); }

// AdvanceGiftChain feeds each threshold back in as the next step: step 0 needs 1, step 1 needs 3,
// step 3 needs 5, step 5 needs 10, and step 10 needs 10 again, so the chain stays there until the
// next event day. Starting from 0 it does not pass through step 2.
int DailyEventController::GetGiftCountThreshold(int giftStep) {
    switch (giftStep) {
        case 0: return 1;
        case 1: return 3;
        case 2: return 10;
        case 3: return 5;
        default: return kDefaultThreshold;
    }
}

// Without an economy controller the amount comes from the remote config; with one, UseEconomy
// chooses between its video price and its initial price.
int DailyEventController::RewardedVideoCoinAmount() {
    Lexora::Economy::EconomyController* economy = Lexora::Economy::EconomyController::instance().Get();
    if (!economy) return Config::EconomyRewardedVideoInitailPrice().Value();
    return economy->UseEconomy() ? economy->RewardedVideoPrice() : economy->_initialPriceForRewardedVideo;
}

// The cases have to match the values GetGiftCountThreshold returns, since those become the next
// steps: if step 1 returned 4, the third gift would fall to the default and be empty.
DailyEventGift DailyEventController::GetGift(int giftStep) {
    DailyEventGift gift;
    switch (giftStep) {
        case 0: gift.ParachuteCount = Config::daily_event_first_parachute_count().Value(); break;
        case 1: gift.CoinCount = RewardedVideoCoinAmount(); break;
        case 3:
            gift.HammerCount = 1;
            gift.ParachuteCount = 3;
            break;
        case 5: gift.ParachuteCount = 15; break;
        case 10:
            gift.CoinCount = RewardedVideoCoinAmount();
            gift.BulbCount = 1;
            gift.HammerCount = 1;
            break;
        default: break;
    }
    return gift;
}

// To be read before AdvanceGiftChain, which replaces the stored step and with it the gift.
DailyEventGift DailyEventController::GetGiftCountByGiftCountThreshold() { return GetGift(Storage::GetGiftCountThreshold()); }

// A standard exception from the date or text code costs only the text: it is logged and the result
// is empty.
std::string DailyEventController::GetRemainingTime() const {
    try {
        const Engine::DateTime now = LiveEventClock::LocalNow();
        const Engine::DateTime next = GetNextEventDate();
        Engine::Log::Info(fmt::format(fmt::runtime(kNextDateLog), next.ToString(), now.ToString()));
        return LiveEventCalendar::RemainingText(state, GetPlayingEnd(now), next);
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(fmt::runtime(kRemainingTimeError), e.what()));
    }
    return {};
}

void DailyEventController::SetTotalCollectableCount() { TotalCollectableCount = Storage::GetCollectableCount(); }

void DailyEventController::SendFirebaseStartEvent() {
    const int day = Storage::GetSavedDayOfYear();
    // Compares with the event day last reported, so further levels of that day send nothing. The
    // default -1 differs from every day of the year and from 0, which means no saved day.
    if (day == Engine::PlayerPrefs::GetInt(DAILY_EVENT_START_EVENT_PLAYER_PREF_KEY, -1)) return;
    Engine::PlayerPrefs::SetInt(DAILY_EVENT_START_EVENT_PLAYER_PREF_KEY, day);
    FirebaseEventController::SendFirebaseEvent(std::string(kStartEventName));
}

void DailyEventController::SendDailyEventCompleteEvent() { FirebaseEventController::SendFirebaseEvent(std::string(kCompleteEventName)); }

bool DailyEventController::IsEventTime() const {
    // Sunday = 1 to Saturday = 7.
    const int day = LiveEventCalendar::WeekdayIndex(LiveEventClock::LocalNow()) + 1;
    const int start = Config::daily_event_start_day().Value();
    const int end = Config::daily_event_end_day().Value();
    Engine::Log::Info(fmt::format(fmt::runtime(kWindowLog), start, end, day));
    return LiveEventCalendar::IsInWindow(start, end, day);
}

Engine::DateTime DailyEventController::GetNextSpecificDay(int dayOfWeek) {
    return LiveEventCalendar::GetNextSpecificDay(LiveEventClock::LocalNow(), dayOfWeek);
}

// The configured day counts Sunday as 1, the date arithmetic as 0: a start day of 2, Monday, is
// passed on as 1.
Engine::DateTime DailyEventController::GetNextEventDate() const { return GetNextSpecificDay(Config::daily_event_start_day().Value() - 1); }

Engine::DateTime DailyEventController::GetPlayingEnd(Engine::DateTime now) { return LiveEventCalendar::NextMidnight(now); }

void DailyEventController::StartEvent() {
    // On the saved day the counts and the gift step are kept, so entering Playing again loses
    // nothing.
    if (Storage::IsDailyEventSameAsSaved()) {
        Engine::Log::Info(kSavedEventLog);
    } else {
        Storage::SetCollectableCount(0);
        Storage::SetDailyEventDayOfYear();
        Storage::SetCollectableCountWhenOpened(0);
        Storage::SetGiftCountThreshold(0);
        // OnEventStatusChanged has already loaded the other day's count, so the mirror needs its
        // own reset.
        TotalCollectableCount = 0;
    }
    Engine::Log::Info(kStartingLog);
    StartTimer();
}


void DailyEventController::OnEventStatusChanged(LiveEventState newState) {
    // Loaded before the switch, because StartEvent may set it back to 0.
    TotalCollectableCount = Storage::GetCollectableCount();
    switch (newState) {
        case LiveEventState::None: HandleStatusNone(); break;
        case LiveEventState::Playing: StartEvent(); break;
        case LiveEventState::Locked: HandleStatusLocked(); break;
        case LiveEventState::DontShow: HandleStatusDontShow(); break;
        default: break;
    }
}

void DailyEventController::HandleStatusNone() {
    Engine::Log::Info("HandleStatusNone");
    StartTimer();
}

// Unlike None and Playing, Locked and DontShow start no timer.
void DailyEventController::HandleStatusLocked() { Engine::Log::Info("HandleStatusLocked"); }

void DailyEventController::HandleStatusDontShow() { Engine::Log::Info("HandleStatusDontShow"); }

float DailyEventController::GetSliderValue(int totalCollectable) const {
    // Every threshold is at least 1, so this never divides by zero. 2 collectables of 5 give 0.4,
    // and 7 of 5 are clamped to 1.
    const float ratio = static_cast<float>(totalCollectable) / static_cast<float>(GetGiftCountThreshold());
    return std::clamp(ratio, 0.0f, 1.0f);
}

// Reports one gift at most, since the chain pays one step at a time: 7 collectables toward 5 still
// count as 1.
int DailyEventController::GetUnClaimedGiftCount() const { return GetSliderValue() >= 1.0f ? 1 : 0; }

bool DailyEventController::AddLevelCollectable() {
    // Cleared before the state check, so that a level outside Playing does not show the piece of
    // an earlier one.
    LevelEndPieces = 0;
    if (!Active()) return false;
    // Counts on from the stored value and not from the mirror, so an outdated mirror cannot
    // overwrite progress.
    TotalCollectableCount = Storage::GetCollectableCount() + 1;
    Storage::SetCollectableCount(TotalCollectableCount);
    LevelEndPieces = 1;
    SendFirebaseStartEvent();
    return true;
}

void DailyEventController::StoreLevelPieces(PuzzleType type) {
    if (type == PuzzleType::RegularPuzzle) AddLevelCollectable();
    else LevelEndPieces = 0;
}

void DailyEventController::AdvanceGiftChain() {
    // The threshold is taken from the old step before the new one is stored: with step 3 stored, 5
    // is written and the next gift needs 10. Collectables beyond the threshold are not carried
    // over.
    Storage::SetGiftCountThreshold(GetGiftCountThreshold());
    Storage::SetCollectableCount(0);
    Storage::SetCollectableCountWhenOpened(0);
    SetTotalCollectableCount();
}

}  // namespace DailyEvent

namespace DailyEvent {

void DailyEventController::HasSavedPlayedEvent() const {
    Engine::Log::Info(fmt::format("HasSavedPlayedEvent {0}", DailyEventLocalInfoController::HasSavedPlayedEvent()));
}

void DailyEventController::GetCollectableCount() const {
    Engine::Log::Info(fmt::format("GetCollectableCount {0}", DailyEventLocalInfoController::GetCollectableCount()));
}

// Takes a gift step, not a number of gifts: 3 makes the current gift need 5 collectables.
void DailyEventController::SetGiftCountThreshold(int count) { DailyEventLocalInfoController::SetGiftCountThreshold(count); }

void DailyEventController::SetSavedDayOfYearTest(int day) { DailyEventLocalInfoController::SetSavedDayOfYearTest(day); }

}  // namespace DailyEvent
