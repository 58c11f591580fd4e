#pragma once
// The nest quest race's state: one record tree that the race controller owns (the status, the
// event and match the tournament service reported, the player's entry, and the rank map of
// every player of the match), and the small store of what survives a restart (the current
// match and entry ids, the level of the last join offer, the level before which a player of a
// listed network may join again, and the scores the rank screen showed last).
//
// Every rank comes from the service: the game never computes one, and the order of a list
// carries no meaning.

#include "game/api/facade/Records.h"
#include "game/api/tournament/Model.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class NestQuestStatus { None = 0, Locked = 1, Played = 2, Playing = 3, WillPlay = 4, New = 5 };
const char* ToString(NestQuestStatus status);

enum class MatchFinishedReason { TimesUpOrOthersWin = 0, ReachedScore = 1 };
const char* ToString(MatchFinishedReason reason);

using RaceEventInfo = Tarvo::BTournamentApi::Model::EventInfo;
using RaceMatch = Tarvo::BTournamentApi::Model::Match;
using RacePlayer = Tarvo::BTournamentApi::Model::Player;
using RaceRank = Tarvo::BTournamentApi::Model::Rank;

struct MatchUserInfo {
    MatchUserInfo() = default;
    MatchUserInfo(std::string userId, int score, int rank) : UserId(std::move(userId)), Score(score), Rank(rank) {}

    std::string DisplayName;
    std::string UserId;
    int32_t Score = 0;
    int32_t Rank = 0;
};

// Every player of the match with score and rank, and the player's own rank and score.
class MatchRankStatus {
public:
    // The ranks query's form (keys are the users' ids in the 36-character form).
    void Update(const std::vector<RaceRank>& ranks);
    // A "score-submit" message's form (keys as received).
    void Update(const std::vector<TarvoApiClient::ScoreInfo>& scores);
    void Clear();

    // The player's own id, as the back end's account knows it (lower-case GUID text); empty
    // when nobody is signed in.
    static std::string OwnUserId();

    // The map in rank order (ties in key order), one "{rank}.\t{name}\t{score}\t{id}\n" line
    // per entry.
    std::string Listing() const;

    std::map<std::string, MatchUserInfo> MatchUserInfos;
    // The keys of MatchUserInfos in the order the players were first reported (the map itself
    // is ordered by key); the rank screen lists the other players in this order.
    std::vector<std::string> ReportOrder;
    int32_t Rank = 0;
    int32_t Score = 0;

private:
    struct Entry {
        std::string key;
        int32_t score;
        int32_t rank;
    };
    void Merge(const std::vector<Entry>& entries, const char* via);

    // The first fill of the controller's life refuses a repeated key; every later merge
    // updates or inserts.
    bool filledOnce_ = false;
};

struct NestQuestDetails {
    std::shared_ptr<RaceEventInfo> Event;
    std::shared_ptr<RaceMatch> Match;
    ::MatchRankStatus MatchRankStatus;
    std::shared_ptr<RacePlayer> Player;
    int32_t ScoreBeforeSubmit = 0;
    std::optional<::MatchFinishedReason> MatchFinishedReason;

    bool IsMatchFinished() const { return Match && Match->Status == RaceMatch::StatusEnum::FINISHED; }
};

struct NestQuestInfo {
    NestQuestStatus Status = NestQuestStatus::None;
    NestQuestDetails Details;
};

// A "score-submit" body in a form of our own; the race reads the service's score list instead.
struct ScoreSubmitContent {
    std::shared_ptr<RaceMatch> Match;
    std::vector<TarvoApiClient::ScoreInfo> Scores;
};

// What log lines show of the service's records: ids, scores, statuses and names, nothing of
// the user's devices.
std::string DescribeForLog(const RacePlayer& player);
std::string DescribeForLog(const RaceMatch& match);

namespace NestQuest {

// The stored form of a map of user id to score: pair i is (keys[i], values[i]).
struct SerializableDictionary {
    std::vector<std::string> keys;
    std::vector<int32_t> values;

    static SerializableDictionary From(const std::map<std::string, int32_t>& map);
    // A later repeat of an id overwrites the earlier one; keys without a value are dropped.
    std::map<std::string, int32_t> ToMap() const;
    std::string ToJson() const;
    // Fails (std::runtime_error) on a text that is not this form.
    static SerializableDictionary FromJson(const std::string& json);
};

// The race's stored keys; every write and delete is saved at once.
class NestQuestLocalDataController {
public:
    static constexpr const char* NEST_QUEST_EVENT_MATCH_ID = "NestQuestLastMatchIdsdfjlsafdjasklk";
    static constexpr const char* NEST_QUEST_EVENT_PLAYER_ID = "NestQuestPlayerId956kfjdhgermkcj";
    static constexpr const char* NEST_QUEST_SHOWED_POPUP_LEVEL = "NestQuestShowedPopupLevelsdfas34895";
    static constexpr const char* NEST_QUEST_EVENT_MATCH_PRE_SCORES = "NestQuestLastMatchPreScoressdfsaklfsalkfjkjflsakfj";
    static constexpr const char* NEST_QUEST_NEXT_MATCH_LEVEL = "NestQuestLastMatchLevelssdfgsfs";
    // The race's tournament at the service.
    static constexpr const char* NEST_QUEST_EVENT_TOURNAMENT_ID = "6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b";
    // A local development socket server; nothing reads it.
    static constexpr const char* NEST_QUEST_EVENT_WEB_SOCKET_URL = "ws://127.0.0.1:8765";

    static void SetMatchId(const std::string& matchId);
    static std::string GetMatchId();
    static void DeleteMatchId();
    static void SetPlayerId(const std::string& playerId);
    static std::string GetPlayerId();
    static void DeletePlayerId();
    static void SetShowedPopupLevel(int levelNo);
    static int GetShowedPopupLevel();
    static void DeleteShowedPopupLevel();
    static void SetMatchUserInfo(const std::map<std::string, MatchUserInfo>& infos);
    // Empty when nothing, an empty text or a damaged text is stored.
    static std::map<std::string, int32_t> GetMatchUserInfo();
    static void DeleteMatchUserInfo();
    // Stores levelNo + the join interval of the remote configuration + 5.
    static void SetNextMatchLevel(int levelNo);
    static int GetNextMatchLevel();
    static void DeleteNextMatchLevel();
    // Deletes the match id, the pre-scores, the popup level and the player id; the next-match
    // level stays.
    static void ResetAllMatchInfos();
};

}  // namespace NestQuest
