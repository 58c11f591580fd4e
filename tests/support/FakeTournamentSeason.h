#pragma once
// The server side of one tournament season, as a test's game server runs it: the status
// (New until the player joins, Playing after, Tallying once ended until the standings are
// stored when a test asks for it, Played while they are stored, None after they are
// deleted), the join and the score posts (recorded), a prize table, the live standings of
// the player among scripted rivals (the tournament's records list), the stored standings
// when it ends, and the next season.

#include "tests/support/FakeGameServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// One fake game server for the whole test process: the game reads the server's address from
// its settings once per process, so every whole-game test of a binary talks to this one (each
// test's season installs its own procedures on it). Never destroyed: the process ends it.
inline FakeGameServer& ProcessGameServer() {
    static FakeGameServer* fake = new FakeGameServer("mosprigent");
    return *fake;
}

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
            if (data.contains("metadata")) metadata[user] = data["metadata"];
            PublishRecords();
            return Reply(Info(user, false));
        });
        fake.SetProcedure("post_tournament_score", [this](const std::string& user, const std::string& payload) {
            auto data = nlohmann::json::parse(payload);
            std::lock_guard lock(mutex);
            posts.push_back(data);
            scores[user] += data["tournamentScore"].get<int>();
            PublishRecords();
            return FakeGameServer::Reply{200, nlohmann::json{{"Rank", RankOf(user)}}.dump(), {}};
        });
        fake.SetProcedure("get_tournament_prize", [this](const std::string&, const std::string&) {
            std::lock_guard lock(mutex);
            return FakeGameServer::Reply{200, prizes.dump(), {}};
        });
    }

    // The server outlives the season (one per process): a call still on its way when the test
    // ends must find the procedures gone, not this season freed.
    ~SeasonOnServer() {
        server.RemoveProcedures({"get_tournament_status", "run_tournament_join_logic", "post_tournament_score", "get_tournament_prize"});
    }
    SeasonOnServer(const SeasonOnServer&) = delete;
    SeasonOnServer& operator=(const SeasonOnServer&) = delete;

    static FakeGameServer::Reply Reply(const nlohmann::json& info) { return {200, info.dump(), {}}; }

    nlohmann::json Info(const std::string& user, bool lock = true) {
        std::unique_lock guard(mutex, std::defer_lock);
        if (lock) guard.lock();
        // Once ended: Played while the player's standings are stored, then None (the next
        // season an hour away) until the next season opens.
        const bool stored = server.StorageValue("tournament", "played_tournament_result_info", user).has_value();
        int status = ended ? (stored ? 1 : tallying ? 4 : 0) : scores.count(user) ? 2 : 3;
        return {{"TournamentStatus", status},
                {"Details",
                 {{"Rank", scores.count(user) ? RankOf(user) : 0},
                  {"RemainingTimeForNextTournament", status == 0 ? 3600 : 0},
                  {"PlayedTournamentResultStorageKey", "played_tournament_result_info"},
                  {"Tournament",
                   {{"Id", "season-" + std::to_string(season)}, {"StartTime", startTime}, {"EndActive", server.Now() + 3 * 3600}}}}}};
    }

    // Other players of the season, with their scores: the standings then rank the player
    // among them (without rivals the player is second behind one other).
    void AddRival(const std::string& id, const std::string& name, int score, int crownPoint = 0) {
        std::lock_guard lock(mutex);
        rivals.push_back({id, name, score, crownPoint});
        PublishRecords();
    }
    // The player's season score as the server keeps it (as though their levels had made it).
    void SetScore(const std::string& user, int score) {
        std::lock_guard lock(mutex);
        scores[user] = score;
        PublishRecords();
    }
    void SetPrizes(nlohmann::json table) {
        std::lock_guard lock(mutex);
        prizes = std::move(table);
    }
    // The season has ended and the server is still tallying: no standings are stored yet.
    void Tally() {
        std::lock_guard lock(mutex);
        ended = true;
        tallying = true;
    }

    // The standings rows, best first (under the lock).
    nlohmann::json Standings() {
        struct Row {
            std::string id, name;
            int score, crownPoint;
        };
        std::vector<Row> rows;
        for (const auto& r : rivals) rows.push_back({r.id, r.name, r.score, r.crownPoint});
        if (rivals.empty()) rows.push_back({"someone", "someone", 40, 0});
        for (const auto& [user, score] : scores) {
            const auto& meta = metadata.count(user) ? metadata[user] : nlohmann::json::object();
            rows.push_back({user, meta.value("displayName", std::string("me")), score, meta.value("crownPoint", 0)});
        }
        // Without rivals the player stays second, whatever the scores.
        if (!rivals.empty())
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
        nlohmann::json out = nlohmann::json::array();
        for (size_t i = 0; i < rows.size(); ++i)
            out.push_back({{"Score", rows[i].score},
                           {"Rank", static_cast<int>(i) + 1},
                           {"OwnerId", rows[i].id},
                           {"DisplayName", rows[i].name},
                           {"CrownPoint", rows[i].crownPoint}});
        return out;
    }
    int RankOf(const std::string& user) {
        for (const auto& row : Standings())
            if (row["OwnerId"] == user) return row["Rank"].get<int>();
        return 0;
    }
    // The live records list of the running season's tournament (under the lock).
    void PublishRecords() {
        nlohmann::json records = nlohmann::json::array();
        for (const auto& row : Standings()) {
            nlohmann::json meta = {{"avatarIndex", 0}, {"crownPoint", row["CrownPoint"]}, {"displayName", row["DisplayName"]}};
            records.push_back({{"owner_id", row["OwnerId"]},
                               {"score", std::to_string(row["Score"].get<int>())},
                               {"rank", std::to_string(row["Rank"].get<int>())},
                               {"metadata", meta.dump()}});
        }
        server.SetRecords("season-" + std::to_string(season), records);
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
        tallying = false;
        if (stored) {
            server.PutStorage("tournament", "played_tournament_result_info", user, *stored);
            return;
        }
        nlohmann::json standings = {{"Result", Standings()}};
        server.PutStorage("tournament", "played_tournament_result_info", user, standings.dump());
    }

    // The next season opens under a new tournament id: nobody has joined it yet.
    void NextSeason() {
        std::lock_guard lock(mutex);
        ended = false;
        tallying = false;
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
    struct Rival {
        std::string id, name;
        int score = 0, crownPoint = 0;
    };
    std::map<std::string, int> scores;
    std::map<std::string, nlohmann::json> metadata;
    std::vector<Rival> rivals;
    nlohmann::json prizes = nlohmann::json::parse(R"({"rank1":{"CrownPoint":100,"Coin":1000},"rank2":{"CrownPoint":80,"Coin":500}})");
    bool tallying = false;
    std::vector<nlohmann::json> joins;
    std::vector<nlohmann::json> posts;
    bool ended = false;
    int startTime = 1775001600;  // 2026-04-01 00:00 UTC
    int season = 1;
};

}  // namespace TestSupport
