#pragma once
// The sending side of the leaderboards. The game never writes a board itself: it calls the
// server's "submit_score_rpc" with the player's scores and record card, and the server writes
// the four boards. Two posts exist: after every regular level from the unlock level on (the
// lifetime score is the total in memory plus the level's, the periodic score the level's
// alone), and on every connection to the game server once the leaderboards are unlocked at
// the start of the run (both scores 0, with the name, avatar and region). A post without a
// region (no location, or one that is not a two-letter code) is dropped and a location
// look-up is asked for. Posts are fire and forget: failures reach the log only.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/online/connection/NakamaLeaderboardData.h"

#include <optional>
#include <string>

namespace Leaderboard {

class LeaderboardDataController : public SingletonBehaviour<LeaderboardDataController> {
public:
    static constexpr const char* SUBMIT_SCORE_RPC = "submit_score_rpc";
    static constexpr const char* kNoLocationLog = "Location bos oldugu icin gonderilmedi";
    static constexpr const char* kSentLog = "Leaderboard Data Sent Successfully, Response: ";
    static constexpr const char* kErrorLog = "Error: {0}";
    static constexpr const char* kResultLog = "result ";
    static constexpr const char* kParseError = "LeaderboardPostScoreResponse parse edilerken hata olustu ";

    // The level end's post of a finished regular level's score; returns at once.
    static void SendLeaderboardScoreAfterLevelFinish(int scoreToAdd);
    // The payload of that post: the player's card from the signed-in account.
    static TarvoStudio::Auth::NakamaLeaderboardData LevelEndPayload(int scoreToAdd);
    // One call of the score procedure: the reply's payload, none when skipped for want of a
    // region, the empty text after a failure.
    static Engine::Task<std::optional<std::string>> SendLeaderboardScore(TarvoStudio::Auth::NakamaLeaderboardData lbData);
    // The connection post (subscribed to the connection's success); returns at once.
    void PostScoresForGetFirstRanks();

    // Whether this run posts at every connection (decided once, when the component starts).
    bool PostsOnConnection() const { return connectionPost_.has_value(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static Engine::Task<void> LevelEndBody(int scoreToAdd);
    static Engine::Task<void> ConnectionBody();

    std::optional<Engine::EventToken> connectionPost_;
};

// The reply of the score procedure, read for the log only: an object with the four results.
bool ReadPostScoreResponse(const std::string& payload, std::string& error);

}  // namespace Leaderboard
