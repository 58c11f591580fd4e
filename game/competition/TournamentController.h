#pragma once
// Where the player stands in the seasonal crown tournament: the status from the game server,
// gated by the completed-level count; finished levels turned into scores (joining with the
// first); the countdown to the end of the running tournament or to the start of the next;
// the player's crown points; and the current season. Screens hear of it through two static
// events.
//
// Seasons are the calendar quarters: Winter January to March, Spring April to June, Summer
// July to September, Fall October to December.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "game/competition/TournamentRecords.h"
#include "game/core/data/PuzzleType.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <string>
#include <optional>
#include <vector>

namespace Tournament {

class TournamentController : public SingletonBehaviour<TournamentController> {
public:
    static constexpr const char* WEEKLY_EVENT_POPUP_PLAYER_PREF_KEY = "TournamentEventPopUpPlayerPrefKeysdfsafsdfgfd";
    static constexpr const char* kLongFormat = "long_format";
    static constexpr const char* kLongDateFormat = "d MMM HH:mm";
    static constexpr const char* kEndedNotificationKey = "tournament_has_ended_notification";
    static constexpr const char* kLockedLog = "HandleTournamentStatusLocked Status {}";
    static constexpr const char* kLevelCompletedLog =
        "TournamentController: OnLevelCompleted IsCurrentLevelCheckPointForForStatus {} Status {} StartLevel {} ShowLevel {}";
    static constexpr const char* kRemainingTimeError = "GetRemainingTime() {}";
    static constexpr const char* kProfileDataChangedLog = "ProfileDataChanged->{}";
    static constexpr double kRecheckSeconds = 10.0;

    std::vector<int> ScrollCrownPoints;
    int collectableCountForInLevel = 0;
    ::Tournament::TournamentInfo TournamentInfo;
    int CrownPoint = 0;
    std::vector<int> CrownPoints = {0, 0, 0, 0};
    int seasonIndex = 0;
    TournamentSeason Season = TournamentSeason::Spring;
    int startMonthWinter = 1, endMonthWinter = 3, startMonthSpring = 4, endMonthSpring = 6;
    int startMonthSummer = 7, endMonthSummer = 9, startMonthFall = 10, endMonthFall = 12;
    // The next opening in local time (shown), and the same instant in UTC (counted down to).
    Engine::DateTime NextTournamentDate = Engine::DateTime::MinValue();
    Engine::DateTime NextTournamentUtc = Engine::DateTime::MinValue();

    static Engine::Event<const std::string&>& CountdownUpdate();
    static Engine::Event<TournamentStatus>& StatusChanged();
    // The player's crown-point total changed here: read from the account, or raised by a
    // granted prize before the server has it. What shows the player's crown reads CrownPoint.
    static Engine::Event<int>& CrownPointChanged();

    // What the level and the board tell the tournament; installed by the scene's composition.
    struct Neighbours {
        using LevelHandler = std::function<void(int levelNo, PuzzleType puzzleType)>;
        // The level driver's LevelStarted and LevelCompleted broadcasts.
        std::function<Engine::EventToken(LevelHandler)> subscribeLevelStarted;
        std::function<Engine::EventToken(LevelHandler)> subscribeLevelCompleted;
        std::function<int()> puzzleWordCount;     // words of the current puzzle's list
        std::function<int()> foundWordCount;      // of those, already found
        std::function<int()> extraWordCount;      // extra words recorded for the level
        std::function<void(const std::string&)> showInfoNotification;
        // True while a screen shows the played result and grants it at the player's collect
        // tap; the finished season then waits for that tap (or finds it granted at a restart).
        std::function<bool()> resultScreenCollects;
    };
    static Neighbours& Services();

    TournamentController();

    // The status check (runs on without being awaited).
    void CheckAndSetTournamentEvent();
    Engine::Task<void> CheckAndSetTournamentEventAsync();
    static bool IsEventLockedByLevel();
    bool IsTournamentActiveInLevel() const;
    bool IsTournamentActive() const;
    std::string GetRemainingTime() const;
    std::string SetRemainingTime() const;
    Manager::MenuType GetActiveTournamentScreen() const;
    std::string GetTournamentTitle() const;
    std::string GetTournamentDateRange() const;
    void AddCrownPoint(int crownPoint);

    // The mark an older build stored under the result's storage key (the same every season);
    // read once and replaced by the grant of the result it was for.
    static constexpr const char* kCollectedMarkPrefix = "TournamentResultCollected_";
    static constexpr const char* kPrizeGrant = "tournament";
    static constexpr const char* kNoStandingsLog = "CollectPlayedTournamentResult--> no readable standings for {}: no prize, the result is closed";
    // Crown points a paid prize raised that the server has not taken yet; written again when
    // the player's metadata is next read.
    static constexpr const char* kUnsyncedCrownPointKey = "TournamentCrownPointUnsynced";
    static constexpr int kCollectAttempts = 3;
    static constexpr int kCoinPerCrownPoint = 10;
    // The coins a prize pays: its coins, plus 10 per crown point when the total with the
    // prize's points is at the top milestone (points past it cannot be kept).
    static int CoinsPaid(const Prize& prize, int crownPointBefore, int topMilestone);
    // The grant id of the played result: the tournament's id and its season (the year and
    // quarter of its start, else of its end), so each season pays once.
    static std::string PrizeGrantId(const Details& details);
    // Collects the played tournament's result: the player's prize is granted once per
    // tournament and season (coins, crown points and the mark in one step on disk); standings
    // the server holds none of, or that cannot be read, pay nothing and close the result all
    // the same; a failed read leaves it for the next collect. Then the result is marked seen
    // and the crown points written (each tried up to three times) and the status checked
    // again. The prize paid; zeros when none was. The one call that collects a result;
    // a collect already under way is shared, not started twice.
    Engine::Task<Prize> CollectPlayedTournamentResult();
    // The played result's prize for the player's final rank (none: no prize), granted in one
    // step with its mark (coins, crown points and the points still to reach the server); a
    // result already granted changes nothing. The prize of the rank, zeros when none.
    Prize GrantPlayedPrize(std::optional<int> rank);
    bool PlayedPrizeGranted() const;
    // The running game's close of a finished season, on entering Played: the result is
    // collected once while the status stays Played (a result whose close failed is tried
    // again at the next start), and the status check that follows brings the next season.
    void CloseFinishedSeason();

    void OnLevelStarted(int levelNo, PuzzleType puzzleType);
    void OnLevelCompleted(int levelNo, PuzzleType puzzleType);
    // Posts or joins with the score; the returned task ends when the answer is in.
    Engine::Task<void> HandleTournamentStuff(int score);

    // The season of a local time under the month windows.
    int SeasonIndexOf(Engine::DateTime localNow) const;
    void SetTournamentIndex();
    void SetCrownPoint();
    void SetCrownPoints();
    // The countdown's next wait and text, for a remaining time (public for the tables).
    static double StepSeconds(Engine::TimeSpan remaining);
    std::string CountdownText(TournamentStatus status, Engine::TimeSpan remaining) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    static Engine::Task<void> CheckBody(Engine::Ref<TournamentController> self);
    static Engine::Task<Prize> CollectBody(Engine::Ref<TournamentController> self);
    static Engine::Task<void> ScoreBody(Engine::Ref<TournamentController> self, int score);
    static Engine::Task<bool> SyncCrownPoint(Engine::Ref<TournamentController> self);
    void OnStatusChanged(TournamentStatus status);
    void OnProfileDataChanged();
    void ReadCrownPoint();
    void StartTimer();
    void TimesUp();
    Engine::Routine TimerRoutine();
    Engine::Routine RecheckLater();
    Engine::Routine SeasonNextFrame();
    Engine::DateTime Now() const;
    Engine::DateTime EndActiveLocal() const;
    // Countdowns run between UTC instants, so a daylight-saving change does not move them.
    Engine::TimeSpan UntilEndActive() const;
    Engine::TimeSpan UntilNextTournament() const;

    Engine::Coroutine timer_;
    Engine::EventToken statusToken_;
    Engine::EventToken profileToken_;
    std::optional<Engine::Task<Prize>> collecting_;
    bool seasonClosed_ = false;  // the Played status now reported has been closed
    Engine::EventToken levelStartedToken_;
    Engine::EventToken levelCompletedToken_;
};

}  // namespace Tournament
