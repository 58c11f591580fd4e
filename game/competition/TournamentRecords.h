#pragma once
// The records of the seasonal crown tournament as they travel between the game and the game
// server: the status answer (status, the player's standing, the tournament), the payload of
// a join or a score post, a rank's prize. Received records are read with member names in any
// letter case, unknown members ignored and missing ones left at their defaults; sent records
// are written with their members in field order.

#include "game/competition/CustomTournamentRecord.h"
#include "game/competition/TournamentMetadata.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tournament {

enum class TournamentStatus { None = 0, Played = 1, Playing = 2, New = 3, Tallying = 4, Locked = 5, DontShow = 6 };
enum class TournamentSeason { Winter = 0, Spring = 1, Summer = 2, Fall = 3 };

const char* ToString(TournamentStatus status);
const char* ToString(TournamentSeason season);

struct Tournament {
    int EndActive = 0;  // end of the active period, unix seconds (UTC)
    int EndTime = 0;
    std::string Id;
    int Size = 0;
    int StartActive = 0;
    int StartTime = 0;
    std::string ToString() const;
};

struct Details {
    int PreviousRank = 0;
    int Rank = 0;
    int Score = 0;
    int RemainingTimeForNextTournament = 0;  // seconds
    int ServerTime = 0;
    bool JoinFromOffset = false;
    std::string PlayedTournamentResultStorageKey;
    ::Tournament::Tournament Tournament;
    std::string ToString() const;
};

struct TournamentInfo {
    ::Tournament::TournamentStatus TournamentStatus = TournamentStatus::DontShow;
    ::Tournament::Details Details;
    std::string ToString() const;
};

struct TournamentData {
    int tournamentScore = 0;
    TournamentMetadata metadata;
    std::string ToJson() const;
};

struct Prize {
    int CrownPoint = 0;
    int Coin = 0;
    std::string ToString() const;
};

// The status or join answer. Nothing for the JSON literal null; throws std::runtime_error for
// anything else that is not such an object (also when Details or its Tournament is missing:
// the status machine needs both).
std::optional<TournamentInfo> ParseTournamentInfo(std::string_view json);
// The post-score answer {"Rank": n}: nothing for null, 0 when the member is missing.
std::optional<int> ParsePostScoreAnswer(std::string_view json);
// The prize table {"rank1": {"CrownPoint", "Coin"}, ...}.
std::map<std::string, Prize> ParsePrizeTable(std::string_view json);
// The stored final standings of a played tournament {"Result": [rows]}, members in any case.
std::vector<CustomTournamentRecord> ParsePlayedTournamentResult(std::string_view json);

}  // namespace Tournament
