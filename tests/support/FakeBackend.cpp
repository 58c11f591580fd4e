/*
 * Runs an HTTP server on its own thread and answers from state held in memory. Each request goes
 * through State::Handle, which applies any delay, records the request and passes it to Answer;
 * that tries the scripted faults first and then the handler for the path. Handlers sign callers in
 * against tokens made by IssuePair, and race changes are also pushed to the race socket. One mutex
 * guards the state shared between server threads and the test: Handle holds it while answering,
 * and the public methods that script or read that state take it too.
 */
#include "tests/support/FakeBackend.h"

#include "tests/support/Loopback.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <ctime>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

namespace TestSupport {
namespace {

// Builds 32 random hex digits with dashes in 8-4-4-4-12 groups, 36 characters in all. The
// generator passed in has a fixed seed, so the same sequence of calls yields the same ids on each
// run.
std::string NewId(std::mt19937_64& random) {
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += hex[random() % 16];
    }
    return id;
}

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Formats in UTC whatever the machine's time zone; 0 gives "1970-01-01T00:00:00Z". That form takes
// 20 characters, so the 32-byte buffer leaves room for the terminator.
std::string IsoUtc(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

constexpr const char* kTournamentPrefix = "/tournament-api/v1/tournaments/";
// Compared with >= after points are added, so a score that jumps from 4 to 7 ends the match as
// well.
constexpr int64_t kRaceTarget = 5;

}  // namespace

// The methods here do not lock; they expect the caller to hold the mutex, except Handle, which
// takes it. The mutex is not recursive, so a handler that called a public FakeBackend method which
// locks would deadlock.
struct FakeBackend::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    // The profanity check refuses a text holding any of these, in any case.
    std::vector<std::string> offensiveWords;
    std::vector<Request> requests;
    // An entry whose count has run down to 0 stays in the map and is ignored.
    std::map<std::string, std::pair<int, int>> failures;  // path -> (status, count)
    std::map<std::string, std::pair<std::string, int>> scriptedAnswers;  // path -> (body, count)
    std::map<std::string, std::chrono::milliseconds> delays;
    // Read when a pair is issued, so a change leaves earlier tokens with the expiry they got.
    int accessLifetime = 3600;
    int64_t clockOffset = 0;  // seconds the service's clock runs ahead of the machine's
    std::optional<int64_t> stoppedAt;  // the machine's second the service's clock stands at
    std::map<std::string, size_t> truncations;  // path -> bytes of the next answer kept
    // The offset applies to a stopped clock too: stopped at second 1000 with an offset of 30, the
    // service reads 1030 until the offset changes.
    int64_t Now() const { return stoppedAt.value_or(NowSeconds()) + clockOffset; }
    std::vector<Account> accounts;
    // Holds only tokens that can still be traded; Refresh erases one as it is used.
    std::map<std::string, std::string> refreshTokens;  // refresh token -> account id
    std::map<std::string, std::pair<std::string, int64_t>> accessTokens;  // token -> (account id, exp)
    // The issue history, in order. Spent or revoked tokens stay here although they leave the maps
    // above.
    std::vector<std::string> issuedRefresh;
    std::vector<std::string> issuedAccess;
    std::vector<nlohmann::json> progress;
    std::string gameId;
    nlohmann::json newProfile = DefaultProfile();
    std::mt19937_64 random{20261227};
    // Goes into each token's "jti", so two pairs issued to one account in the same second still
    // differ and do not share a map key.
    int serial = 0;

    FakeRaceSocket raceSocket;
    bool raceActive = true;
    // The initializer calls Now(), so stoppedAt and clockOffset must stay declared above this
    // field. The range reported starts six hours before the end, so by default the event is
    // halfway through when the fake is built.
    int64_t raceEnd = Now() + 3 * 3600;
    std::vector<std::pair<std::string, int64_t>> raceRivals;
    std::vector<RaceMatch> matches;

    // The clock is read once so that remainingTime and currentUtcTime agree. An end already past
    // gives 0, not a negative number: end 100 at second 130 reports 0.
    nlohmann::json DateRange(int64_t start, int64_t end) const {
        int64_t now = Now();
        return {{"startDate", IsoUtc(start)}, {"endDate", IsoUtc(end)}, {"remainingTime", std::max<int64_t>(0, end - now)},
                {"currentUtcTime", IsoUtc(now)}};
    }
    // A match has no dates of its own; it shows the event's range, so moving the event's end also
    // moves the dates of matches already made.
    nlohmann::json MatchJson(const RaceMatch& match) const {
        return {{"id", match.id}, {"name", "nest-" + match.id.substr(0, 8)}, {"status", match.status},
                {"dateRange", DateRange(raceEnd - 6 * 3600, raceEnd)}};
    }
    // The pointer leads into the accounts vector and is good only until an account is added.
    const Account* AccountOf(const std::string& id) const {
        for (const Account& account : accounts) {
            if (account.id == id) return &account;
        }
        return nullptr;
    }
    // An id with no account still gets a full answer, with the default profile and empty device
    // fields, so matches set by a test may name users who never registered.
    nlohmann::json UserJson(const std::string& id) const {
        const Account* account = AccountOf(id);
        nlohmann::json profile = account ? account->profile : DefaultProfile();
        return {{"id", id}, {"username", "player-" + id.substr(0, 8)}, {"deviceId", account ? account->deviceId : ""},
                {"vendorAdId", account ? account->vendorAdId : ""}, {"region", "AE"}, {"game", gameId},
                {"profile", {{"displayName", profile.value("displayName", "")}, {"avatarIconUrl", profile.value("avatarIconUrl", "0")}}},
                {"gameData", nlohmann::json::object()}};
    }
    nlohmann::json PlayerJson(const RaceMatch& match, const RaceMatch::Entry& entry) const {
        return {{"id", entry.playerId}, {"score", entry.score}, {"user", UserJson(entry.userId)}, {"match", MatchJson(match)},
                {"status", "ACTIVE"}};
    }
    // The ranks by score (ties in joining order), 1 first.
    std::vector<std::pair<int, const RaceMatch::Entry*>> Ranks(const RaceMatch& match) const {
        // Sorts pointers, so the match keeps its joining order. Scores 2, 5, 2 rank the second
        // entry 1, the first 2 and the third 3: ties get separate ranks. The result points into
        // the match and must not outlive it or a change to its players.
        std::vector<const RaceMatch::Entry*> ordered;
        for (const auto& entry : match.players) ordered.push_back(&entry);
        std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->score > b->score; });
        std::vector<std::pair<int, const RaceMatch::Entry*>> out;
        for (size_t i = 0; i < ordered.size(); ++i) out.push_back({static_cast<int>(i) + 1, ordered[i]});
        return out;
    }
    // New matches are appended, so the search runs from the back to find the newest. Finished
    // matches count, and so do entries marked as left.
    RaceMatch* LastMatchOf(const std::string& accountId) {
        for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
            for (const auto& entry : it->players) {
                if (entry.userId == accountId) return &*it;
            }
        }
        return nullptr;
    }
    // Sends the match as it stands at the call, so the caller's order of changing score, changing
    // status and pushing decides what listeners see.
    void PushScores(const RaceMatch& match) {
        nlohmann::json scores = nlohmann::json::array();
        for (const auto& [rank, entry] : Ranks(match)) {
            scores.push_back({{"score", entry->score}, {"rank", rank}, {"userId", entry->userId},
                              {"createdAt", IsoUtc(Now())}, {"updatedAt", IsoUtc(Now())}});
        }
        nlohmann::json content = {{"deviceId", ""}, {"match", MatchJson(match)}, {"scores", scores}};
        raceSocket.Push(nlohmann::json{{"type", "score-submit"}, {"content", content}}.dump());
    }
    void PushFinished(const RaceMatch& match) {
        raceSocket.Push(nlohmann::json{{"type", "match-event"}, {"content", {{"matchId", match.id}, {"status", "FINISHED"}}}}.dump());
    }

    // Makes and registers both tokens. The expiry is stored beside the access token as well as in
    // its claims, because SignedIn checks the stored value and does not parse the token. Earlier
    // pairs of the account stay valid.
    nlohmann::json IssuePair(const std::string& accountId) {
        int64_t now = Now();
        ++serial;
        std::string access = MakeJwt({{"sub", accountId}, {"exp", now + accessLifetime}, {"jti", "a" + std::to_string(serial)}});
        std::string refresh = MakeJwt({{"sub", accountId}, {"exp", now + 30 * 24 * 3600}, {"jti", "r" + std::to_string(serial)}});
        accessTokens[access] = {accountId, now + accessLifetime};
        refreshTokens[refresh] = accountId;
        issuedRefresh.push_back(refresh);
        issuedAccess.push_back(access);
        return {{"access_token", access}, {"refresh_token", refresh}};
    }

    // Returns null for a missing "Bearer " prefix, an unknown token, an expired one or an account
    // that is gone. A token dies at its expiry second: issued at 1000 for 60 seconds, it works at
    // 1059 and is refused at 1060. The pointer is good only until an account is added.
    Account* SignedIn(const httplib::Request& req) {
        std::string authorization = req.get_header_value("Authorization");
        if (authorization.rfind("Bearer ", 0) != 0) return nullptr;
        auto it = accessTokens.find(authorization.substr(7));
        if (it == accessTokens.end() || it->second.second <= Now()) return nullptr;
        for (Account& account : accounts) {
            if (account.id == it->second.first) return &account;
        }
        return nullptr;
    }

    static nlohmann::json DefaultProfile() {
        return {{"displayName", ""}, {"avatarIconUrl", "0"}, {"gender", "UNKNOWN"}, {"age", 0}, {"region", "AE"},
                {"platform", "ANDROID"}, {"avatarIconIndex", 0}, {"backgroundIndex", 0}, {"frameIndex", 0},
                {"data", nlohmann::json::object()}};
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        std::chrono::milliseconds delay{0};
        {
            // The lock covers only the lookup and is released before the sleep, so a held-back
            // path does not block other requests or the test's own calls.
            std::lock_guard lock(mutex);
            if (auto it = delays.find(req.path); it != delays.end()) delay = it->second;
        }
        if (delay.count() > 0) std::this_thread::sleep_for(delay);

        // Held from here to the end, so requests are answered one at a time and handlers see
        // consistent state. The record is stored last, with its final status, so a delayed request
        // does not show up in Requests() while it waits.
        std::lock_guard lock(mutex);
        Request record{req.method, req.path, {}, {}, req.body, 0};
        for (const auto& [name, value] : req.params) record.query[name] = value;
        for (const auto& [name, value] : req.headers) {
            std::string lower = name;
            // std::tolower needs a value in the unsigned char range; a negative char would be
            // undefined behaviour.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            record.headers[lower] = value;
        }
        // Requests without the header keep the last value seen. It is set before answering so that
        // UserJson reports the current request's game.
        if (std::string game = req.get_header_value("X-GAME-ID"); !game.empty()) gameId = game;
        Answer(req, res);
        // Runs after the handler, so the request has had its full effect: a cut refresh answer has
        // still spent the old refresh token. Scripted answers and errors are cut as well. The
        // minimum keeps resize from padding: a limit of 50 leaves a 10-byte body whole.
        if (auto it = truncations.find(req.path); it != truncations.end()) {
            // The answer ends early, as a dropped connection leaves it.
            res.body.resize(std::min(res.body.size(), it->second));
            truncations.erase(it);
        }
        record.status = res.status;
        requests.push_back(std::move(record));
    }

    // Returns void so that a handler can send the error and leave in one return statement.
    void Error(httplib::Response& res, int status, const std::string& code, const std::string& message) {
        res.status = status;
        res.set_content(nlohmann::json{{"status", status}, {"errorCode", code}, {"message", message}}.dump(), "application/json");
    }

    // Scripted results come before any handler, which is why they change no accounts, tokens or
    // matches. With both kinds set on one path, the failures are used up first: one failure and
    // one answer give the error, then the body, then normal service.
    void Answer(const httplib::Request& req, httplib::Response& res) {
        if (auto it = failures.find(req.path); it != failures.end() && it->second.second > 0) {
            --it->second.second;
            Error(res, it->second.first, "SCRIPTED", "scripted failure");
            return;
        }
        if (auto it = scriptedAnswers.find(req.path); it != scriptedAnswers.end() && it->second.second > 0) {
            --it->second.second;
            res.status = 200;
            res.set_content(it->second.first, "application/json");
            return;
        }
        if (req.method == "POST" && req.path == "/auth-server/v1/users") return Register(req, res);
        if (req.method == "POST" && req.path == "/auth-server/token/refresh") return Refresh(req, res);
        if (req.method == "POST" && req.path == "/level-api/v2/progress") return Progress(req, res);
        // No method is checked here because Profile itself answers 405 to anything but GET and
        // PUT.
        if (req.path == "/profile-api/v1/profiles") return Profile(req, res);
        if (req.method == "GET" && req.path.rfind("/profile-api/v1/profiles/public/", 0) == 0) return PublicProfiles(req, res);
        if (req.path == "/game-api/v1/user-tags") return UserTag(req, res);
        if (req.method == "POST" && req.path == "/config-api/v1/profiler-log") return ProfilerLog(req, res);
        if (req.path.rfind(kTournamentPrefix, 0) == 0) return Tournament(req, res);
        if (req.method == "POST" && req.path == "/profanity-check-api/check") return ProfanityCheck(req, res);
        Error(res, 404, "NOT_FOUND", "no such operation");
    }

    // The profanity service takes no credentials; it judges the text by the scripted words.
    void ProfanityCheck(const httplib::Request& req, httplib::Response& res) {
        // With exceptions turned off, malformed JSON yields a discarded value that is not an
        // object, so the check below catches bad syntax and wrong shape alike. The other handlers
        // that parse a body rely on the same.
        nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("text") || !body["text"].is_string()) return Error(res, 422, "BODY", "no text");
        std::string text = body["text"].get<std::string>();
        std::string lower = text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool offensive = false;
        // A plain substring search: "bad" flags "Badger". The words were lowered by
        // SetOffensiveWords, so only the text needs lowering here. An empty word is found in every
        // text and would flag them all.
        for (const std::string& word : offensiveWords) offensive = offensive || lower.find(word) != std::string::npos;
        Json(res, {{"text", text}, {"is_offensive", offensive}, {"prediction", offensive ? 1 : 0}});
    }

    void Register(const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("X-GAME-ID").empty()) return Error(res, 400, "GAME_ID", "X-GAME-ID is required");
        nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object()) return Error(res, 400, "BODY", "not a registration");
        std::string deviceId = body.value("deviceId", "");
        Account* account = nullptr;
        for (Account& existing : accounts) {
            // An empty device id never matches, so each registration without one creates a new
            // account.
            if (!deviceId.empty() && existing.deviceId == deviceId) account = &existing;
        }
        const char* result = account ? "EXISTING" : "CREATED";
        if (!account) {
            // The starting profile is copied in, so a later SetNewProfile does not reach this
            // account.
            accounts.push_back({NewId(random), deviceId, body.value("vendorAdId", ""), newProfile, nlohmann::json()});
            // Taken after the push, since growing the vector can move its elements.
            account = &accounts.back();
        }
        nlohmann::json answer = {{"result", result},
                                 {"user", {{"id", account->id}, {"username", "player-" + account->id.substr(0, 8)},
                                           {"deviceId", account->deviceId}, {"vendorAdId", account->vendorAdId}}},
                                 {"token", IssuePair(account->id)}};
        res.status = 200;
        res.set_content(answer.dump(), "application/json");
    }

    void Refresh(const httplib::Request& req, httplib::Response& res) {
        auto it = refreshTokens.find(req.get_param_value("refreshToken"));
        if (it == refreshTokens.end()) return Error(res, 401, "INVALID_GRANT", "unknown refresh token");
        // Copied before the erase, which invalidates the iterator. The old token is gone from here
        // on, so sending it a second time gives 401.
        std::string accountId = it->second;
        refreshTokens.erase(it);
        res.status = 200;
        res.set_content(IssuePair(accountId).dump(), "application/json");
    }

    void Progress(const httplib::Request& req, httplib::Response& res) {
        if (!SignedIn(req)) return Error(res, 401, "UNAUTHORIZED", "a live access token is required");
        nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object()) return Error(res, 400, "BODY", "not a progress record");
        progress.push_back(body);
        res.status = 200;
        res.set_content("saved", "text/plain");
    }

    void Profile(const httplib::Request& req, httplib::Response& res) {
        Account* account = SignedIn(req);
        if (!account) return Error(res, 401, "UNAUTHORIZED", "a live access token is required");
        if (req.method == "PUT") {
            nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object()) return Error(res, 400, "BODY", "not a profile");
            // Merges by top-level key: a PUT of {"age": 7} leaves displayName alone, but a nested
            // object such as "data" is replaced whole.
            for (const auto& [key, value] : body.items()) account->profile[key] = value;
        } else if (req.method != "GET") {
            return Error(res, 405, "METHOD", "GET or PUT");
        }
        // Works on a copy so that userId appears in the answer without being stored in the
        // profile.
        nlohmann::json answer = account->profile;
        answer["userId"] = account->id;
        res.status = 200;
        res.set_content(answer.dump(), "application/json");
    }

    // The tag is kept per account; a save takes the query's tag and company.
    void UserTag(const httplib::Request& req, httplib::Response& res) {
        Account* account = SignedIn(req);
        if (!account) return Error(res, 401, "UNAUTHORIZED", "a live access token is required");
        if (req.method == "POST") {
            account->userTag = {{"tag", req.get_param_value("tag")}, {"company", req.get_param_value("company")}};
            res.status = 200;
            res.set_content("saved", "text/plain");
            return;
        }
        res.status = 200;
        // Before the first save the answer is 200 with no body, not an error.
        if (!account->userTag.is_null()) res.set_content(account->userTag.dump(), "application/json");
    }

    void ProfilerLog(const httplib::Request& req, httplib::Response& res) {
        if (!SignedIn(req)) return Error(res, 401, "UNAUTHORIZED", "a live access token is required");
        // Only the shape is checked and nothing is kept apart; a test finds the raw text in the
        // recorded request.
        if (!nlohmann::json::parse(req.body, nullptr, false).is_object()) return Error(res, 400, "BODY", "not a profiler log");
        res.status = 200;
        res.set_content("saved", "text/plain");
    }

    void Json(httplib::Response& res, const nlohmann::json& body) {
        res.status = 200;
        res.set_content(body.dump(), "application/json");
    }
    // No record: an empty answer, which the client reads as none.
    void Nothing(httplib::Response& res) {
        res.status = 200;
        res.set_content("", "application/json");
    }

    void Tournament(const httplib::Request& req, httplib::Response& res) {
        Account* account = SignedIn(req);
        if (!account) return Error(res, 401, "UNAUTHORIZED", "a live access token is required");
        // Splits what follows the prefix at its first slash: "ranks/abc" gives operation "ranks"
        // and argument "abc", while "submit-score" gives an empty argument. Only "ranks" reads the
        // argument; the tournament named in other paths is ignored.
        std::string rest = req.path.substr(std::string(kTournamentPrefix).size());
        std::string operation = rest.substr(0, rest.find('/'));
        std::string argument = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
        if (req.method == "GET" && operation == "event-info") {
            return Json(res, {{"active", raceActive},
                              {"eventData", {{"dayOfWeek", "MONDAY"}, {"dateRange", DateRange(raceEnd - 6 * 3600, raceEnd)}}}});
        }
        if (req.method == "GET" && operation == "last-match") {
            RaceMatch* match = LastMatchOf(account->id);
            return match ? Json(res, MatchJson(*match)) : Nothing(res);
        }
        if (req.method == "GET" && operation == "active-player") {
            RaceMatch* match = LastMatchOf(account->id);
            // Only the player's newest match is considered, so an older one still marked STARTED
            // does not make the player active.
            if (!match || match->status != "STARTED") return Nothing(res);
            for (const auto& entry : match->players) {
                if (entry.userId == account->id && !entry.left) return Json(res, PlayerJson(*match, entry));
            }
            return Nothing(res);
        }
        // Each join makes a new match, even when the player has one running, and that becomes the
        // last match.
        if (req.method == "GET" && operation == "join") {
            if (!raceActive) return Error(res, 400, "NO_EVENT", "the race event is not running");
            RaceMatch match{NewId(random), "STARTED", {}};
            // The joining player goes in first; the answer below relies on this when it takes
            // front() as the caller's entry.
            match.players.push_back({account->id, NewId(random), 0});
            for (const auto& [name, score] : raceRivals) {
                // Rivals get real accounts so that UserJson, PublicProfiles and ScoreRaceRival can
                // find their display names. New ones are made for each join, and their empty
                // device id keeps Register from ever matching them.
                Account rival{NewId(random), "", "", DefaultProfile()};
                rival.profile["displayName"] = name;
                accounts.push_back(rival);
                match.players.push_back({rival.id, NewId(random), score});
            }
            matches.push_back(match);
            // The account pointer may have moved with the rivals added.
            return Json(res, PlayerJson(matches.back(), matches.back().players.front()));
        }
        if (req.method == "POST" && operation == "submit-score") {
            std::string playerId = req.get_param_value("player");
            // Text that is not a number counts as 0. The value is added to the entry's score and
            // does not replace it: submissions of 2, 2 and 1 reach 5.
            int64_t score = std::atoll(req.get_param_value("score").c_str());
            for (RaceMatch& match : matches) {
                for (auto& entry : match.players) {
                    if (entry.playerId != playerId) continue;
                    if (entry.userId != account->id) return Error(res, 403, "FORBIDDEN", "another user's entry");
                    if (match.status != "STARTED") return Error(res, 400, "MATCH_OVER", "the match is not running");
                    entry.score += score;
                    // Built before the status changes, so the submission that reaches the target
                    // is answered with the match still STARTED, while the pushed scores already
                    // say FINISHED. No "match-event" goes out here; FinishRaceMatch sends it.
                    nlohmann::json answer = PlayerJson(match, entry);
                    if (entry.score >= kRaceTarget) match.status = "FINISHED";
                    PushScores(match);
                    return Json(res, answer);
                }
            }
            return Error(res, 404, "NO_PLAYER", "no such entry");
        }
        if (req.method == "GET" && operation == "ranks") {
            for (const RaceMatch& match : matches) {
                if (match.id != argument) continue;
                nlohmann::json ranks = nlohmann::json::array();
                for (const auto& [rank, entry] : Ranks(match)) {
                    // Entries keep no times of their own, so both stamps are the service's current
                    // time.
                    ranks.push_back({{"rank", rank}, {"score", entry->score}, {"createdAt", IsoUtc(Now())},
                                     {"updatedAt", IsoUtc(Now())}, {"user", UserJson(entry->userId)}});
                }
                return Json(res, ranks);
            }
            return Error(res, 404, "NO_MATCH", "no such match");
        }
        Error(res, 404, "NOT_FOUND", "no such tournament operation");
    }

    void PublicProfiles(const httplib::Request& req, httplib::Response& res) {
        if (!SignedIn(req)) return Error(res, 401, "UNAUTHORIZED", "a live access token is required");
        std::string ids = req.path.substr(std::string("/profile-api/v1/profiles/public/").size());
        nlohmann::json answer = nlohmann::json::array();
        for (const Account& account : accounts) {
            // Looks for each account's id inside the path text, so the separator does not matter.
            // Profiles come back in order of account creation, not of the request, and unknown ids
            // are left out without an error.
            if (ids.find(account.id) == std::string::npos) continue;
            nlohmann::json entry = account.profile;
            entry["userId"] = account.id;
            answer.push_back(entry);
        }
        res.status = 200;
        res.set_content(answer.dump(), "application/json");
    }
};

FakeBackend::FakeBackend() : state_(std::make_unique<State>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { state_->Handle(req, res); };
    // The patterns match every path, so unknown ones are recorded too and get their 404 from
    // Answer.
    state_->server.Get(".*", handler);
    state_->server.Post(".*", handler);
    state_->server.Put(".*", handler);
    state_->server.Delete(".*", handler);
    // Binding happens before the thread starts, so the port is known once the constructor returns.
    state_->port = state_->server.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) throw std::runtime_error("no loopback port for the fake back end");
    state_->thread = std::thread([this] { state_->server.listen_after_bind(); });
    // Waits up to ten seconds for the listening loop, so that a test can connect, or destroy the
    // fake, right after building it.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!state_->server.is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
}

FakeBackend::~FakeBackend() {
    // Stopping makes the listening call return, which lets the join finish. The thread uses
    // state_, so it must end before that is destroyed, and destroying a joinable std::thread would
    // terminate the process.
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

std::string FakeBackend::Url() const { return "http://127.0.0.1:" + std::to_string(state_->port); }
int FakeBackend::Port() const { return state_->port; }

// The path must equal the request's path exactly, without the query. A second call on the same
// path replaces the status and count and does not add to them.
void FakeBackend::FailNext(const std::string& path, int status, int count) {
    std::lock_guard lock(state_->mutex);
    state_->failures[path] = {status, count};
}

void FakeBackend::AnswerNext(const std::string& path, std::string body, int count) {
    std::lock_guard lock(state_->mutex);
    state_->scriptedAnswers[path] = {std::move(body), count};
}

void FakeBackend::TruncateNext(const std::string& path, size_t bytes) {
    std::lock_guard lock(state_->mutex);
    state_->truncations[path] = bytes;
}

// Steps add up: 30 and then 40 put the service 70 seconds ahead.
void FakeBackend::AdvanceClock(int seconds) {
    std::lock_guard lock(state_->mutex);
    state_->clockOffset += seconds;
}

int64_t FakeBackend::ClockOffset() const {
    std::lock_guard lock(state_->mutex);
    return state_->clockOffset;
}

// An offset already set stays in force on top of the stopped second. Calling again moves the stop
// to the machine's current second.
void FakeBackend::StopClock() {
    std::lock_guard lock(state_->mutex);
    state_->stoppedAt = NowSeconds();
}

std::chrono::system_clock::time_point FakeBackend::ServiceNow() const {
    std::lock_guard lock(state_->mutex);
    return std::chrono::system_clock::time_point(std::chrono::seconds(state_->Now()));
}

void FakeBackend::SetAccessTokenLifetime(int seconds) {
    std::lock_guard lock(state_->mutex);
    state_->accessLifetime = seconds;
}

void FakeBackend::SetOffensiveWords(std::vector<std::string> words) {
    std::lock_guard lock(state_->mutex);
    for (std::string& word : words)
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    state_->offensiveWords = std::move(words);
}

void FakeBackend::SetNewProfile(nlohmann::json profile) {
    std::lock_guard lock(state_->mutex);
    state_->newProfile = std::move(profile);
}

// Refresh tokens are untouched, so a client can still trade one for a working pair.
void FakeBackend::RevokeAccessTokens() {
    std::lock_guard lock(state_->mutex);
    state_->accessTokens.clear();
}

// Unlike the counted faults, a delay stays until it is replaced; zero turns it off.
void FakeBackend::SetDelay(const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->delays[path] = delay;
}

// Returns a copy made under the lock, so a test can walk it while the server goes on recording.
std::vector<FakeBackend::Request> FakeBackend::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::vector<FakeBackend::Request> FakeBackend::RequestsTo(const std::string& path) const {
    std::vector<Request> out;
    // Requests() takes the lock, so this method must not hold it. The loop runs over a private
    // copy, which makes moving the elements out harmless.
    for (Request& request : Requests()) {
        if (request.path == path) out.push_back(std::move(request));
    }
    return out;
}

std::vector<nlohmann::json> FakeBackend::ProgressRecords() const {
    std::lock_guard lock(state_->mutex);
    return state_->progress;
}

std::vector<FakeBackend::Account> FakeBackend::Accounts() const {
    std::lock_guard lock(state_->mutex);
    return state_->accounts;
}

std::vector<std::string> FakeBackend::IssuedRefreshTokens() const {
    std::lock_guard lock(state_->mutex);
    return state_->issuedRefresh;
}

std::vector<std::string> FakeBackend::IssuedAccessTokens() const {
    std::lock_guard lock(state_->mutex);
    return state_->issuedAccess;
}

std::string FakeBackend::GameIdSeen() const {
    std::lock_guard lock(state_->mutex);
    return state_->gameId;
}

void FakeBackend::SetRaceEvent(bool active, int64_t endUnixSeconds) {
    std::lock_guard lock(state_->mutex);
    state_->raceActive = active;
    state_->raceEnd = endUnixSeconds;
}

// Read at each join, so matches already made keep their players.
void FakeBackend::SetRaceRivals(std::vector<std::pair<std::string, int64_t>> rivals) {
    std::lock_guard lock(state_->mutex);
    state_->raceRivals = std::move(rivals);
}

std::vector<FakeBackend::RaceMatch> FakeBackend::RaceMatches() const {
    std::lock_guard lock(state_->mutex);
    return state_->matches;
}

// Put the newest match last, since the lookups by player and by rival start from the end.
void FakeBackend::SetRaceMatches(std::vector<RaceMatch> matches) {
    std::lock_guard lock(state_->mutex);
    state_->matches = std::move(matches);
}

void FakeBackend::FinishRaceMatch(const std::string& matchId) {
    std::lock_guard lock(state_->mutex);
    for (RaceMatch& match : state_->matches) {
        if (match.id != matchId) continue;
        match.status = "FINISHED";
        state_->PushFinished(match);
    }
}

// Takes the newest STARTED match that has an entry with this name. Entries whose user has no
// account are skipped, so a match set by a test needs registered users to be found here.
bool FakeBackend::ScoreRaceRival(const std::string& displayName, int64_t points) {
    std::lock_guard lock(state_->mutex);
    for (auto it = state_->matches.rbegin(); it != state_->matches.rend(); ++it) {
        if (it->status != "STARTED") continue;
        for (auto& entry : it->players) {
            const Account* account = state_->AccountOf(entry.userId);
            if (!account || account->profile.value("displayName", "") != displayName) continue;
            entry.score += points;
            // Pushed before the status changes: a rival going from 3 to 5 sends scores with the
            // match still STARTED, then the "match-event" with FINISHED.
            state_->PushScores(*it);
            if (entry.score >= kRaceTarget) {
                it->status = "FINISHED";
                state_->PushFinished(*it);
            }
            return true;
        }
    }
    return false;
}

// Hands out a reference without taking the lock; it is valid only as long as this object lives.
FakeRaceSocket& FakeBackend::RaceSocket() { return state_->raceSocket; }

std::string FakeBackend::RaceSocketUrl() const { return "http://127.0.0.1:" + std::to_string(state_->raceSocket.Port()); }

// The last part is the same for each token and proves nothing. Requests are accepted by looking
// the token up among those issued, so one made here by a test is refused by the fake, though a
// client can read its claims.
std::string FakeBackend::MakeJwt(const nlohmann::json& claims) {
    return Base64Url(R"({"alg":"none","typ":"JWT"})") + "." + Base64Url(claims.dump()) + ".c2ln";
}

}  // namespace TestSupport
