// The player card the game server keeps with each tournament and leaderboard record: any bytes
// read as a card or a std::runtime_error; what reads writes out as text that reads back the same.

#include "game/competition/TournamentMetadata.h"
#include "tests/fuzz/FuzzHarness.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TournamentMetadata metadata;
    try {
        metadata = TournamentMetadata::FromJson(Fuzz::Text(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    const TournamentMetadata again = TournamentMetadata::FromJson(metadata.ToJson());
    Fuzz::Check(again.avatarIndex == metadata.avatarIndex && again.crownPoint == metadata.crownPoint &&
                    again.displayName == metadata.displayName,
                "a card reads back as written");
    return 0;
}
