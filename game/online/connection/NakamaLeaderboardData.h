#pragma once
// The score post of the leaderboards: the payload of "submit_score_rpc" and the metadata the
// server keeps with each of the player's records. The keys are the field names in this order;
// the leaderboard list reads the metadata back through TournamentMetadata, so the two records'
// key names must stay the same.

#include <optional>
#include <string>

namespace TarvoStudio::Auth {

struct LeaderboardRecordMetadata {
    std::string displayName;
    int avatarIndex = 0;
    int crownPoint = 0;
};

struct NakamaLeaderboardData {
    int lifetimeScore = 0;
    int periodicScore = 0;
    std::string regionSuffix;
    // Absent until set (a default-made payload carries none).
    std::optional<LeaderboardRecordMetadata> leaderboardRecordMetadata;

    NakamaLeaderboardData() = default;
    // The two scores and the region, with metadata of the name and avatar and no crown points.
    NakamaLeaderboardData(int lifetimeScore, int periodicScore, std::string displayName, int avatarIndex,
                          std::string regionSuffix);

    // The JSON text the procedure takes.
    std::string ToJson() const;
};

}  // namespace TarvoStudio::Auth
