// The reply of the leaderboards' score procedure: any bytes read as a reply or as a failure with
// its reason, never an exception.

#include "game/competition/leaderboard/LeaderboardDataController.h"
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const bool read = Leaderboard::ReadPostScoreResponse(std::string(Fuzz::Text(data, size)), error);
    Fuzz::Check(read == error.empty(), "a reply that does not read says why");
    return 0;
}
