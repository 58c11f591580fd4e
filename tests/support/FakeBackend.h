#pragma once
// A loopback stand-in for the maker's REST back end, for tests and local runs: one HTTP
// server on 127.0.0.1 with each service in its folder under the root (as the game's settings
// lay them out), implementing the account and progress operations the game calls:
//   POST /auth-server/v1/users             registers a device (the same device keeps its user)
//   POST /auth-server/token/refresh        trades a known refresh token for a new pair
//   POST /level-api/v2/progress            keeps a progress record (needs a live access token)
//   GET|PUT /profile-api/v1/profiles       the signed-in player's profile
//   GET /profile-api/v1/profiles/public/{ids}
//   GET|POST /game-api/v1/user-tags         the signed-in player's tag (POST: query tag, company)
//   POST /config-api/v1/profiler-log        takes one profiler log
//   GET /tournament-api/v1/tournaments/{event-info,last-match,active-player,join}/{tournament}
//   POST /tournament-api/v1/tournaments/submit-score?player=&score=
//   POST /profanity-check-api/check             judges a text by the scripted offensive words
//   GET /tournament-api/v1/tournaments/ranks/{match}
// The race: one event (active or not, with its end), matches of the joining player and the
// scripted rivals, each submission pushed to the race socket as a "score-submit" message; a
// match ends when a player reaches 5 points, and the service's "match-event" is pushed when
// the test ends the match (FinishRaceMatch).
// Tokens are unsigned JWTs whose "exp" lies the scripted lifetime after issue, on the
// service's clock (the machine's, moved on by AdvanceClock). Scripted faults: a status or a
// body for the next requests on a path, a held-back answer time, an answer cut short. Every
// request is recorded. The game reaches it through its root (Backend::Client::SetBackendRoot,
// or LEXORA_BACKEND_URL for a child process).

#include "tests/support/FakeRaceSocket.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

class FakeBackend {
public:
    struct Request {
        std::string method;
        std::string path;   // under the root, query excluded
        std::map<std::string, std::string> query;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        int status = 0;     // the answer given
    };
    struct Account {
        std::string id;
        std::string deviceId;
        std::string vendorAdId;
        nlohmann::json profile;
        nlohmann::json userTag;  // null until saved
    };

    FakeBackend();
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    std::string Url() const;
    int Port() const;

    // The next `count` requests on `path` answer `status` (with an error body) and do nothing.
    void FailNext(const std::string& path, int status, int count = 1);
    // Seconds from issue to expiry of later access tokens (negative: issued expired).
    void SetAccessTokenLifetime(int seconds);
    // The next `count` requests on `path` answer 200 with `body` as it stands and do nothing.
    void AnswerNext(const std::string& path, std::string body, int count = 1);
    // The next answer on `path` is cut after `bytes` bytes (a connection dropped mid-answer).
    void TruncateNext(const std::string& path, size_t bytes);
    // Moves the service's clock (token issue, expiry and acceptance) on; a test moves the
    // game's token clock with it (AuthClient::TokenManager::SetClockForTests).
    void AdvanceClock(int seconds);
    int64_t ClockOffset() const;
    // Stops the service's clock at this second, so that only AdvanceClock moves it: tokens of a
    // few seconds then expire when the test says, not when a busy machine gets round to a call.
    void StopClock();
    // The service's clock, for the game's token clock to follow.
    std::chrono::system_clock::time_point ServiceNow() const;
    // The words the profanity check refuses (any case, anywhere in the text).
    void SetOffensiveWords(std::vector<std::string> words);
    // The profile a newly registered account starts with.
    void SetNewProfile(nlohmann::json profile);
    // Every access token issued so far stops being accepted (a server-side sign-out).
    void RevokeAccessTokens();
    // Answers on `path` wait this long first.
    void SetDelay(const std::string& path, std::chrono::milliseconds delay);

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;
    // Progress records accepted, as sent.
    std::vector<nlohmann::json> ProgressRecords() const;
    std::vector<Account> Accounts() const;
    // Every refresh token issued so far.
    std::vector<std::string> IssuedRefreshTokens() const;
    std::vector<std::string> IssuedAccessTokens() const;
    std::string GameIdSeen() const;

    // The race.
    struct RaceMatch {
        std::string id;
        std::string status;  // "PENDING", "STARTED" or "FINISHED"
        struct Entry {
            std::string userId;
            std::string playerId;
            int64_t score = 0;
            bool left = false;  // no longer an active player of the match
        };
        std::vector<Entry> players;
    };
    // The race event: whether it runs, and its end (seconds since 1970, UTC).
    void SetRaceEvent(bool active, int64_t endUnixSeconds);
    // Players (with these display names and scores) who join every new match with the player.
    void SetRaceRivals(std::vector<std::pair<std::string, int64_t>> rivals);
    std::vector<RaceMatch> RaceMatches() const;
    // Replaces the service's matches (a test's starting point).
    void SetRaceMatches(std::vector<RaceMatch> matches);
    // Ends a match as the service would at its time: status FINISHED and a "match-event".
    void FinishRaceMatch(const std::string& matchId);
    // A rival (by display name) of the latest running match scores `points`: the service pushes
    // the match's scores ("score-submit"); a rival who reaches 5 ends the match ("match-event").
    // False when no running match has that rival.
    bool ScoreRaceRival(const std::string& displayName, int64_t points);
    // The race's notification socket; its address is RaceSocketUrl() (the settings'
    // "tournamentNotification" address, LEXORA_TOURNAMENT_NOTIFICATION_URL).
    FakeRaceSocket& RaceSocket();
    std::string RaceSocketUrl() const;

    // An unsigned token with these claims (tests make their own stored tokens).
    static std::string MakeJwt(const nlohmann::json& claims);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace TestSupport
