#pragma once
// The nest quest race: a short match of real players that the maker's tournament service runs.
// The player joins a match from the join popup, every completed regular level adds one point,
// and the match ends when a player reaches 5 points or the service ends it. The controller
// decides the status from remote configuration, the completed-level count and three service
// queries; joins; submits the points; counts down to the end of the race event; follows the
// match over the notification socket (drained once per frame); and at a match end opens the
// rank screen at once or queues it behind the level-end popups.
//
// The button, the join popup and the rank screen are reached through hooks (Services()),
// which the composition installs; the rank screen raises NestQuestRankScreenClosed when it
// has closed.

#include "engine/async/Task.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "game/competition/nest_quest/NestQuestRecords.h"
#include "game/core/data/PuzzleType.h"
#include "game/core/grants/Grants.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "platform/net/WebSocketClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NestQuestController : public SingletonBehaviour<NestQuestController> {
public:
    static constexpr const char* TOURNAMENT_EVENT_MAIN_POPUP_OPEN_CONTROLLER_KEY =
        "TournamentEventMainPopUpControllerPlayerPrefKeyjfhdbcygtfrnghdfn";
    static constexpr const char* kJoinEvent = "c_nest_join";
    static constexpr const char* kFinishEvent = "c_nest_finish";
    static constexpr const char* kUnknownMessageLog = "Bilinmeyen mesaj türü: ";
    static constexpr const char* kPlayerNullLog = "NestQuestController: SetStatus player is null:bizde resetleyip new yapiyoruz";
    // The score the service should have for the player once every point earned is submitted,
    // with its match: "<match id>:<score>". Stored with the level that earns a point (the
    // completion saves it), cleared once an answer shows the score reached; a point whose
    // submission failed, or a run that ended before it went out, is submitted by the next
    // status check, from the service's own score, so it is neither lost nor counted twice.
    static constexpr const char* kOwedScoreKey = "lexora.race.owed_score";
    static constexpr const char* kPointGrant = "race_point";
    static constexpr int kMaxOwedSubmissions = 5;
    static constexpr const char* kOwedSubmitLog = "race: the service counts {} points of {}; submitting one";
    static constexpr const char* kPrizeGrantedLog = "race prize of match {} paid: rank {}, {} coins";
    static constexpr const char* kRareScore5Log = "Nadir gorulen bir durum 5 yapmis fakat hediye almamis";
    static constexpr const char* kLevelCompletedLog =
        "NestQuestController: OnLevelCompleted IsCurrentLevelCheckPointForForStatus {} Status {} StartLevel {} ShowLevel {}";

    using LevelHandler = std::function<void(int levelIndex, PuzzleType type)>;
    using ScreenOpener = std::function<Engine::Task<bool>(Engine::Action onClose)>;
    struct Neighbours {
        // The level driver's LevelCompleted broadcast.
        std::function<Engine::EventToken(LevelHandler)> subscribeLevelCompleted;
        // Opens the rank screen (NestQuestRankScreen) with its close callback; the task ends
        // once it is open and tells whether it opened.
        ScreenOpener openRankScreen;
        // Opens the join popup (NestQuestPopUp) the same way.
        ScreenOpener openJoinPopup;
        // Whether a finished level's end is under way (from the last word until the next level
        // or home); a match ending then waits for the level end's popups.
        std::function<bool()> isLevelEnding;
    };
    static Neighbours& Services();

    // Raised after every status check, join and recovery check.
    static Engine::Event<NestQuestStatus>& StatusSet();
    // The player's own rank, after every rank merge.
    static Engine::Event<int>& MatchRankStatusChanged();
    static Engine::Event<MatchFinishedReason>& MatchFinished();
    // The countdown's text, every tick.
    static Engine::Event<const std::string&>& TimeCounting();
    // Never raised; kept for the screens that listen to it.
    static Engine::Event<NestQuestStatus>& OnStatusChanged();
    // Raised by the rank screen once it has closed.
    static Engine::Event<>& NestQuestRankScreenClosed();

    ::NestQuestInfo NestQuestInfo;
    // The wait, in real seconds, before a connection the network dropped during a match is
    // opened again (and between tries while it cannot be).
    int retryDelayInSecond = 5;
    // Trusted certificates for the socket beside the system's (a test server's).
    Platform::Net::WebSocketClient::Options socketOptions;

    // Where each match end sent the rank screen, in order (a trail for diagnostics and tests).
    enum class RankScreenRoute { Opened, Queued };
    std::vector<RankScreenRoute> rankScreenRequests;

    void CheckAndSetEvent();
    // The status check. Checks that overlap resolve to the one started last: an earlier one
    // that is overtaken stops at its next answer and writes nothing more.
    Engine::Task<void> CheckAndSetEventAsync();
    Engine::Task<void> CheckAndSetEventWhenScoreIs5Async();
    Engine::Task<void> JoinNestQuestAsync();
    Engine::Task<void> SubmitScoreAsync();
    void OnLevelCompleted(int levelIndex, PuzzleType type);
    void OnMatchedFinished(MatchFinishedReason reason);
    Engine::Task<void> OnNestQuestRankScreenClosed();
    // Pays the prize of the stored match the moment the player's fifth point and rank are known
    // (a match end, a rank update, a status check), keyed by the match with its paid flag and
    // the record the rank screen shows it from; a match not finished by the player, or paid
    // before, pays nothing. Answers what the grant path answered, none when nothing was due.
    std::optional<Lexora::GrantResult> GrantMatchPrize();
    // Forgets the stored match, paying its prize first when it was due and not paid.
    void ResetAllMatchInfos();
    Engine::Task<void> HandleOpenPopupNew();
    // The level end's event check, before its popups run: while New, queues the join popup on
    // the level-end queue (order 1) by the same rule (frequency, network list, start level).
    void OfferJoinAtLevelEnd();
    void StartTimer();
    void StopTimer();
    void TimesUp();
    std::string GetRemainingTime() const;
    static bool IsEventLockedByLevel();
    bool IsCurrentLevelCheckPointForForStatus(int levelNo) const;
    static bool NestQuestEventNetworkUser();
    void OnProfileDataChanged();
    // The join popup rule's frequency test: due when never offered, or when the distance to the
    // last offer is a multiple of the frequency (a frequency of 0 or below: every level).
    static bool IsJoinPopupDue(int completedLevels, int lastShowedLevel, int frequency);
    // The countdown's step for a remaining time: a minute above an hour, else a second.
    static double TimerStepSeconds(Engine::TimeSpan remaining);

    // The socket.
    void StartListenAsync();
    // How many times a dropped connection has been opened again (diagnostics and tests).
    int Reconnects() const { return reconnects_; }
    Platform::Net::WebSocketClient* Socket() const { return websocket.get(); }
    void HandleSocketMessage(const std::string& text);
    void HandleScoreSubmit(const TarvoApiClient::ScoreInfoList& scores);
    void HandleMatchJoin(const TarvoApiClient::UserJoinedInfo& info);
    void HandleMatchFinished(const TarvoApiClient::MatchFinishedInfo& info);
    Engine::Task<void> UpdateRanksAsync();
    Engine::Task<void> CheckAndSetUserProfilesAsync();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static Engine::Task<void> CheckBody(Engine::Ref<NestQuestController> self);
    // False when a later check has started meanwhile (nothing more is written then).
    static Engine::Task<bool> SetStatus(Engine::Ref<NestQuestController> self, uint64_t serial);
    static Engine::Task<void> RecoveryBody(Engine::Ref<NestQuestController> self);
    static Engine::Task<void> JoinBody(Engine::Ref<NestQuestController> self);
    static Engine::Task<void> SubmitBody(Engine::Ref<NestQuestController> self);
    static Engine::Task<void> OwedBody(Engine::Ref<NestQuestController> self);
    // The owed score for the current match (none for another match, which is dropped).
    std::optional<int> OwedScore() const;
    // Owes the service the point of a completed level, once per match and level (a level
    // played again after a kill that lost its completion owes nothing more); false when this
    // level's point was owed before, so it is not submitted again.
    bool RecordOwedPoint(int levelIndex);
    // Clears the owed score once `score` reaches it.
    void SettleOwedScore(int64_t score);
    static Engine::Task<void> RankScreenClosedBody(Engine::Ref<NestQuestController> self);
    static Engine::Task<void> RanksBody(Engine::Ref<NestQuestController> self);
    static Engine::Task<void> ProfilesBody(Engine::Ref<NestQuestController> self);
    static Engine::Task<void> ScoreSubmitBody(Engine::Ref<NestQuestController> self, TarvoApiClient::ScoreInfoList scores);
    static Engine::Task<void> PlayingBody(Engine::Ref<NestQuestController> self);
    static Engine::Task<void> PopupNewBody(Engine::Ref<NestQuestController> self);
    void HandleNestQuestStatus();
    // Opens a new connection as the current one; `catchUp` refreshes the ranks once it opens,
    // for what the service pushed while the connection was down.
    void OpenConnection(bool catchUp);
    // While a match runs, opens a dropped connection again retryDelayInSecond after the drop.
    void WatchConnection();
    void SubscribeToSignIn();
    Engine::Routine TimerCoroutine();
    Engine::TimeSpan Remaining() const;
    NestQuestStatus NewOrWillPlay() const;

    std::unique_ptr<Platform::Net::WebSocketClient> websocket;
    Engine::Coroutine timer_;
    uint64_t checkSerial_ = 0;
    double reconnectAt_ = -1;  // real time of the next try; below 0 while none is due
    int reconnects_ = 0;
    bool quitting_ = false;
    int submitsInFlight_ = 0;
    // Counts enablings, so a sign-in handler of an earlier enabling does nothing.
    uint64_t enabling_ = 0;
    bool signInSubscribed_ = false;
    std::vector<Engine::EventToken> tokens_;
};
