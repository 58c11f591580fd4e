/*
 * Follows the tournament from the server's status to the paid prize. A check reads the status into
 * TournamentInfo and raises StatusChanged; the controller's own handler then starts the countdown
 * or closes a played season. Finished levels post a score or join, and the end of a countdown
 * schedules another check. Coroutines that wait for the server hold a Ref to the controller and
 * test it before touching it again. Prize payment is tied to a grant id, and crown points not yet
 * on the server stay in PlayerPrefs until written.
 */
#include "game/competition/TournamentController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/competition/TournamentRPCManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/core/util/Helpers.h"
#include "game/online/connection/NakamaManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tournament {
namespace {

// Held per world rather than per controller, so subscriptions and services do not depend on a
// controller instance existing.
struct Statics {
    Engine::Event<const std::string&> countdownUpdate;
    Engine::Event<TournamentStatus> statusChanged;
    Engine::Event<int> crownPointChanged;
    TournamentController::Neighbours services;
};

Statics& Shared() {
    static Engine::WorldLocal<Statics> statics;
    return statics.Get();
}

int CompletedLevels() { return GameDataController::CompletedLevels(); }

// Both limits are read from the remote config at each call, so a changed value counts from the
// next check on.
int StartLevel() { return Lexora::FirebaseRemoteConfigController::tournament_event_start_level().Value(); }
int ShowLevel() { return Lexora::FirebaseRemoteConfigController::tournament_event_show_level().Value(); }

// Without a localization manager the key itself becomes the text.
std::string Localized(const std::string& key) {
    auto localization = Manager::LocalizationManager::instance();
    return localization ? localization->GetLocalizedValue(key) : key;
}

// Returns a reference, so the fallback has to be static to outlive the call.
const Engine::CultureInfo& Culture() {
    static const Engine::CultureInfo fallback("en-US");
    auto localization = Manager::LocalizationManager::instance();
    return localization ? localization->GetCultureInfo() : fallback;
}

// The states in which a finished level earns a score: New joins the tournament with it, Playing
// posts it.
bool Counts(TournamentStatus status) { return status == TournamentStatus::Playing || status == TournamentStatus::New; }

}  // namespace

Engine::Event<const std::string&>& TournamentController::CountdownUpdate() { return Shared().countdownUpdate; }
Engine::Event<TournamentStatus>& TournamentController::StatusChanged() { return Shared().statusChanged; }
TournamentController::Neighbours& TournamentController::Services() { return Shared().services; }

TournamentController::TournamentController() : ScrollCrownPoints(CrownSpriteHolder::DefaultCrownPoints()) {}

void TournamentController::Awake() { RegisterInstance(); }

void TournamentController::Start() { StartCoroutine(SeasonNextFrame()); }

// The level events come through optional services that are looked at only here, so they must be
// set before the controller is enabled; otherwise it does not hear about levels until it is
// enabled again.
void TournamentController::OnEnable() {
    statusToken_ = StatusChanged().Subscribe([this](TournamentStatus status) { OnStatusChanged(status); });
    profileToken_ = TarvoStudio::Auth::NakamaManager::ProfileDataChanged().Subscribe([this] { OnProfileDataChanged(); });
    const Neighbours& n = Services();
    if (n.subscribeLevelStarted) {
        levelStartedToken_ = n.subscribeLevelStarted([this](int levelNo, PuzzleType type) { OnLevelStarted(levelNo, type); });
    }
    if (n.subscribeLevelCompleted) {
        levelCompletedToken_ =
            n.subscribeLevelCompleted([this](int levelNo, PuzzleType type) { OnLevelCompleted(levelNo, type); });
    }
}

void TournamentController::OnDisable() {
    statusToken_.Reset();
    profileToken_.Reset();
    levelStartedToken_.Reset();
    levelCompletedToken_.Reset();
}

// The countdown subtracts its own steps instead of reading the clock, so it would be wrong after a
// pause. It is stopped, and on return StartTimer works out the remaining time anew for the two
// states that have a countdown.
void TournamentController::OnApplicationPause(bool paused) {
    if (paused) {
        StopCoroutine(timer_);
        return;
    }
    TournamentStatus status = TournamentInfo.TournamentStatus;
    if (status == TournamentStatus::None || status == TournamentStatus::Playing) StartTimer();
}

Engine::Routine TournamentController::SeasonNextFrame() {
    co_await Engine::NextFrame{};
    SetTournamentIndex();
}

Engine::DateTime TournamentController::Now() const { return NtpDateTime::GameUtcNow().ToLocalTime(); }

// EndActive is in Unix seconds, so it is added to the UTC epoch and compared with the game's UTC
// clock; the result turns negative once the end has passed.
Engine::TimeSpan TournamentController::UntilEndActive() const {
    return Engine::DateTime(Engine::DateTime::UnixEpochTicks, Engine::DateTimeKind::Utc)
               .AddSeconds(TournamentInfo.Details.Tournament.EndActive) -
           NtpDateTime::GameUtcNow();
}

Engine::TimeSpan TournamentController::UntilNextTournament() const { return NextTournamentUtc - NtpDateTime::GameUtcNow(); }

Engine::DateTime TournamentController::EndActiveLocal() const {
    return NtpDateTime::UnixTimeStampToDateTime(TournamentInfo.Details.Tournament.EndActive);
}

// Finds the window holding the date, with the start included and the end excluded. A window ending
// in month 12 ends at 1 January of the next year; one ending in month 3 ends at 1 April. Windows
// are built within one calendar year, so one that wraps around the new year would not match.
int TournamentController::SeasonIndexOf(Engine::DateTime localNow) const {
    const int windows[4][2] = {{startMonthWinter, endMonthWinter},
                               {startMonthSpring, endMonthSpring},
                               {startMonthSummer, endMonthSummer},
                               {startMonthFall, endMonthFall}};
    int year = localNow.Year();
    for (int i = 0; i < 4; ++i) {
        Engine::DateTime start(year, windows[i][0], 1, 0, 0, 0, 0, localNow.Kind());
        // The window runs to the end of its last month: the next month's first instant.
        Engine::DateTime end = windows[i][1] == 12 ? Engine::DateTime(year + 1, 1, 1, 0, 0, 0, 0, localNow.Kind())
                                                   : Engine::DateTime(year, windows[i][1] + 1, 1, 0, 0, 0, 0, localNow.Kind());
        if (localNow >= start && localNow < end) return i;
    }
    // Spring, the same season CrownSpriteHolder uses as its default.
    return 1;
}

// Index and enum are set together because the screen is chosen by seasonIndex, while the title and
// date range use Season.
void TournamentController::SetTournamentIndex() {
    seasonIndex = SeasonIndexOf(Now());
    Season = static_cast<TournamentSeason>(seasonIndex);
}

bool TournamentController::IsEventLockedByLevel() { return CompletedLevels() < StartLevel(); }

bool TournamentController::IsTournamentActiveInLevel() const { return Counts(TournamentInfo.TournamentStatus); }

// IsTournamentActiveInLevel looks at the server status alone; this one also requires the start
// level.
bool TournamentController::IsTournamentActive() const { return !IsEventLockedByLevel() && IsTournamentActiveInLevel(); }

void TournamentController::CheckAndSetTournamentEvent() { Engine::Tasks::Forget(CheckAndSetTournamentEventAsync()); }

Engine::Task<void> TournamentController::CheckAndSetTournamentEventAsync() {
    return CheckBody(Engine::Ref<TournamentController>(this));
}

// Refreshes the whole tournament state. Below the show level it only sets DontShow, without asking
// the server and without raising StatusChanged.
Engine::Task<void> TournamentController::CheckBody(Engine::Ref<TournamentController> self) {
    if (CompletedLevels() < ShowLevel()) {
        self->TournamentInfo.TournamentStatus = TournamentStatus::DontShow;
        co_return;
    }
    self->SetCrownPoint();
    self->SetCrownPoints();
    Engine::Task<std::optional<::Tournament::TournamentInfo>> call = TournamentRPCManager::GetTournamentStatus();
    std::optional<::Tournament::TournamentInfo> info = co_await call;
    // Without an answer the earlier state stays as it was and no event is raised. The Ref is
    // tested because the controller may have been destroyed during the wait.
    if (!info || !self) co_return;
    self->TournamentInfo = *info;
    // The server gives a duration, which is turned into a fixed moment so later countdowns can be
    // measured from the clock. A value below 1 leaves the earlier moment in place.
    if (info->Details.RemainingTimeForNextTournament >= 1) {
        self->NextTournamentUtc = NtpDateTime::GameUtcNow().AddSeconds(info->Details.RemainingTimeForNextTournament);
        self->NextTournamentDate = self->NextTournamentUtc.ToLocalTime();
    }
    // Must come before the event, since OnStatusChanged reads the field and subscribers receive
    // its value.
    if (self->TournamentInfo.TournamentStatus == TournamentStatus::New && IsEventLockedByLevel())
        self->TournamentInfo.TournamentStatus = TournamentStatus::Locked;
    StatusChanged().Invoke(self->TournamentInfo.TournamentStatus);
}

// Works from TournamentInfo and ignores the argument, so the field has to be updated before
// StatusChanged is raised.
void TournamentController::OnStatusChanged(TournamentStatus) {
    // Leaving Played re-arms CloseFinishedSeason for the next finished tournament.
    if (TournamentInfo.TournamentStatus != TournamentStatus::Played) seasonClosed_ = false;
    switch (TournamentInfo.TournamentStatus) {
        case TournamentStatus::None:
        case TournamentStatus::Playing:
            StartTimer();
            break;
        case TournamentStatus::Locked:
            Engine::Log::Info(fmt::format(kLockedLog, ToString(TournamentInfo.TournamentStatus)));
            break;
        case TournamentStatus::Played:
            CloseFinishedSeason();
            break;
        default:
            break;
    }
}

// Takes the number of words already found, extra words included, as the level opens. Daily puzzles
// and inactive tournaments leave the previous count untouched.
void TournamentController::OnLevelStarted(int, PuzzleType puzzleType) {
    if (puzzleType == PuzzleType::DailyPuzzle || !IsTournamentActiveInLevel()) return;
    const Neighbours& n = Services();
    collectableCountForInLevel = (n.foundWordCount ? n.foundWordCount() : 0) + (n.extraWordCount ? n.extraWordCount() : 0);
}

void TournamentController::OnLevelCompleted(int levelNo, PuzzleType puzzleType) {
    if (puzzleType == PuzzleType::DailyPuzzle) return;
    TournamentStatus status = TournamentInfo.TournamentStatus;
    Engine::Log::Info(fmt::format(kLevelCompletedLog, levelNo, ToString(status), StartLevel(), ShowLevel()));
    // Finishing the start or show level may open the event, so the server is asked again. The
    // method returns here, so this level itself posts no score.
    if ((status == TournamentStatus::Locked || status == TournamentStatus::DontShow) &&
        (levelNo == StartLevel() || levelNo == ShowLevel())) {
        CheckAndSetTournamentEvent();
        return;
    }
    if (!Counts(status)) return;
    const Neighbours& n = Services();
    // One point for each puzzle word and each extra word: 12 puzzle words and 3 extra ones score
    // 15. A service that is not set counts as 0.
    int score = (n.puzzleWordCount ? n.puzzleWordCount() : 0) + (n.extraWordCount ? n.extraWordCount() : 0);
    Engine::Tasks::Forget(HandleTournamentStuff(score));
}

Engine::Task<void> TournamentController::HandleTournamentStuff(int score) {
    return ScoreBody(Engine::Ref<TournamentController>(this), score);
}

Engine::Task<void> TournamentController::ScoreBody(Engine::Ref<TournamentController> self, int score) {
    // Saved before the request, because the answer replaces Rank. If the request fails, both ranks
    // are equal and the level end shows no movement.
    self->TournamentInfo.Details.PreviousRank = self->TournamentInfo.Details.Rank;
    if (self->TournamentInfo.TournamentStatus == TournamentStatus::Playing) {
        Engine::Task<std::optional<int>> post = TournamentRPCManager::PostTournamentScore(score, self->CrownPoint);
        std::optional<int> rank = co_await post;
        if (!self) co_return;
        if (rank) self->TournamentInfo.Details.Rank = *rank;
    } else if (self->TournamentInfo.TournamentStatus == TournamentStatus::New) {
        Engine::Task<std::optional<::Tournament::TournamentInfo>> join = TournamentRPCManager::JoinTournament(score, self->CrownPoint);
        std::optional<::Tournament::TournamentInfo> info = co_await join;
        if (!self) co_return;
        if (info) {
            // The player's rank before this level stays readable for the level end.
            int previous = self->TournamentInfo.Details.PreviousRank;
            // Joining replaces the whole record, status included, which is why the previous rank
            // is carried across by hand.
            self->TournamentInfo = *info;
            self->TournamentInfo.Details.PreviousRank = previous;
        }
    }
    // This path does not raise StatusChanged, so the countdown of a tournament just joined has to
    // be started here.
    if (self->TournamentInfo.TournamentStatus == TournamentStatus::Playing) self->StartTimer();
}

// Stops the running countdown first; two at once would both send updates and both call TimesUp.
void TournamentController::StartTimer() {
    StopCoroutine(timer_);
    timer_ = StartCoroutine(TimerRoutine());
}

// Exactly one hour already uses the short step: with 61 minutes left the first step is 60 seconds,
// and from 60 minutes on it counts in single seconds.
double TournamentController::StepSeconds(Engine::TimeSpan remaining) { return remaining.TotalHours() > 1.0 ? 60.0 : 1.0; }

// While waiting for the next tournament, more than 24 hours gives its date and anything shorter
// gives the time left. States other than Playing and None have no countdown and give an empty
// text.
std::string TournamentController::CountdownText(TournamentStatus status, Engine::TimeSpan remaining) const {
    if (status == TournamentStatus::Playing) return Util::Helpers::ToReadableString(remaining);
    if (status != TournamentStatus::None) return {};
    if (remaining.TotalHours() > 24.0) return std::string(kLongFormat) + NextTournamentDate.ToString(kLongDateFormat, Culture());
    return Util::Helpers::ToReadableString(remaining);
}

// Reads the clock once at the start and then subtracts the length of each wait. Anything that
// changes the end time must therefore go through StartTimer to take effect.
Engine::Routine TournamentController::TimerRoutine() {
    TournamentStatus status = TournamentInfo.TournamentStatus;
    Engine::TimeSpan remaining;
    if (status == TournamentStatus::Playing) remaining = UntilEndActive();
    else if (status == TournamentStatus::None) remaining = UntilNextTournament();
    for (;;) {
        if (remaining.TotalSeconds() <= 0) {
            TimesUp();
            co_return;
        }
        // Read again on each pass, because the status can change during the wait.
        status = TournamentInfo.TournamentStatus;
        std::string text = CountdownText(status, remaining);
        // With 24 hours or more until the next tournament no update is sent, though the loop keeps
        // counting down to the point where updates begin.
        if (status == TournamentStatus::Playing || (status == TournamentStatus::None && remaining.TotalHours() < 24.0))
            CountdownUpdate().Invoke(text);
        double step = StepSeconds(remaining);
        remaining = remaining - Engine::TimeSpan::FromSeconds(step);
        co_await Engine::WaitForSecondsRealtime{static_cast<float>(step)};
    }
}

// Moves to an in-between state as the countdown runs out: Playing becomes Tallying and None
// becomes DontShow. Neither of these starts a timer, so the later recheck is what brings in the
// server's next status.
void TournamentController::TimesUp() {
    TournamentStatus status = TournamentInfo.TournamentStatus;
    if (status == TournamentStatus::Playing) {
        if (auto& show = Services().showInfoNotification) show(Localized(kEndedNotificationKey));
        TournamentInfo.TournamentStatus = TournamentStatus::Tallying;
    } else if (status == TournamentStatus::None) {
        TournamentInfo.TournamentStatus = TournamentStatus::DontShow;
    } else {
        return;
    }
    StatusChanged().Invoke(TournamentInfo.TournamentStatus);
    StartCoroutine(RecheckLater());
}

Engine::Routine TournamentController::RecheckLater() {
    co_await Engine::WaitForSeconds{static_cast<float>(kRecheckSeconds)};
    CheckAndSetTournamentEvent();
}

// Computes from the clock at the moment of the call and does not depend on the running countdown.
// New also shows the time until the active period ends. An exception is logged and gives an empty
// text.
std::string TournamentController::GetRemainingTime() const {
    try {
        TournamentStatus status = TournamentInfo.TournamentStatus;
        if (Counts(status)) return Util::Helpers::ToReadableString(UntilEndActive());
        if (status == TournamentStatus::None) return CountdownText(status, UntilNextTournament());
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(kRemainingTimeError, e.what()));
    }
    return {};
}

// Returns the text and changes nothing. Unlike GetRemainingTime it does not look at the status.
std::string TournamentController::SetRemainingTime() const { return Util::Helpers::ToReadableString(UntilEndActive()); }

Manager::MenuType TournamentController::GetActiveTournamentScreen() const {
    switch (seasonIndex) {
        case 0: return Manager::MenuType::TournamentScreenWinter;
        case 1: return Manager::MenuType::TournamentScreenSpring;
        case 2: return Manager::MenuType::TournamentScreenSummer;
        default: return Manager::MenuType::TournamentScreenFall;
    }
}

std::string TournamentController::GetTournamentTitle() const {
    static const char* keys[] = {"winter_season", "spring_season", "summer_season", "fall_season"};
    return Localized(keys[static_cast<int>(Season)]);
}

// Days and months are written out here and not taken from the month limits in SeasonIndexOf, so a
// change to the season windows must be made in both places.
std::string TournamentController::GetTournamentDateRange() const {
    const Engine::CultureInfo& culture = Culture();
    switch (Season) {
        case TournamentSeason::Winter: return "01 " + culture.AbbreviatedMonthName(1) + " - 31 " + culture.AbbreviatedMonthName(3);
        case TournamentSeason::Spring: return "01 " + culture.AbbreviatedMonthName(4) + " - 30 " + culture.AbbreviatedMonthName(6);
        case TournamentSeason::Summer: return "01 " + culture.AbbreviatedMonthName(7) + " - 30 " + culture.AbbreviatedMonthName(9);
        case TournamentSeason::Fall: return "01 " + culture.AbbreviatedMonthName(10) + " - 31 " + culture.AbbreviatedMonthName(12);
    }
    return {};
}

// The total stays between 0 and the last milestone: with the default list 690 plus 20 gives 700.
// An empty list holds it at 0. CrownPointChanged is left to the caller.
void TournamentController::AddCrownPoint(int crownPoint) {
    int top = ScrollCrownPoints.empty() ? 0 : ScrollCrownPoints.back();
    CrownPoint = std::clamp(CrownPoint + crownPoint, 0, top);
}

Engine::Event<int>& TournamentController::CrownPointChanged() { return Shared().crownPointChanged; }

// A call made while a collect is still running receives that same task, so two callers cannot
// start two payments side by side. Once it has completed, a new call starts over.
Engine::Task<Prize> TournamentController::CollectPlayedTournamentResult() {
    if (collecting_ && !collecting_->IsCompleted()) return *collecting_;
    Engine::Task<Prize> collect = CollectBody(Engine::Ref<TournamentController>(this));
    collecting_ = collect;
    return collect;
}

void TournamentController::CloseFinishedSeason() {
    if (seasonClosed_) return;
    // Set before collecting, because CollectBody ends with a status check that raises
    // StatusChanged again. If the server still says Played, this flag keeps that from starting
    // another round.
    seasonClosed_ = true;
    const auto& screen = Services().resultScreenCollects;
    // The player's collect is awaited only while the prize is unpaid. If it is already granted,
    // the remaining steps, marking the result seen and syncing crown points, run without the
    // screen.
    if (screen && screen() && !PlayedPrizeGranted()) {
        Engine::Log::Info("The played tournament's result waits for the player's collect.");
        return;
    }
    Engine::Log::Info("The played tournament's result is collected.");
    Engine::Tasks::Forget(CollectPlayedTournamentResult());
}

// Builds the id that makes a prize payable once, so the same tournament must give the same text
// each time; a changed format would make paid prizes look unpaid. The first positive time among
// the four decides the quarter: August gives (8 - 1) / 3 + 1 = 3, so the season ends in "-Q3".
std::string TournamentController::PrizeGrantId(const Details& details) {
    const ::Tournament::Tournament& t = details.Tournament;
    const int when = t.StartTime > 0 ? t.StartTime : t.StartActive > 0 ? t.StartActive : t.EndTime > 0 ? t.EndTime : t.EndActive;
    std::string season = "unknown";
    if (when > 0) {
        const Engine::DateTime at = Engine::DateTime::FromUnixSeconds(when);
        season = fmt::format("{}-Q{}", at.Year(), (at.Month() - 1) / 3 + 1);
    }
    const std::string& tournament = t.Id.empty() ? details.PlayedTournamentResultStorageKey : t.Id;
    return Lexora::Grants::Id(kPrizeGrant, tournament, season);
}

// Pays the prize, marks the result seen, syncs crown points and then asks for the new status. The
// order matters: if a later step fails, the grant already exists and another run repeats only the
// rest. Such a run returns an empty prize, since nothing was paid in it.
Engine::Task<Prize> TournamentController::CollectBody(Engine::Ref<TournamentController> self) {
    Prize paid;
    if (self->TournamentInfo.TournamentStatus != TournamentStatus::Played) co_return paid;
    // Key and grant id are copied before the first wait, because a status check may replace
    // TournamentInfo in the meantime.
    const std::string key = self->TournamentInfo.Details.PlayedTournamentResultStorageKey;
    const std::string grantId = PrizeGrantId(self->TournamentInfo.Details);
    const std::string legacyMark = std::string(kCollectedMarkPrefix) + key;
    if (!Lexora::Grants::IsGranted(grantId) && Engine::PlayerPrefs::HasKey(legacyMark)) {
        // Paid by an older build: this result is the one its mark was for.
        Lexora::Grants::Give(Lexora::Grant(grantId).Delete(legacyMark));
    }
    if (!Lexora::Grants::IsGranted(grantId)) {
        Engine::Task<TournamentRPCManager::PlayedResultRead> read = TournamentRPCManager::ReadPlayedTournamentResult(key);
        TournamentRPCManager::PlayedResultRead result = co_await read;
        // Without an answer the collect ends before anything is granted or marked seen, so it can
        // be tried again later.
        if (!self || !result.answered) co_return paid;
        auto nakama = TarvoStudio::Auth::NakamaManager::instance();
        std::string me = nakama && nakama->Session() ? nakama->Session()->UserId() : std::string();
        std::optional<int> rank;
        bool readable = result.standings.has_value();
        if (readable) {
            try {
                for (const CustomTournamentRecord& row : ParsePlayedTournamentResult(*result.standings)) {
                    if (row.OwnerId == me) rank = row.Rank;
                }
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("CollectPlayedTournamentResult--> ") + e.what());
                readable = false;
            }
        }
        // Missing or unreadable standings do not stop the collect: the rank stays empty and
        // GrantPlayedPrize records the grant with an empty prize.
        if (!readable) Engine::Log::WarningF(kNoStandingsLog, grantId);
        paid = self->GrantPlayedPrize(rank);
    }
    // Success ends the loop early. Running out of attempts does not end the collect; the steps
    // below still run.
    for (int attempt = 0; attempt < kCollectAttempts; ++attempt) {
        Engine::Task<bool> seen = TournamentRPCManager::SetTournamentResultSeen();
        if (co_await seen) break;
    }
    if (!self) co_return paid;
    if (Engine::PlayerPrefs::HasKey(kUnsyncedCrownPointKey)) {
        for (int attempt = 0; attempt < kCollectAttempts; ++attempt) {
            Engine::Task<bool> sync = SyncCrownPoint(self);
            if (co_await sync) break;
            // The next attempt reads CrownPoint through self, so the Ref is tested after each
            // wait.
            if (!self) co_return paid;
        }
    }
    if (!self) co_return paid;
    Engine::Task<void> check = self->CheckAndSetTournamentEventAsync();
    co_await check;
    co_return paid;
}

// Reaching the top milestone adds coins for all of the prize's crown points, not just those above
// the top. With top 700, 690 plus 20 pays for 20 points, while 600 plus 20 stays below and pays
// only the prize's coins. A negative coin amount counts as 0.
int TournamentController::CoinsPaid(const Prize& prize, int crownPointBefore, int topMilestone) {
    const int after = std::clamp(crownPointBefore + prize.CrownPoint, 0, topMilestone);
    int coins = std::max(prize.Coin, 0);
    if (prize.CrownPoint > 0 && after >= topMilestone) coins += kCoinPerCrownPoint * prize.CrownPoint;
    return coins;
}

bool TournamentController::PlayedPrizeGranted() const { return Lexora::Grants::IsGranted(PrizeGrantId(TournamentInfo.Details)); }

// Looks the prize up before testing the grant, so a prize already paid is still returned for
// display without being paid again. No rank, or no prize controller, means an empty prize.
Prize TournamentController::GrantPlayedPrize(std::optional<int> rank) {
    Prize prize;
    const std::string grantId = PrizeGrantId(TournamentInfo.Details);
    if (rank) {
        auto prizes = TournamentPrizeController::instance();
        if (prizes) prize = prizes->GetPrizeByRank(*rank);
    }
    if (Lexora::Grants::IsGranted(grantId)) return prize;
    const int top = ScrollCrownPoints.empty() ? 0 : ScrollCrownPoints.back();
    // The coins, the crown points still to reach the server and the mark: one step.
    const int crownPoints = prize.CrownPoint;
    Lexora::Grant grant(grantId);
    // Needs the total from before the prize, so it is worked out before Give runs the step that
    // raises CrownPoint.
    grant.Coins(CoinsPaid(prize, CrownPoint, top));
    Engine::Ref<TournamentController> self(this);
    grant.Also([self, crownPoints] {
        if (!self) return;
        self->AddCrownPoint(crownPoints);
        // Stores the new total and not the difference, so sending it more than once does not add
        // points twice.
        if (crownPoints > 0) Engine::PlayerPrefs::SetInt(kUnsyncedCrownPointKey, self->CrownPoint);
    });
    const int before = CrownPoint;
    Lexora::Grants::Give(grant);
    // The crown shows the granted points at once, not when the account is next read.
    if (CrownPoint != before) CrownPointChanged().Invoke(CrownPoint);
    return prize;
}

// The stored total is removed only after a successful write; on failure it stays for the next
// attempt. After the wait self is not used, so the controller may be gone by then.
Engine::Task<bool> TournamentController::SyncCrownPoint(Engine::Ref<TournamentController> self) {
    Engine::Task<bool> sync = TournamentRPCManager::UpdateUserMetadata(self->CrownPoint);
    bool written = co_await sync;
    if (written) {
        Engine::PlayerPrefs::DeleteKey(kUnsyncedCrownPointKey);
        Engine::PlayerPrefs::Save();
    }
    co_return written;
}

// Compares before and after, so listeners are told only about an actual change, whichever way
// ReadCrownPoint returned.
void TournamentController::SetCrownPoint() {
    const int before = CrownPoint;
    ReadCrownPoint();
    if (CrownPoint != before) CrownPointChanged().Invoke(CrownPoint);
}

void TournamentController::ReadCrownPoint() {
    auto nakama = TarvoStudio::Auth::NakamaManager::instance();
    // Without a loaded account the current total is kept instead of dropping to 0.
    if (!nakama || !nakama->UserInfo()) return;
    int top = ScrollCrownPoints.empty() ? 0 : ScrollCrownPoints.back();
    int onServer = nakama->UserInfo()->UserMetadata.crownPoint;
    // A prize's crown points that never reached the server are kept and written again.
    if (Engine::PlayerPrefs::HasKey(kUnsyncedCrownPointKey)) {
        int unsynced = Engine::PlayerPrefs::GetInt(kUnsyncedCrownPointKey);
        // The higher total wins. With 120 stored and 100 on the server, 120 is kept and sent
        // again; with 120 on both sides the stored value has done its work and is deleted below.
        if (unsynced > onServer) {
            CrownPoint = std::clamp(unsynced, 0, top);
            Engine::Tasks::Forget(SyncCrownPoint(Engine::Ref<TournamentController>(this)));
            return;
        }
        Engine::PlayerPrefs::DeleteKey(kUnsyncedCrownPointKey);
        Engine::PlayerPrefs::Save();
    }
    CrownPoint = std::clamp(onServer, 0, top);
}

void TournamentController::SetCrownPoints() {
    auto nakama = TarvoStudio::Auth::NakamaManager::instance();
    if (!nakama || !nakama->UserInfo()) return;
    const std::vector<int>& points = nakama->UserInfo()->UserMetadata.crownPoints;
    // A list of any other length is replaced by four zeros, so CrownPoints has exactly four
    // entries after this line.
    CrownPoints = points.size() == 4 ? points : std::vector<int>{0, 0, 0, 0};
}

void TournamentController::OnProfileDataChanged() {
    // Logged before the refresh, so the log shows the old total.
    Engine::Log::Info(fmt::format(kProfileDataChangedLog, CrownPoint));
    SetCrownPoint();
}

}  // namespace Tournament
