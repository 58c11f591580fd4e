#pragma once
// The conversion of game-server leaderboard and tournament rows into the game's own records:
// score and rank from their decimal texts, the owner's id, and the display name, avatar and
// crown points from the row's metadata JSON.

#include "game/competition/CustomLeaderboardRecord.h"
#include "game/competition/CustomTournamentRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace Util {

// A row of a game-server leaderboard or tournament as the conversions read it: score and rank
// as decimal texts, the owner's user id and the metadata JSON text.
struct GameServerRecord {
    std::string Score;
    std::string Rank;
    std::string OwnerId;
    std::string Metadata;
};

class ServerRecordCasts {
public:
    static constexpr const char* kTournamentCastError = "CastToCustomTournamentRecords()-->Exception: {}";
    static constexpr const char* kLeaderboardCastError = "CastToCustomLeaderboardRecords()-->Exception: {}";
    static constexpr const char* kLeaderboardParseError =
        "ParseForCustomLeaderboardRecord()-->value was \"{}\" Exception: {}";

    // Stops at the first row that cannot be read and returns the rows made before it.
    static std::vector<CustomTournamentRecord> CastToCustomTournamentRecords(const std::vector<GameServerRecord>& list);
    // A score or rank that is not a number becomes 0 and the loop goes on; unreadable
    // metadata stops it.
    static std::vector<CustomLeaderboardRecord> CastToCustomLeaderboardRecords(const std::vector<GameServerRecord>& list);
    // Any row type with Score, Rank, OwnerId and Metadata texts.
    template <typename Row>
    static std::vector<CustomTournamentRecord> CastToCustomTournamentRecords(const std::vector<Row>& rows) {
        return CastToCustomTournamentRecords(ToServerRecords(rows));
    }
    template <typename Row>
    static std::vector<CustomLeaderboardRecord> CastToCustomLeaderboardRecords(const std::vector<Row>& rows) {
        return CastToCustomLeaderboardRecords(ToServerRecords(rows));
    }
    // The decimal value, or 0 (logged).
    static int ParseForCustomLeaderboardRecord(std::string_view value);

private:
    template <typename Row>
    static std::vector<GameServerRecord> ToServerRecords(const std::vector<Row>& rows) {
        std::vector<GameServerRecord> out;
        out.reserve(rows.size());
        for (const Row& r : rows) out.push_back(GameServerRecord{r.Score, r.Rank, r.OwnerId, r.Metadata});
        return out;
    }
};

}  // namespace Util
