#pragma once
// One leaderboard on the game server and the read the leaderboard screen shows: the records
// around the player and, when the player is not within the first 100, the board's top 100 in
// front of them. Nothing is kept between reads.

#include "engine/async/Task.h"
#include "game/competition/CustomLeaderboardRecord.h"
#include "game/online/connection/NakamaClient.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Leaderboard {

using RecordList = Platform::GameServer::LeaderboardRecordList;

// The two server reads; each refreshes the session first and gives null after a failure.
class LeaderboardRecordListController {
public:
    static constexpr const char* kTopLog = "{} tane sonuc dondu";
    static constexpr const char* kTopError = "An error has occured ListLeaderboardRecordsAsync: ";
    static constexpr const char* kAroundLog = "GetLeaderboardRecordsAroundOwnerAsync {} tane sonuc dondu";
    static constexpr const char* kAroundError = "An error has occured GetLeaderboardRecordsAroundOwnerAsync: ";

    static Engine::Task<std::optional<RecordList>> GetLeaderboardRecordsAsync(std::string leaderboardId, int limit,
                                                                              std::string cursor);
    static Engine::Task<std::optional<RecordList>> GetLeaderboardRecordsAroundOwnerAsync(std::string leaderboardId,
                                                                                         std::string ownerId, int limit);
};

class LeaderboardController {
public:
    static constexpr const char* kAroundFirstLog = "AroundYou record ici ";
    static constexpr const char* kFirstRecordLog = "ilk kayit {}";
    static constexpr const char* kReadError = "GetLeaderboardRecords()-->{}";
    static constexpr const char* kPodiumError = "GetLeaderboardPodiumRecords()-->{}";

    explicit LeaderboardController(std::string leaderboardId) : LeaderboardId(std::move(leaderboardId)) {}

    std::string LeaderboardId;
    int AroundYouLimit = 100;
    int PodiumLimit = 100;

    // The rows of the screen; null when the around read failed or held nothing.
    Engine::Task<std::optional<std::vector<CustomLeaderboardRecord>>> GetLeaderboardRecords() const;
    // The board's top records as the server gives them; null when none or after a failure.
    Engine::Task<std::optional<RecordList>> GetLeaderboardPodiumRecords() const;

    // The server's rows as the game's records.
    static std::vector<CustomLeaderboardRecord> Convert(const RecordList& list);

private:
    static Engine::Task<std::optional<std::vector<CustomLeaderboardRecord>>> ReadBody(std::string id, int aroundLimit,
                                                                                     int topLimit);
    static Engine::Task<std::optional<RecordList>> PodiumBody(std::string id, int limit);
};

}  // namespace Leaderboard
