/*
 * Reads one leaderboard in two layers. The list controller makes the raw server requests and turns
 * any failure into a logged null; LeaderboardController builds the screen's rows on top of it,
 * asking for the records around the player first and for the top only if those rows call for it.
 * The public reads hand copies of the id and limits to static coroutine bodies, so a read in
 * progress doesn't depend on the controller object.
 */
#include "game/competition/leaderboard/LeaderboardController.h"

#include "engine/core/Log.h"
#include "game/competition/ServerRecordCasts.h"
#include "game/competition/leaderboard/LeaderboardRules.h"
#include "game/online/connection/NakamaManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Leaderboard {
namespace {

using TarvoStudio::Auth::NakamaManager;

constexpr const char* kNoConnection = NakamaManager::kNoConnection;

// A usable connection that holds a session.
Engine::Task<InstanceRef<NakamaManager>> UsableConnection() {
    Engine::Task<InstanceRef<NakamaManager>> usable = NakamaManager::UsableAsync();
    auto manager = co_await usable;
    // A connection without a session is turned into an exception here, so both reads below can use
    // Session() without checking it again.
    if (!manager->Session()) throw std::runtime_error(kNoConnection);
    co_return manager;
}

}  // namespace

Engine::Task<std::optional<RecordList>> LeaderboardRecordListController::GetLeaderboardRecordsAsync(std::string leaderboardId,
                                                                                                   int limit,
                                                                                                   std::string cursor) {
    try {
        Engine::Task<InstanceRef<NakamaManager>> connect = UsableConnection();
        auto manager = co_await connect;
        Engine::Task<RecordList> read = manager->Client()->ListLeaderboardRecordsAsync(manager->Session(), leaderboardId, {},
                                                                                       limit, cursor);
        RecordList list = co_await read;
        Engine::Log::Info(fmt::format(kTopLog, list.records.size()));
        // A list without records is returned as a list, not as null; the controller's methods are
        // the ones that fold the empty case into null.
        co_return list;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kTopError) + e.what());
    }
    co_return std::nullopt;
}

Engine::Task<std::optional<RecordList>> LeaderboardRecordListController::GetLeaderboardRecordsAroundOwnerAsync(
    std::string leaderboardId, std::string ownerId, int limit) {
    try {
        Engine::Task<InstanceRef<NakamaManager>> connect = UsableConnection();
        auto manager = co_await connect;
        // The limit covers the whole window around the owner, not each side of it.
        Engine::Task<RecordList> read =
            manager->Client()->ListLeaderboardRecordsAroundOwnerAsync(manager->Session(), leaderboardId, ownerId, limit);
        RecordList list = co_await read;
        Engine::Log::Info(fmt::format(kAroundLog, list.records.size()));
        co_return list;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kAroundError) + e.what());
    }
    co_return std::nullopt;
}

std::vector<CustomLeaderboardRecord> LeaderboardController::Convert(const RecordList& list) {
    std::vector<Util::GameServerRecord> rows;
    rows.reserve(list.records.size());
    // GameServerRecord takes score and rank as text, so a score of 120 is passed on as "120".
    // Owner id and metadata go through as they are.
    for (const auto& r : list.records) rows.push_back({std::to_string(r.score), std::to_string(r.rank), r.ownerId, r.metadata});
    return Util::ServerRecordCasts::CastToCustomLeaderboardRecords(rows);
}

Engine::Task<std::optional<std::vector<CustomLeaderboardRecord>>> LeaderboardController::GetLeaderboardRecords() const {
    // Not a coroutine itself: it passes the members by value, so the controller may be destroyed,
    // or its limits changed, while the read is suspended.
    return ReadBody(LeaderboardId, AroundYouLimit, PodiumLimit);
}

Engine::Task<std::optional<std::vector<CustomLeaderboardRecord>>> LeaderboardController::ReadBody(std::string id,
                                                                                                 int aroundLimit,
                                                                                                 int topLimit) {
    try {
        auto manager = NakamaManager::instance();
        // The session is needed before any request because the player's own id decides whose
        // surroundings are read. Without one the result is null and nothing is sent.
        if (!manager || !manager->Session()) throw std::runtime_error(kNoConnection);
        // Kept as a separate string, since the same id is needed again after the co_await, when
        // the manager may hold another session.
        const std::string me = manager->Session()->UserId();
        Engine::Task<std::optional<RecordList>> aroundRead =
            LeaderboardRecordListController::GetLeaderboardRecordsAroundOwnerAsync(id, me, aroundLimit);
        std::optional<RecordList> around = co_await aroundRead;
        // A null here has already been logged by the helper; an empty list is simply no data.
        // Returning for both also makes the front() below valid.
        if (!around || around->records.empty()) co_return std::nullopt;
        const auto& first = around->records.front();
        Engine::Log::Info(kAroundFirstLog);
        Engine::Log::Info(fmt::format(kFirstRecordLog, first.ownerId + " " + std::to_string(first.rank)));
        std::vector<CustomLeaderboardRecord> aroundRows = Convert(*around);
        // Decided on the converted rows, so a player for whom they suffice costs one request and
        // not two.
        if (!NeedsTopRead(aroundRows, me)) co_return aroundRows;
        Engine::Task<std::optional<RecordList>> topRead =
            LeaderboardRecordListController::GetLeaderboardRecordsAsync(id, topLimit, "");
        std::optional<RecordList> top = co_await topRead;
        // A failed top read leaves the records around the player.
        std::vector<CustomLeaderboardRecord> topRows = top ? Convert(*top) : std::vector<CustomLeaderboardRecord>{};
        // The top rows go in as the first argument and the rows around the player as the second;
        // swapping them would change what the screen lists first.
        co_return JoinReads(std::move(topRows), aroundRows);
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(kReadError, e.what()));
    }
    co_return std::nullopt;
}

Engine::Task<std::optional<RecordList>> LeaderboardController::GetLeaderboardPodiumRecords() const {
    // Passes copies for the same reason as GetLeaderboardRecords.
    return PodiumBody(LeaderboardId, PodiumLimit);
}

Engine::Task<std::optional<RecordList>> LeaderboardController::PodiumBody(std::string id, int limit) {
    try {
        Engine::Task<std::optional<RecordList>> read = LeaderboardRecordListController::GetLeaderboardRecordsAsync(id, limit, "");
        std::optional<RecordList> top = co_await read;
        // Folds an empty board into null, so a caller that gets a list can rely on at least one
        // record in it.
        if (!top || top->records.empty()) co_return std::nullopt;
        co_return top;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(kPodiumError, e.what()));
    }
    co_return std::nullopt;
}

}  // namespace Leaderboard
