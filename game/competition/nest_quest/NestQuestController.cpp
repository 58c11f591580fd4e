/*
 * Runs the player's side of a race event: it finds the event's status from the tournament service,
 * joins a match, submits points for finished levels and follows the match through a web socket.
 * CheckBody decides the status and raises StatusSet, and HandleNestQuestStatus answers with rank
 * updates, the countdown or the join popup. Rank and score updates fill MatchRankStatus, from
 * which GrantMatchPrize pays. MatchFinished leads to the rank screen, whose closing resets the
 * match and checks again. Asynchronous work carries an Engine::Ref and tests it after suspensions,
 * because the controller may be gone by then.
 */
#include "game/competition/nest_quest/NestQuestController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/profile/ProfileRestControllerApi.h"
#include "game/api/tournament/TournamentRestControllerApi.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/competition/nest_quest/NestQuestRules.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/core/util/Helpers.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Remote = Lexora::FirebaseRemoteConfigController;
using Local = NestQuest::NestQuestLocalDataController;
using Backend::Client::Guid;
using Tarvo::BTournamentApi::Api::TournamentRestControllerApi;

struct Statics {
    Engine::Event<NestQuestStatus> statusSet;
    Engine::Event<int> matchRankStatusChanged;
    Engine::Event<MatchFinishedReason> matchFinished;
    Engine::Event<const std::string&> timeCounting;
    Engine::Event<NestQuestStatus> onStatusChanged;
    Engine::Event<> rankScreenClosed;
    NestQuestController::Neighbours services;
};

// The holder is built on first use, so the event accessors below work whatever order other source
// files initialise their statics in.
Statics& Shared() {
    static Engine::WorldLocal<Statics> statics;
    return statics.Get();
}

int CompletedLevels() { return GameDataController::CompletedLevels(); }

int StartLevel() { return Remote::nest_quest_event_start_level().Value(); }
int ShowLevel() { return Remote::nest_quest_event_show_level().Value(); }

// Relies on the constant parsing as a GUID, so keep it well formed when changing it.
Guid TournamentId() { return *Guid::Parse(Local::NEST_QUEST_EVENT_TOURNAMENT_ID); }

// A stored id as a GUID; an empty or malformed one fails the step that needs it.
Guid StoredGuid(const std::string& text, const char* what) {
    // The exception is meant for the try blocks of SubmitBody and RanksBody, where a missing id
    // then ends like a failed call.
    std::optional<Guid> parsed = Guid::Parse(text);
    if (!parsed) throw std::runtime_error(std::string("no valid stored ") + what + " id");
    return *parsed;
}

// Without a UI manager the returned menu is a mere filler, so callers have to look at known before
// they trust a MainMenu answer.
Manager::MenuType ActiveMenu(bool& known) {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    known = ui != nullptr;
    return ui ? ui->ActiveMenu() : Manager::MenuType::MainMenu;
}

LevelEndScreenController* LevelEndQueue() { return LevelEndScreenController::instance().Get(); }

// The queue is looked up again when the action runs rather than captured, since a screen may close
// after the queue it came from is gone.
Engine::Action LevelEndPopupClosed() {
    return Engine::Action::Named(LevelEndQueue(), "OnPopupClosed", [] {
        if (LevelEndScreenController* queue = LevelEndQueue()) queue->OnPopupClosed();
    });
}

// Opens a screen through its hook; without one (or when the hook fails) nothing opens.
Engine::Task<bool> OpenThrough(const NestQuestController::ScreenOpener& opener, Engine::Action onClose) {
    // A missing hook gives a finished task with false, so callers can queue or forget the result
    // without testing the hook first.
    if (!opener) return Engine::Tasks::FromResult(false);
    return opener(std::move(onClose));
}

// Empty text stands for no name, the same value ProfilesBody takes as a name still to be fetched.
std::string OwnDisplayName() {
    auto profile = Tarvo::Api::Core::TarvoApi::TarvoUserProfile();
    return profile && profile->DisplayName ? *profile->DisplayName : std::string();
}

// Whole socket payloads go to the log in developer builds only; elsewhere their size.

// With no stored match, no message is about the player's match.
bool IsStoredMatch(const std::string& matchId) {
    std::string stored = Local::GetMatchId();
    return !stored.empty() && stored == matchId;
}

template <typename R>
R ReadContent(const Backend::Model::JsonValue& content) {
    R record;
    Backend::Model::ReadRecord(content, record, Backend::Model::SerializerSettings::Defaults());
    return record;
}

}  // namespace

Engine::Event<NestQuestStatus>& NestQuestController::StatusSet() { return Shared().statusSet; }
Engine::Event<int>& NestQuestController::MatchRankStatusChanged() { return Shared().matchRankStatusChanged; }
Engine::Event<MatchFinishedReason>& NestQuestController::MatchFinished() { return Shared().matchFinished; }
Engine::Event<const std::string&>& NestQuestController::TimeCounting() { return Shared().timeCounting; }
Engine::Event<NestQuestStatus>& NestQuestController::OnStatusChanged() { return Shared().onStatusChanged; }
Engine::Event<>& NestQuestController::NestQuestRankScreenClosed() { return Shared().rankScreenClosed; }
NestQuestController::Neighbours& NestQuestController::Services() { return Shared().services; }

void NestQuestController::Awake() { RegisterInstance(); }

void NestQuestController::OnEnable() {
    // Moving the count on first makes sign-in handlers of earlier enablings stale before a new one
    // is registered.
    ++enabling_;
    signInSubscribed_ = false;
    SubscribeToSignIn();
    tokens_.push_back(NestQuestRankScreenClosed().Subscribe([this] { Engine::Tasks::Forget(OnNestQuestRankScreenClosed()); }));
    // The hook is read once here, so it has to be in place before the component is enabled; one
    // set later takes effect at the next enabling.
    if (const auto& subscribe = Services().subscribeLevelCompleted) {
        tokens_.push_back(subscribe([this](int levelIndex, PuzzleType type) { OnLevelCompleted(levelIndex, type); }));
    }
    tokens_.push_back(MatchFinished().Subscribe([this](MatchFinishedReason reason) { OnMatchedFinished(reason); }));
    // The event's argument is ignored: the handler reads NestQuestInfo.Status, so whoever raises
    // StatusSet must store the status first.
    tokens_.push_back(StatusSet().Subscribe([this](NestQuestStatus) { HandleNestQuestStatus(); }));
    tokens_.push_back(Tarvo::Api::Core::TarvoApi::TarvoServerProfileDataChanged().Subscribe([this] { OnProfileDataChanged(); }));
}

void NestQuestController::OnDisable() {
    // The count moves here as well, so a sign-in that arrives while the component is disabled
    // starts no check.
    ++enabling_;
    tokens_.clear();
}

// The sign-in service exists once the back-end start has begun; until then the controller
// looks for it every frame. Its handlers cannot be removed, so one of an earlier enabling
// finds the count moved on and does nothing.
void NestQuestController::SubscribeToSignIn() {
    if (signInSubscribed_) return;
    auto auth = Tarvo::Api::Core::TarvoApi::Authentication();
    if (!auth) return;
    signInSubscribed_ = true;
    Engine::Ref<NestQuestController> self(this);
    // Copied into the handler for comparison. A handler registered at count 1 finds 3 after one
    // disabling and enabling, and does nothing.
    uint64_t enabling = enabling_;
    auth->SubscribeOnAuthenticated([self, enabling] {
        if (self && self->enabling_ == enabling) Engine::Tasks::Forget(self->CheckAndSetEventAsync());
    });
}

void NestQuestController::Update() {
    SubscribeToSignIn();
    // Socket handlers run inside this call, on the frame's own thread. WatchConnection then judges
    // the state the drain has left.
    if (websocket) websocket->DispatchMessageQueue();
    WatchConnection();
}

// The countdown subtracts its own steps and does not read the clock again, so it would be wrong
// after a pause. Resuming starts a new one from the real time left, for the two statuses that show
// it.
void NestQuestController::OnApplicationPause(bool paused) {
    if (paused) {
        StopTimer();
        return;
    }
    if (NestQuestInfo.Status == NestQuestStatus::Playing || NestQuestInfo.Status == NestQuestStatus::New) StartTimer();
}

void NestQuestController::OnApplicationQuit() {
    // Set before the close, or WatchConnection could take the closed socket for a dropped
    // connection and open a new one.
    quitting_ = true;
    if (websocket) websocket->Close();
}

// ---- The status ---------------------------------------------------------------------------

void NestQuestController::CheckAndSetEvent() {
    // The check catches its own failures.
    Engine::Tasks::Forget(CheckAndSetEventAsync());
}

Engine::Task<void> NestQuestController::CheckAndSetEventAsync() { return CheckBody(Engine::Ref<NestQuestController>(this)); }

// The serial lets the newest check win. If check 5 starts while check 4 still waits for the
// service, check 4 finds the serial moved on and ends without announcing anything.
Engine::Task<void> NestQuestController::CheckBody(Engine::Ref<NestQuestController> self) {
    Engine::Log::Info("CheckAndSetEventAsync");
    uint64_t serial = ++self->checkSerial_;
    bool current = true;
    try {
        Engine::Task<bool> decide = SetStatus(self, serial);
        current = co_await decide;
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("SetStatus() {}", e.what());
        // A failure of an outdated check must not overwrite the newer check's status with None.
        current = self && self->checkSerial_ == serial;
        if (current) self->NestQuestInfo.Status = NestQuestStatus::None;
    }
    if (!self || !current) co_return;
    NestQuestStatus status = self->NestQuestInfo.Status;
    // Handlers run inside this call and may destroy the controller, hence the second test of the
    // reference.
    StatusSet().Invoke(status);
    if (!self) co_return;
    // None and Played need no live messages. For the others each check opens a fresh socket and
    // closes the one before; a failure to open is logged and leaves the announced status as it is.
    if (status == NestQuestStatus::Locked || status == NestQuestStatus::Playing || status == NestQuestStatus::WillPlay ||
        status == NestQuestStatus::New) {
        try {
            self->StartListenAsync();
        } catch (const std::exception& e) {
            Engine::Log::ErrorF("StartListenAsync() {}", e.what());
        }
    }
}

// A missing event counts as one that is not active, which gives WillPlay.
NestQuestStatus NestQuestController::NewOrWillPlay() const {
    const auto& event = NestQuestInfo.Details.Event;
    return event && event->Active ? NestQuestStatus::New : NestQuestStatus::WillPlay;
}

// Answers true once the status is written, and false when the controller is gone or a newer check
// has taken over; the caller then announces nothing.
Engine::Task<bool> NestQuestController::SetStatus(Engine::Ref<NestQuestController> self, uint64_t serial) {
    // Called after each co_await before the details are touched. The reference is tested first
    // because the serial is read through it.
    auto stale = [&self, serial] { return !self || self->checkSerial_ != serial; };
    // No service call is made for a player below the show level. With a show level of 10 and a
    // start level of 15, 9 completed levels give None here, while 12 go through the calls and end
    // as Locked.
    if (!Remote::NestQuestEnabled().Value() || CompletedLevels() < ShowLevel()) {
        self->NestQuestInfo.Status = NestQuestStatus::None;
        co_return true;
    }
    std::shared_ptr<TournamentRestControllerApi> api = TarvoApiClient::ApiUtil::TournamentApi();
    Guid tournament = TournamentId();
    Engine::Task<std::shared_ptr<RaceEventInfo>> eventCall = api->EventInfoAsync(tournament);
    std::shared_ptr<RaceEventInfo> event = co_await eventCall;
    if (stale()) co_return false;
    // The event is stored before the match is asked for, because NewOrWillPlay reads it from the
    // details.
    NestQuestDetails& details = self->NestQuestInfo.Details;
    details.Event = event;
    Engine::Task<std::shared_ptr<RaceMatch>> lastCall = api->LastMatchAsync(tournament);
    std::shared_ptr<RaceMatch> last = co_await lastCall;
    if (stale()) co_return false;
    NestQuestDetails& now = self->NestQuestInfo.Details;
    NestQuestStatus status = self->NestQuestInfo.Status;
    if (!last) {
        status = self->NewOrWillPlay();
    } else if (last->Status == RaceMatch::StatusEnum::FINISHED) {
        // A finished match whose id is still stored is one whose result the player has yet to
        // leave, so it is Played. Once the stored id is gone or differs, the same answer means the
        // player is free for a new match.
        if (last->Id.ToString() == Local::GetMatchId()) {
            status = NestQuestStatus::Played;
            now.Match = last;
        } else {
            // These ids belong to no match the player is in. With them gone, IsStoredMatch refuses
            // late socket messages.
            Local::DeleteMatchId();
            Local::DeletePlayerId();
            status = self->NewOrWillPlay();
        }
    } else if (last->Status == RaceMatch::StatusEnum::STARTED) {
        status = NestQuestStatus::Playing;
        // The service's answer becomes the stored match, which brings a missing or outdated local
        // id in line.
        Local::SetMatchId(last->Id.ToString());
        now.Match = last;
        Engine::Task<std::shared_ptr<RacePlayer>> playerCall = api->ActivePlayerAsync(tournament);
        std::shared_ptr<RacePlayer> player = co_await playerCall;
        if (stale()) co_return false;
        if (!player) {
            Engine::Log::Info(kPlayerNullLog);
            status = self->NewOrWillPlay();
        } else {
            self->NestQuestInfo.Details.Player = player;
            std::string stored = Local::GetPlayerId();
            if (stored.empty() || stored != player->Id.ToString()) Local::SetPlayerId(player->Id.ToString());
            // Points earned but not counted by the service yet go out now.
            Engine::Tasks::Forget(OwedBody(self));
        }
    }
    // A pending match keeps the status the check found.
    if (IsEventLockedByLevel()) status = NestQuestStatus::Locked;
    // Written after the last suspension, so code that runs while the calls are pending still sees
    // the earlier status.
    self->NestQuestInfo.Status = status;
    co_return true;
}

// Reacts to the stored status, not to a change of it: the same status announced twice runs its
// reaction twice.
void NestQuestController::HandleNestQuestStatus() {
    NestQuestStatus status = NestQuestInfo.Status;
    switch (status) {
        case NestQuestStatus::None:
            Engine::Log::InfoF("HandleStatusNone Status{}", ToString(status));
            break;
        case NestQuestStatus::Locked:
            Engine::Log::InfoF("HandleStatusLocked Status{}", ToString(status));
            break;
        case NestQuestStatus::Played:
            // The ranks fetched here give the rank screen its result, and RanksBody also passes
            // them to GrantMatchPrize, which pays a prize still outstanding.
            Engine::Tasks::Forget(UpdateRanksAsync());
            break;
        case NestQuestStatus::Playing:
            Engine::Tasks::Forget(PlayingBody(Engine::Ref<NestQuestController>(this)));
            break;
        case NestQuestStatus::WillPlay:
            break;
        case NestQuestStatus::New:
            StartTimer();
            // The lock is tested again because RecoveryBody can announce New without looking at
            // the completed levels.
            if (!IsEventLockedByLevel()) Engine::Tasks::Forget(HandleOpenPopupNew());
            break;
    }
}

// The ranks come first because they can show that the player has reached the final score while the
// service still lists the match as started. Such a match is cleared and the event asked for anew;
// otherwise the countdown starts, also when the rank call failed and the earlier score stands.
Engine::Task<void> NestQuestController::PlayingBody(Engine::Ref<NestQuestController> self) {
    Engine::Task<void> ranks = self->UpdateRanksAsync();
    co_await ranks;
    if (!self) co_return;
    if (self->NestQuestInfo.Details.MatchRankStatus.Score == GameConstants::NestQuestMatchScoreThreshold) {
        Engine::Log::Info(kRareScore5Log);
        self->ResetAllMatchInfos();
        Engine::Task<void> recovery = self->CheckAndSetEventWhenScoreIs5Async();
        co_await recovery;
    } else {
        self->StartTimer();
    }
}

Engine::Task<void> NestQuestController::CheckAndSetEventWhenScoreIs5Async() {
    return RecoveryBody(Engine::Ref<NestQuestController>(this));
}

// Asks for the event alone. A full check would find the same started match, set Playing and lead
// straight back to PlayingBody.
Engine::Task<void> NestQuestController::RecoveryBody(Engine::Ref<NestQuestController> self) {
    try {
        Engine::Task<std::shared_ptr<RaceEventInfo>> call = TarvoApiClient::ApiUtil::TournamentApi()->EventInfoAsync(TournamentId());
        std::shared_ptr<RaceEventInfo> event = co_await call;
        if (!self) co_return;
        self->NestQuestInfo.Details.Event = event;
        self->NestQuestInfo.Status = self->NewOrWillPlay();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("SetStatus() {}", e.what());
        if (!self) co_return;
        self->NestQuestInfo.Status = NestQuestStatus::None;
    }
    // This re-enters HandleNestQuestStatus, but the status is None, New or WillPlay here, so it
    // cannot loop through the Playing branch.
    StatusSet().Invoke(self->NestQuestInfo.Status);
}

bool NestQuestController::IsEventLockedByLevel() {
    try {
        return CompletedLevels() < StartLevel();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("IsEventLockedByLevel() {}", e.what());
        // A level that cannot be read counts as not locked.
        return false;
    }
}

// Picks the two levels at which a status of None or Locked can change. With a show level of 10 and
// a start level of 15, finishing 10 or 15 asks for a check and finishing 12 does not. The
// comparison is exact, so levels past both do not trigger it.
bool NestQuestController::IsCurrentLevelCheckPointForForStatus(int levelNo) const {
    NestQuestStatus status = NestQuestInfo.Status;
    Engine::Log::Info(fmt::format(kLevelCompletedLog, levelNo, ToString(status), StartLevel(), ShowLevel()));
    return (status == NestQuestStatus::None || status == NestQuestStatus::Locked) && (levelNo == StartLevel() || levelNo == ShowLevel());
}

// Both join popup paths stop when this is true. The network name has to match a configured entry
// exactly, including case.
bool NestQuestController::NestQuestEventNetworkUser() {
    const std::vector<std::string>& networks = Remote::GetNestQuestEventNetworks();
    std::string network = Tarvo::TarvoAdjustService::NetworkInfo();
    return std::find(networks.begin(), networks.end(), network) != networks.end();
}

// Called from the match end, from both kinds of rank update and from the reset, since any of them
// may be the first to know the final score. It must therefore bear repetition: the paid test by
// match id makes later calls return nothing.
std::optional<Lexora::GrantResult> NestQuestController::GrantMatchPrize() {
    const NestQuestDetails& details = NestQuestInfo.Details;
    // The match in memory comes first; the stored id serves while the details hold none, as when
    // ranks arrive before the match.
    const std::string matchId = details.Match ? details.Match->Id.ToString() : Local::GetMatchId();
    const MatchRankStatus& ranks = NestQuestInfo.Details.MatchRankStatus;
    if (matchId.empty() || ranks.Score != GameConstants::NestQuestMatchScoreThreshold) return std::nullopt;
    NestQuest::NestQuestRules::Prize prize;
    prize.matchId = matchId;
    prize.rank = NestQuest::NestQuestRules::PrizeRank(ranks.Rank, ranks.Score);
    prize.coins = NestQuest::NestQuestRules::CoinsForRank(prize.rank, NestQuest::NestQuestRules::PrizePrice());
    // A rank without coins is not recorded as a grant, so it gives no result either.
    if (prize.coins <= 0 || NestQuest::NestQuestRules::IsPaid(matchId)) return std::nullopt;
    const Lexora::GrantResult result = Lexora::Grants::Give(NestQuest::NestQuestRules::PrizeGrant(prize));
    Engine::Log::InfoF(kPrizeGrantedLog, matchId, prize.rank, prize.coins);
    return result;
}

void NestQuestController::ResetAllMatchInfos() {
    // Has to come first: the prize needs the match id and the ranks that the lines below remove.
    GrantMatchPrize();
    Lexora::Grants::ClearPending(NestQuest::NestQuestRules::kPrizeSlot);
    Local::ResetAllMatchInfos();
    NestQuestDetails& details = NestQuestInfo.Details;
    details.MatchRankStatus.Clear();
    details.Match.reset();
    // Without the event Remaining throws, so GetRemainingTime gives empty text until a later check
    // or recovery stores the event again.
    details.Event.reset();
    details.Player.reset();
    details.ScoreBeforeSubmit = 0;
}

// ---- Join, points, match end ---------------------------------------------------------------

Engine::Task<void> NestQuestController::JoinNestQuestAsync() { return JoinBody(Engine::Ref<NestQuestController>(this)); }

// A failed call and an answer without a match end alike: the stored ids and the status stay
// untouched, so the player can try to join again.
Engine::Task<void> NestQuestController::JoinBody(Engine::Ref<NestQuestController> self) {
    std::shared_ptr<RacePlayer> player;
    try {
        Engine::Task<std::shared_ptr<RacePlayer>> call = TarvoApiClient::ApiUtil::TournamentApi()->JoinTournamentAsync(TournamentId());
        player = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("JoinNestQuestAsync ----->{}", e.what());
    }
    if (!self) co_return;
    if (!player || !player->Match) {
        Engine::Log::Info("No match info");
        co_return;
    }
    const RaceMatch& match = *player->Match;
    std::string start = match.DateRange ? match.DateRange->StartDate.ToString("o") : std::string();
    std::string end = match.DateRange ? match.DateRange->EndDate.ToString("o") : std::string();
    Engine::Log::InfoF("Joined match with Id:{} Status: {} Range: {}-{}", player->Id.ToString(),
                       Backend::Model::Kind<RacePlayer::StatusEnum>::Text(player->Status), start, end);
    // Stored before StatusSet is raised, because PlayingBody reacts with a rank update that reads
    // the match id from storage.
    Local::SetMatchId(match.Id.ToString());
    Local::SetPlayerId(player->Id.ToString());
    Local::SetNextMatchLevel(CompletedLevels());
    self->NestQuestInfo.Status = NestQuestStatus::Playing;
    self->NestQuestInfo.Details.Match = player->Match;
    StatusSet().Invoke(NestQuestStatus::Playing);
    FirebaseEventController::SendFirebaseEvent(std::string(kJoinEvent));
    // The handlers of StatusSet have run by now, so the reference is tested again before it is
    // used.
    if (!self) co_return;
    Engine::Task<void> ranks = self->UpdateRanksAsync();
    co_await ranks;
}

// Daily puzzles earn no points. A level that may unlock the event leads to a check instead of a
// point, and in a running match the point is recorded first and then sent.
void NestQuestController::OnLevelCompleted(int levelIndex, PuzzleType type) {
    if (type == PuzzleType::DailyPuzzle) return;
    if (IsCurrentLevelCheckPointForForStatus(levelIndex)) {
        CheckAndSetEvent();
        return;
    }
    if (NestQuestInfo.Status == NestQuestStatus::Playing) {
        // False means this level's point was granted before, as after a replay, so nothing is
        // submitted.
        if (RecordOwedPoint(levelIndex)) Engine::Tasks::Forget(SubmitScoreAsync());
    }
}

// The record has the form match:score and is split at the last colon. With match m1 stored, "m1:3"
// gives 3, while "m0:3" gives nothing because it belongs to another match. A score that is no
// number, is negative or lies above the threshold is ignored too.
std::optional<int> NestQuestController::OwedScore() const {
    const std::string owed = Engine::PlayerPrefs::GetString(kOwedScoreKey);
    const size_t colon = owed.rfind(':');
    if (owed.empty() || colon == std::string::npos || owed.substr(0, colon) != Local::GetMatchId()) return std::nullopt;
    const std::optional<long long> score = Engine::Strings::ParseLong(std::string_view(owed).substr(colon + 1));
    if (!score || *score < 0 || *score > GameConstants::NestQuestMatchScoreThreshold) return std::nullopt;
    return static_cast<int>(*score);
}

bool NestQuestController::RecordOwedPoint(int levelIndex) {
    const std::string match = Local::GetMatchId();
    const std::shared_ptr<RacePlayer>& player = NestQuestInfo.Details.Player;
    // Without the service's score there is nothing to count from: the point is only submitted.
    if (match.empty() || !player) return true;
    int base = static_cast<int>(player->Score);
    // The larger value counts, because a point may be owed that the service has not confirmed.
    // With 2 from the service and 3 owed, the new point makes 4; counting from the service alone
    // would give 3 again and lose one.
    if (std::optional<int> owed = OwedScore()) base = std::max(base, *owed);
    // The owed score is written on the grant path, keyed by the match and the level: the level
    // completion is saved after this event, so a kill in between replays the level, and its
    // point must not be owed (and submitted) a second time. An owed point left unsubmitted is
    // sent by the next status check.
    const std::string owed = match + ":" + std::to_string(base + 1);
    const Lexora::GrantResult result =
        Lexora::Grants::Give(Lexora::Grant(Lexora::Grants::Id(kPointGrant, match, levelIndex)).Flag(kOwedScoreKey, owed));
    // Any other result still lets the point go out.
    return result != Lexora::GrantResult::AlreadyGranted;
}

// Drops the record once the service has caught up: with 4 owed, a score of 3 keeps it and 4
// removes it. A record that cannot be read or belongs to another match is removed as well.
void NestQuestController::SettleOwedScore(int64_t score) {
    if (!Engine::PlayerPrefs::HasKey(kOwedScoreKey)) return;
    const std::optional<int> owed = OwedScore();
    if (owed && score < *owed) return;
    Engine::PlayerPrefs::DeleteKey(kOwedScoreKey);
    Engine::PlayerPrefs::Save();
}

// Sends one point per round until the service has the owed score. With 2 counted and 4 owed it
// takes two rounds, and the fixed limit ends the loop if the score never gets there.
Engine::Task<void> NestQuestController::OwedBody(Engine::Ref<NestQuestController> self) {
    for (int sent = 0; sent < kMaxOwedSubmissions && self; ++sent) {
        const std::optional<int> owed = self->OwedScore();
        const std::shared_ptr<RacePlayer> player = self->NestQuestInfo.Details.Player;
        // A submission under way may be the very point that is owed, so sending now could count it
        // twice. The one in flight settles the record itself when it is answered.
        if (!owed || !player || self->submitsInFlight_ > 0 || player->Score >= *owed) break;
        Engine::Log::InfoF(kOwedSubmitLog, player->Score, *owed);
        Engine::Task<void> submit = self->SubmitScoreAsync();
        co_await submit;
        // SubmitBody puts a new object into the details for every answer, so the same pointer
        // means none came. The local shared_ptr keeps the old object alive, which rules out a new
        // one at the same address.
        if (!self || self->NestQuestInfo.Details.Player == player) break;  // no answer: the next check tries again
    }
    if (self && self->NestQuestInfo.Details.Player) self->SettleOwedScore(self->NestQuestInfo.Details.Player->Score);
}

Engine::Task<void> NestQuestController::SubmitScoreAsync() { return SubmitBody(Engine::Ref<NestQuestController>(this)); }

// Submits a single point. The score that returns is the service's own count, and it replaces the
// local player as a whole.
Engine::Task<void> NestQuestController::SubmitBody(Engine::Ref<NestQuestController> self) {
    NestQuestDetails& before = self->NestQuestInfo.Details;
    if (before.Player) {
        Engine::Log::InfoF("Submit score before player:{}", DescribeForLog(*before.Player));
        before.ScoreBeforeSubmit = static_cast<int32_t>(before.Player->Score);
    }
    std::shared_ptr<RacePlayer> answer;
    // Raised before the call and lowered behind the catch, so success and failure balance it.
    // OwedBody relies on the count to stay out of the way.
    ++self->submitsInFlight_;
    try {
        // Read inside the try, so a missing player id is logged and ends like an unanswered call.
        Guid player = StoredGuid(Local::GetPlayerId(), "player");
        Engine::Task<std::shared_ptr<RacePlayer>> call =
            TarvoApiClient::ApiUtil::TournamentApi()->SubmitScoreAsync(player, int64_t{1});
        answer = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("SubmitScoreAsync() {}", e.what());
    }
    if (!self) co_return;
    --self->submitsInFlight_;
    // The owed record is left in place here, which lets OwedBody send the point after the next
    // status check.
    if (!answer) {
        Engine::Log::Info("Error while score submiting");
        co_return;
    }
    // Raises the match end before the new player is stored. Handlers run inside the call, so the
    // reference is tested again below.
    if (answer->Score == GameConstants::NestQuestMatchScoreThreshold) MatchFinished().Invoke(MatchFinishedReason::ReachedScore);
    if (!self) co_return;
    self->NestQuestInfo.Details.Player = answer;
    self->SettleOwedScore(answer->Score);
    // The player's own fifth point ends the match: its ranks are asked for now, so the prize is
    // decided without waiting for the socket's word of the scores, which a socket still
    // connecting never hears.
    if (answer->Score == GameConstants::NestQuestMatchScoreThreshold &&
        self->NestQuestInfo.Details.MatchRankStatus.Score != GameConstants::NestQuestMatchScoreThreshold)
        Engine::Tasks::Forget(self->UpdateRanksAsync());
    Engine::Log::InfoF("Submit score after player:{}", DescribeForLog(*answer));
    Engine::Log::InfoF("{}:{} {}", OwnDisplayName(), Backend::Model::Kind<RacePlayer::StatusEnum>::Text(answer->Status), answer->Score);
}

void NestQuestController::OnMatchedFinished(MatchFinishedReason reason) {
    NestQuestDetails& details = NestQuestInfo.Details;
    // The service's word on a match the player's own fifth point has ended already changes
    // nothing: the rank screen is asked for once per match.
    if (details.IsMatchFinished()) {
        Engine::Log::InfoF("OnMatchedFinished {}: the match has ended already", ToString(reason));
        return;
    }
    // The end is marked in memory without waiting for the service, so that a second word on the
    // same match meets the guard above.
    if (details.Match) details.Match->Status = RaceMatch::StatusEnum::FINISHED;
    details.MatchFinishedReason = reason;
    // Paid now when the ranks know the fifth point already, else by the rank update bringing it.
    GrantMatchPrize();
    // Without a UI manager known stays false and neither menu branch applies, which leaves only
    // the queue as a way to the rank screen.
    bool known = false;
    Manager::MenuType active = ActiveMenu(known);
    LevelEndScreenController* queue = LevelEndQueue();
    const ScreenOpener& open = Services().openRankScreen;
    if (known && active == Manager::MenuType::MainMenu) {
        rankScreenRequests.push_back(RankScreenRoute::Opened);
        // Opened directly, so no close action is passed: no queue is waiting for this screen.
        Engine::Tasks::Forget(OpenThrough(open, {}));
    } else if (queue && queue->IsPopupActive) {
        rankScreenRequests.push_back(RankScreenRoute::Queued);
        // The hook is read when the queue reaches the popup, not now. The close action tells the
        // queue that the popup is done, so that it can go on.
        queue->EnqueuePopup([] { return OpenThrough(Services().openRankScreen, LevelEndPopupClosed()); }, 1);
    } else if (queue && !(known && active == Manager::MenuType::LevelEnd) && Services().isLevelEnding && Services().isLevelEnding()) {
        // The player's own fifth point is answered while the level end is on its way, before
        // its screen and popups: the rank screen waits on the level end's queue, which runs
        // once the level end has shown itself.
        rankScreenRequests.push_back(RankScreenRoute::Queued);
        queue->EnqueuePopup([] { return OpenThrough(Services().openRankScreen, LevelEndPopupClosed()); }, 1);
    } else if (known && active == Manager::MenuType::LevelEnd) {
        // The level end is on screen with no popup running, so there is nothing to wait behind.
        rankScreenRequests.push_back(RankScreenRoute::Opened);
        Engine::Tasks::Forget(OpenThrough(open, {}));
    }
    // During a level nothing opens: the next status check finds the match played.
    if (reason == MatchFinishedReason::ReachedScore) {
        FirebaseEventController::SendFirebaseEvent(std::string(kFinishEvent), {Parameter("rank", details.MatchRankStatus.Rank)});
    }
}

Engine::Task<void> NestQuestController::OnNestQuestRankScreenClosed() {
    return RankScreenClosedBody(Engine::Ref<NestQuestController>(this));
}

// Ends the cycle of a match. A rank screen closed while the match still runs changes nothing.
Engine::Task<void> NestQuestController::RankScreenClosedBody(Engine::Ref<NestQuestController> self) {
    const NestQuestDetails& details = self->NestQuestInfo.Details;
    Engine::Log::Info("Match Id:" + Local::GetMatchId());
    Engine::Log::InfoF("Match.Status:{}", details.Match ? Backend::Model::Kind<RaceMatch::StatusEnum>::Text(details.Match->Status)
                                                        : std::string("none"));
    if (details.Player) Engine::Log::InfoF("{}", Backend::Model::Kind<RacePlayer::StatusEnum>::Text(details.Player->Status));
    if (!details.IsMatchFinished()) co_return;
    // The reset goes before the check, because SetStatus reports a finished match as Played for as
    // long as its id is stored.
    self->ResetAllMatchInfos();
    Engine::Task<void> check = self->CheckAndSetEventAsync();
    co_await check;
}

// ---- The join popup at the level end -------------------------------------------------------

bool NestQuestController::IsJoinPopupDue(int completedLevels, int lastShowedLevel, int frequency) {
    // -1 means the popup has not been shown yet.
    if (lastShowedLevel == -1) return true;
    // Zero or less means at every level end, and the test also keeps the remainder below from
    // dividing by zero.
    if (frequency <= 0) return true;
    // With a frequency of 3 and the last popup at level 10, it is due at 13 and 16 but not at 12.
    // The absolute value covers a level count that has fallen below the stored one.
    return std::abs(completedLevels - lastShowedLevel) % frequency == 0;
}

void NestQuestController::OfferJoinAtLevelEnd() {
    if (NestQuestInfo.Status != NestQuestStatus::New || IsEventLockedByLevel() || NestQuestEventNetworkUser()) return;
    LevelEndScreenController* queue = LevelEndQueue();
    if (!queue) return;
    const int completed = CompletedLevels();
    if (!IsJoinPopupDue(completed, Local::GetShowedPopupLevel(), Remote::nest_quest_event_level_end_show_frequency().Value())) return;
    // Noted when the popup is queued, not when it shows; the next offer is counted from this
    // level.
    Local::SetShowedPopupLevel(completed);
    queue->EnqueuePopup([] { return OpenThrough(Services().openJoinPopup, LevelEndPopupClosed()); }, 1);
}

Engine::Task<void> NestQuestController::HandleOpenPopupNew() { return PopupNewBody(Engine::Ref<NestQuestController>(this)); }

// The popup belongs to the level end, so nothing happens unless that screen is up or its popups
// are running. In the second case the join popup takes its place in the queue.
Engine::Task<void> NestQuestController::PopupNewBody(Engine::Ref<NestQuestController> self) {
    bool networkUser = NestQuestEventNetworkUser();
    Engine::Log::InfoF("NestQuestController.HandleOpenPopup NestQuestEventNetworkUser:{}", networkUser ? "True" : "False");
    LevelEndScreenController* queue = LevelEndQueue();
    bool known = false;
    // The call fills known before the right-hand side of the && reads it, so the order of the two
    // operands matters.
    bool levelEndActive = ActiveMenu(known) == Manager::MenuType::LevelEnd && known;
    bool running = queue && queue->IsPopupActive;
    if (networkUser || !queue || (!running && !levelEndActive)) co_return;
    int completed = CompletedLevels();
    if (!IsJoinPopupDue(completed, Local::GetShowedPopupLevel(), Remote::nest_quest_event_level_end_show_frequency().Value())) co_return;
    if (running) {
        Local::SetShowedPopupLevel(completed);
        queue->EnqueuePopup([] { return OpenThrough(Services().openJoinPopup, LevelEndPopupClosed()); }, 1);
        co_return;
    }
    // The level end is shown but its popups are idle, so the queue is asked to start rather than
    // given an entry.
    Engine::Task<void> show = queue->ShowPopUpsAsync();
    co_await show;
    (void)self;
}

// ---- The countdown -------------------------------------------------------------------------

double NestQuestController::TimerStepSeconds(Engine::TimeSpan remaining) { return remaining.TotalHours() > 1.0 ? 60.0 : 1.0; }

// Both ends in UTC: the event's end arrives in UTC, the network clock is turned to UTC.
Engine::TimeSpan NestQuestController::Remaining() const {
    // Throws while there is no event with a date range; TimerCoroutine and GetRemainingTime both
    // catch it. Past the event's end the result is negative.
    const auto& event = NestQuestInfo.Details.Event;
    if (!event || !event->EventData || !event->EventData->DateRange) throw std::runtime_error("no race event yet");
    Engine::DateTime end = event->EventData->DateRange->EndDate;
    // Subtracting a local time from a UTC one would shift the result by the time zone's offset.
    if (end.Kind() != Engine::DateTimeKind::Utc) end = end.ToUniversalTime();
    auto ntp = NtpDateTime::instance();
    // The device clock serves when there is no network clock.
    Engine::DateTime now = ntp ? ntp->UtcNow() : Engine::DateTime::UtcNow();
    return end - now;
}

void NestQuestController::StartTimer() {
    // Stopping first keeps a single countdown running, however often a status asks for one.
    StopTimer();
    timer_ = StartCoroutine(TimerCoroutine());
}

void NestQuestController::StopTimer() { StopCoroutine(timer_); }

Engine::Routine NestQuestController::TimerCoroutine() {
    Engine::TimeSpan remaining;
    try {
        // The clock is read once, and from here on the loop counts down by itself. Without an
        // event the coroutine ends at once.
        remaining = Remaining();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("GetRemainingTime() {}", e.what());
        co_return;
    }
    for (;;) {
        if (remaining.TotalSeconds() <= 0) {
            Engine::Log::Info("****** Time is Up TimerCoroutine  ");
            TimesUp();
            co_return;
        }
        // Listeners get the text before the wait. At 3630 seconds left the step is 60; the next
        // round has 3570, below an hour, and goes on second by second.
        TimeCounting().Invoke(Util::Helpers::ToReadableString(remaining));
        double step = TimerStepSeconds(remaining);
        remaining = remaining - Engine::TimeSpan::FromSeconds(step);
        // Real time is used so that a paused or slowed game does not hold the countdown back.
        co_await Engine::WaitForSecondsRealtime{static_cast<float>(step)};
    }
}

// The end of the time decides nothing locally: a new check asks the service what has become of the
// match.
void NestQuestController::TimesUp() {
    Engine::Log::InfoF("TimesUp Status{}", ToString(NestQuestInfo.Status));
    CheckAndSetEvent();
}

// Reads the clock at each call, unlike the running countdown, and gives empty text while no event
// is loaded.
std::string NestQuestController::GetRemainingTime() const {
    try {
        return Util::Helpers::ToReadableString(Remaining());
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("GetRemainingTime() {}", e.what());
        return {};
    }
}

// Renames the player's own row in the ranks held in memory; a player who is not among them is
// skipped.
void NestQuestController::OnProfileDataChanged() {
    auto& infos = NestQuestInfo.Details.MatchRankStatus.MatchUserInfos;
    auto own = infos.find(MatchRankStatus::OwnUserId());
    if (own != infos.end()) own->second.DisplayName = OwnDisplayName();
}

// ---- The socket ----------------------------------------------------------------------------

void NestQuestController::StartListenAsync() { OpenConnection(false); }

void NestQuestController::OpenConnection(bool catchUp) {
    // Clears a planned retry before anything here can throw, so WatchConnection plans afresh if
    // this attempt fails.
    reconnectAt_ = -1;
    std::string url = TarvoApiClient::ApiUtil::TournamentApiWebSocketUrl();
    // Built before the old socket is touched: if the construction throws, the earlier connection
    // stays in place.
    auto socket = std::make_unique<Platform::Net::WebSocketClient>(url, socketOptions);
    // Handlers run in the controller's own drain (Update), so `this` is alive in them.
    socket->OnOpen = [this, catchUp] {
        Engine::Log::Info("WebSocket Connection open!");
        if (catchUp) Engine::Tasks::Forget(UpdateRanksAsync());
    };
    socket->OnError = [](const std::string& error) { Engine::Log::Error("WebSocket Error! " + error); };
    socket->OnMessage = [this](const std::string& text) { HandleSocketMessage(text); };
    // The connection it replaces is closed; only the current one is drained.
    if (websocket) websocket->Close();
    websocket = std::move(socket);
    // Connects after the handlers are attached, so that none of them can miss an early event.
    websocket->Connect();
    Engine::Log::InfoF("StartListenAsync State:{}", Platform::Net::ToString(websocket->State()));
}

// The network may drop the connection in the middle of a match; the race then follows its
// match again as soon as it can, rather than waiting for the next status check: a try every
// retryDelayInSecond of real time while the match runs, and a rank refresh once a connection
// opens, since the scores pushed while it was down are lost. A match that ended meanwhile is
// learnt at the next status check.
void NestQuestController::WatchConnection() {
    // A drop counts when a match is running and the socket is closed, not while it is still
    // connecting. Anything else forgets a planned retry.
    if (quitting_ || !websocket || NestQuestInfo.Status != NestQuestStatus::Playing ||
        websocket->State() != Platform::Net::WebSocketState::Closed) {
        reconnectAt_ = -1;
        return;
    }
    const double now = Engine::Time::unscaledTime();
    // The first frame that sees the drop plans the try and a later one makes it. With a delay of 5
    // seconds and the clock at 100, that is at 105. The delay is at least 1 second, so a setting
    // of 0 cannot cause a try every frame.
    if (reconnectAt_ < 0) {
        Engine::Log::Warning("Bağlantı koptu, tekrar bağlanılıyor...");
        reconnectAt_ = now + std::max(retryDelayInSecond, 1);
        return;
    }
    if (now < reconnectAt_) return;
    ++reconnects_;
    try {
        // OpenConnection clears the planned time, so a failed attempt is planned again by the next
        // frame that finds the socket closed.
        OpenConnection(true);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("StartListenAsync() {}", e.what());
    }
}

void NestQuestController::HandleSocketMessage(const std::string& text) {
    // A line per message only where a developer reads them: a busy race would flood the log.
#if LEXORA_DEVELOPER
    Engine::Log::Info("HandleSocketMessage json:" + Engine::Excerpt(text));
#endif
    // Read in two steps, first the envelope and then the content its type calls for. Each step has
    // its own catch, so the log tells a foreign message from a known type with bad content.
    TarvoApiClient::WebSocketMessage message;
    try {
        message = ReadContent<TarvoApiClient::WebSocketMessage>(Backend::Model::JsonValue::Parse(text));
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("HandleSocketMessage: not a race message: {}", e.what());
        return;
    }
    // A message without a type falls through to the unknown branch, which logs it and does nothing
    // else.
    std::string type = message.Type.value_or("");
#if LEXORA_DEVELOPER
    Engine::Log::Info("HandleSocketMessage type:" + type);
#endif
    // This try also covers what the handlers throw, so one bad message does not stop the draining
    // of the socket.
    try {
        if (type == TarvoApiClient::WebSocketMessage::ScoreSubmitType) {
            HandleScoreSubmit(ReadContent<TarvoApiClient::ScoreInfoList>(message.Content));
        } else if (type == TarvoApiClient::WebSocketMessage::MatchJoinType) {
            HandleMatchJoin(ReadContent<TarvoApiClient::UserJoinedInfo>(message.Content));
        } else if (type == TarvoApiClient::WebSocketMessage::MatchEventType) {
            HandleMatchFinished(ReadContent<TarvoApiClient::MatchFinishedInfo>(message.Content));
        } else {
            Engine::Log::Info(kUnknownMessageLog + type);
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("HandleSocketMessage: a {} message of the wrong form: {}", type, e.what());
    }
}

void NestQuestController::HandleScoreSubmit(const TarvoApiClient::ScoreInfoList& scores) {
    // The test for a missing match comes first because its id is read right after. Scores of
    // another match would mix strangers into the ranks.
    if (!scores.Match || !IsStoredMatch(scores.Match->Id.ToString())) return;
    Engine::Tasks::Forget(ScoreSubmitBody(Engine::Ref<NestQuestController>(this), scores));
}

// The scores are taken by value, since the caller's message is a temporary that is gone before the
// coroutine ends.
Engine::Task<void> NestQuestController::ScoreSubmitBody(Engine::Ref<NestQuestController> self, TarvoApiClient::ScoreInfoList scores) {
    MatchRankStatus& ranks = self->NestQuestInfo.Details.MatchRankStatus;
    ranks.Update(scores.Scores.value_or(std::vector<TarvoApiClient::ScoreInfo>{}));
    // Comes before the rank event, so listeners run when the prize has already been decided.
    self->GrantMatchPrize();
    MatchRankStatusChanged().Invoke(ranks.Rank);
    if (!self) co_return;
    Engine::Task<void> names = self->CheckAndSetUserProfilesAsync();
    co_await names;
}

void NestQuestController::HandleMatchJoin(const TarvoApiClient::UserJoinedInfo& info) {
    bool same = IsStoredMatch(info.MatchId.value_or(""));
    Engine::Log::InfoF("OnUserJoined:{}", same ? "True" : "False");
    if (!same) return;
    // The refresh is posted rather than run here, and the reference is tested when it runs, as the
    // controller may be gone by then.
    Engine::Ref<NestQuestController> self(this);
    Engine::MainThread::Post([self] {
        if (self) Engine::Tasks::Forget(self->UpdateRanksAsync());
    });
}

void NestQuestController::HandleMatchFinished(const TarvoApiClient::MatchFinishedInfo& info) {
    bool same = IsStoredMatch(info.MatchId.value_or(""));
    Engine::Log::InfoF("OnMatchFinished:{}", same ? "True" : "False");
    // The message does not say why the match ended, so a timeout and another player's win share
    // one reason.
    if (same) MatchFinished().Invoke(MatchFinishedReason::TimesUpOrOthersWin);
}

Engine::Task<void> NestQuestController::UpdateRanksAsync() { return RanksBody(Engine::Ref<NestQuestController>(this)); }

// Replaces the ranks with the service's full list, while ScoreSubmitBody applies what the socket
// pushes. Both then pay, announce and look up names in the same order.
Engine::Task<void> NestQuestController::RanksBody(Engine::Ref<NestQuestController> self) {
    Engine::Log::Info("UpdateRanksAsync");
    Backend::Model::List<RaceRank> ranks;
    try {
        Guid match = StoredGuid(Local::GetMatchId(), "match");
        Engine::Task<Backend::Model::List<RaceRank>> call = TarvoApiClient::ApiUtil::TournamentApi()->RanksOfMatchAsync(match);
        ranks = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("UpdateRanksAsync ----->{}", e.what());
    }
    if (!self) co_return;
    // A failed call leaves the list empty, and the ranks known so far are kept.
    if (!ranks) {
        Engine::Log::Info("No UpdateRanksAsync info");
        co_return;
    }
    MatchRankStatus& status = self->NestQuestInfo.Details.MatchRankStatus;
    // A failing update is logged, and the prize and the event still follow with whatever the
    // status holds.
    try {
        status.Update(*ranks);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("UpdateRanksAsync ----->{}", e.what());
    }
    self->GrantMatchPrize();
    MatchRankStatusChanged().Invoke(status.Rank);
    if (!self) co_return;
    // Names come last because they need another call; the ranks can be shown without them.
    Engine::Task<void> names = self->CheckAndSetUserProfilesAsync();
    co_await names;
}

Engine::Task<void> NestQuestController::CheckAndSetUserProfilesAsync() {
    return ProfilesBody(Engine::Ref<NestQuestController>(this));
}

// Fetches the display names the ranks lack. Rows that have one are skipped, so repeated rank
// updates cost no call once the names are known.
Engine::Task<void> NestQuestController::ProfilesBody(Engine::Ref<NestQuestController> self) {
    std::vector<Guid> ids;
    std::string joined;
    for (const auto& [key, info] : self->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos) {
        if (!info.DisplayName.empty()) continue;
        // A user id that is no GUID cannot be asked for, so its row simply stays without a name.
        if (std::optional<Guid> id = Guid::Parse(info.UserId)) {
            ids.push_back(*id);
            joined += id->ToString();
        }
    }
    Engine::Log::Info("usersHasNoProfile:" + joined);
    if (ids.empty()) co_return;
    Engine::Task<Backend::Model::List<Tarvo::BProfileApi::Model::PublicProfile>> call =
        TarvoApiClient::ApiUtil::ProfileApi()->PublicProfilesOfAsync(Backend::Model::List<Guid>(ids));
    Backend::Model::List<Tarvo::BProfileApi::Model::PublicProfile> profiles = co_await call;
    if (!self || !profiles) co_return;
    // Taken anew after the wait, because a rank update may have changed the rows meanwhile; a
    // profile whose row is gone is passed over.
    auto& infos = self->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos;
    for (const auto& profile : *profiles) {
        auto found = infos.find(profile.UserId.ToString());
        if (found == infos.end()) continue;
        // A profile without a name leaves the row empty, so the next rank update asks for it
        // again.
        std::string name = profile.DisplayName.value_or("");
        Engine::Log::Info(profile.UserId.ToString() + " set display name " + name);
        found->second.DisplayName = name;
    }
}
