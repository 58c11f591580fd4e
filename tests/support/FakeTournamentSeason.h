#pragma once
// The server side of one tournament season, as a test's game server runs it: the status
// (New until the player joins, Playing after, Played once ended while the standings are
// stored, None after they are deleted), the join and the score posts (recorded), a two-row
// prize table, the stored standings when it ends, and the next season.

#include "tests/support/FakeGameServer.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

struct SeasonOnServer {
    explicit SeasonOnServer(FakeGameServer& fake) : server(fake) {
        fake.SetProcedure("get_tournament_status", [this](const std::string& user, const std::string&) {
            return Reply(Info(user));
        });
        fake.SetProcedure("run_tournament_join_logic", [this](const std::string& user, const std::string& payload) {
            auto data = nlohmann::json::parse(payload);
            std::lock_guard lock(mutex);
            joins.push_back(data);
            scores[user] += data["tournamentScore"].get<int>();
            return Reply(Info(user, false));
        });
        fake.SetProcedure("post_tournament_score", [this](const std::string& user, const std::string& payload) {
            auto data = nlohmann::json::parse(payload);
            std::lock_guard lock(mutex);
            posts.push_back(data);
            scores[user] += data["tournamentScore"].get<int>();
            return FakeGameServer::Reply{200, R"({"Rank":2})", {}};
        });
        fake.SetProcedure("get_tournament_prize", [](const std::string&, const std::string&) {
            return FakeGameServer::Reply{200, R"({"rank1":{"CrownPoint":100,"Coin":1000},"rank2":{"CrownPoint":80,"Coin":500}})", {}};
        });
    }

    static FakeGameServer::Reply Reply(const nlohmann::json& info) { return {200, info.dump(), {}}; }

    nlohmann::json Info(const std::string& user, bool lock = true) {
        std::unique_lock guard(mutex, std::defer_lock);
        if (lock) guard.lock();
        // Once ended: Played while the player's standings are stored, then None (the next
        // season an hour away) until the next season opens.
        const bool stored = server.StorageValue("tournament", "played_tournament_result_info", user).has_value();
        int status = ended ? (stored ? 1 : 0) : scores.count(user) ? 2 : 3;
        return {{"TournamentStatus", status},
                {"Details",
                 {{"Rank", scores.count(user) ? 2 : 0},
                  {"RemainingTimeForNextTournament", status == 0 ? 3600 : 0},
                  {"PlayedTournamentResultStorageKey", "played_tournament_result_info"},
                  {"Tournament",
                   {{"Id", "season-" + std::to_string(season)}, {"StartTime", startTime}, {"EndActive", server.Now() + 3 * 3600}}}}}};
    }

    // The next season of the same tournament (same id and storage key), starting at `start`:
    // a server that keeps one tournament id across seasons.
    void NewSeason(int start) {
        std::lock_guard lock(mutex);
        ended = false;
        scores.clear();
        startTime = start;
    }

    // The season ends: the standings are stored for the player (`stored` in place of them when given).
    void End(const std::string& user, std::optional<std::string> stored = std::nullopt) {
        std::lock_guard lock(mutex);
        ended = true;
        if (stored) {
            server.PutStorage("tournament", "played_tournament_result_info", user, *stored);
            return;
        }
        nlohmann::json standings = {{"Result",
                                     {{{"Score", 40}, {"Rank", 1}, {"OwnerId", "someone"}},
                                      {{"Score", scores[user]}, {"Rank", 2}, {"OwnerId", user}, {"DisplayName", "me"}}}}};
        server.PutStorage("tournament", "played_tournament_result_info", user, standings.dump());
    }

    // The next season opens under a new tournament id: nobody has joined it yet.
    void NextSeason() {
        std::lock_guard lock(mutex);
        ended = false;
        scores.clear();
        ++season;
    }

    std::vector<nlohmann::json> Joins() {
        std::lock_guard lock(mutex);
        return joins;
    }
    std::vector<nlohmann::json> Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }

    FakeGameServer& server;
    std::mutex mutex;
    std::map<std::string, int> scores;
    std::vector<nlohmann::json> joins;
    std::vector<nlohmann::json> posts;
    bool ended = false;
    int startTime = 1775001600;  // 2026-04-01 00:00 UTC
    int season = 1;
};

}  // namespace TestSupport
