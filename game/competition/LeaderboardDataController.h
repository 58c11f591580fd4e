#pragma once
// The player's leaderboard record after a level: the lifetime score (the score in memory plus
// the level's) and the level's score as the periodic score, with the player's region. The
// game-server connection offers the score procedure only to developer builds so far, so the
// record is kept here as the last one asked for and logged; a level end never waits for it.

#include <optional>
#include <string>

namespace Tournament {

class LeaderboardDataController {
public:
    static constexpr const char* kSendLog = "LeaderboardDataController: score {} (lifetime {}) for region {} kept; the score procedure is not available";

    struct Record {
        int lifetimeScore = 0;
        int periodicScore = 0;
        std::string region;
    };

    // Runs without being awaited; failures never reach the caller.
    static void SendLeaderboardScoreAfterLevelFinish(int scoreToAdd);
    // The last record asked for in this run.
    static std::optional<Record> LastRecord();
};

}  // namespace Tournament
