/*
 * Builds a leaderboard score payload and writes it as JSON text; the ordered JSON type keeps the
 * keys in the order they are assigned, where the library's default type would sort them.
 */
#include "game/online/connection/NakamaLeaderboardData.h"

#include <nlohmann/json.hpp>

namespace TarvoStudio::Auth {

NakamaLeaderboardData::NakamaLeaderboardData(int lifetime, int periodic, std::string displayName, int avatarIndex,
                                             std::string region)
    : lifetimeScore(lifetime),
      periodicScore(periodic),
      regionSuffix(std::move(region)),
      leaderboardRecordMetadata(LeaderboardRecordMetadata{std::move(displayName), avatarIndex, 0}) {}

std::string NakamaLeaderboardData::ToJson() const {
    nlohmann::ordered_json out;
    out["lifetimeScore"] = lifetimeScore;
    out["periodicScore"] = periodicScore;
    out["regionSuffix"] = regionSuffix;
    // Without metadata the key is left out altogether, not written as null.
    if (leaderboardRecordMetadata) {
        nlohmann::ordered_json metadata;
        metadata["displayName"] = leaderboardRecordMetadata->displayName;
        metadata["avatarIndex"] = leaderboardRecordMetadata->avatarIndex;
        metadata["crownPoint"] = leaderboardRecordMetadata->crownPoint;
        out["leaderboardRecordMetadata"] = std::move(metadata);
    }
    // With its defaults dump() writes compact text and throws when a string is not valid UTF-8.
    return out.dump();
}

}  // namespace TarvoStudio::Auth
