#pragma once
// Our client of the game server's HTTP API: device sign-in, session refresh, the account,
// server procedures, storage, leaderboard and tournament records, and realtime sockets.
//
// Every call is a Task started and awaited on the main thread; the exchange itself runs on
// the network threads. A call fails with ApiResponseException when the server refuses
// (status and gRPC code kept), ConnectionException when no answer came, WireFormatError when
// the answer is garbled.
//
// Before a call with a session that has a refresh token and expires within the refresh
// window, the client refreshes the session first (both tokens replaced in place). Answers
// 500, 502, 503 and 504 are retried: at most `maxRetries` more attempts, the n-th after a
// random part of 2^n x the base delay (real time, so a virtual clock drives it in tests).
// Other refusals and connection failures are not retried.

#include "engine/async/Task.h"
#include "platform/gameserver/GameServerTypes.h"
#include "platform/gameserver/Session.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::GameServer {

class ISocket;

struct RetryConfiguration {
    int baseDelayMilliseconds = 500;
    int maxRetries = 3;
};

struct ClientConfig {
    // "http://host:port" or "https://host:port", no trailing path.
    std::string baseUrl = "http://127.0.0.1:7350";
    // Certificates (PEM) trusted beside the system's roots over https and wss (a test server's).
    std::string caFile;
    std::string serverKey = "defaultkey";
    int timeoutMilliseconds = 15000;
    RetryConfiguration retry;
    bool autoRefreshSession = true;
    int64_t autoRefreshWindowSeconds = 300;
    // The current time in unix seconds (the system clock unless a test sets one).
    std::function<int64_t()> unixNow;
    // A number in [0, 1) that scales each retry delay (uniform random unless a test sets one).
    std::function<double()> jitter;
};

// The operations the game uses; tests may stand a scripted client in its place.
class IGameServerClient {
public:
    virtual ~IGameServerClient() = default;

    // The time the client judges expiry by.
    virtual int64_t UnixNow() const = 0;

    // Signs in with a device id; with `create` false an unknown device is refused with 404.
    virtual Engine::Task<std::shared_ptr<Session>> AuthenticateDeviceAsync(std::string deviceId, bool create) = 0;
    // Signs in with a social network's access token; an unknown one is refused with 404
    // unless `create`.
    virtual Engine::Task<std::shared_ptr<Session>> AuthenticateFacebookAsync(std::string token, bool create,
                                                                             bool importFriends) = 0;
    // Links a social token or a device id to the signed-in account (409 when it belongs to
    // another account), or unlinks a device id.
    virtual Engine::Task<void> LinkFacebookAsync(std::shared_ptr<Session> session, std::string token, bool importFriends) = 0;
    virtual Engine::Task<void> LinkDeviceAsync(std::shared_ptr<Session> session, std::string deviceId) = 0;
    virtual Engine::Task<void> UnlinkDeviceAsync(std::shared_ptr<Session> session, std::string deviceId) = 0;
    // Renews the session with its refresh token; the same session object, tokens replaced.
    virtual Engine::Task<std::shared_ptr<Session>> SessionRefreshAsync(std::shared_ptr<Session> session) = 0;
    virtual Engine::Task<ApiAccount> GetAccountAsync(std::shared_ptr<Session> session) = 0;
    virtual Engine::Task<void> UpdateAccountAsync(std::shared_ptr<Session> session, ApiAccountUpdate update) = 0;
    // Calls the procedure `id` with a JSON text payload (may be empty).
    virtual Engine::Task<ApiRpc> RpcAsync(std::shared_ptr<Session> session, std::string id, std::string payload) = 0;
    virtual Engine::Task<std::vector<StorageObjectAck>> WriteStorageObjectsAsync(std::shared_ptr<Session> session,
                                                                                 std::vector<WriteStorageObject> objects) = 0;
    virtual Engine::Task<std::vector<StorageObject>> ReadStorageObjectsAsync(std::shared_ptr<Session> session,
                                                                             std::vector<StorageObjectId> ids) = 0;
    virtual Engine::Task<void> DeleteStorageObjectsAsync(std::shared_ptr<Session> session,
                                                         std::vector<StorageObjectId> ids) = 0;
    virtual Engine::Task<LeaderboardRecordList> ListLeaderboardRecordsAsync(std::shared_ptr<Session> session,
                                                                            std::string leaderboardId,
                                                                            std::vector<std::string> ownerIds, int limit,
                                                                            std::string cursor) = 0;
    virtual Engine::Task<LeaderboardRecordList> ListLeaderboardRecordsAroundOwnerAsync(std::shared_ptr<Session> session,
                                                                                       std::string leaderboardId,
                                                                                       std::string ownerId, int limit) = 0;
    virtual Engine::Task<LeaderboardRecordList> ListTournamentRecordsAsync(std::shared_ptr<Session> session,
                                                                           std::string tournamentId,
                                                                           std::vector<std::string> ownerIds, int limit,
                                                                           std::string cursor) = 0;
    // A new realtime socket to this server, not yet connected.
    virtual std::shared_ptr<ISocket> NewSocket() = 0;

    // Called on the main thread with the session whose token the server refused with 401.
    using UnauthorizedListener = std::function<void(const std::shared_ptr<Session>&)>;
    virtual void SetUnauthorizedListener(UnauthorizedListener listener) { (void)listener; }
};

class GameServerClient final : public IGameServerClient, public std::enable_shared_from_this<GameServerClient> {
public:
    static std::shared_ptr<GameServerClient> Create(ClientConfig config);

    const ClientConfig& Config() const { return config_; }

    int64_t UnixNow() const override;
    Engine::Task<std::shared_ptr<Session>> AuthenticateDeviceAsync(std::string deviceId, bool create) override;
    Engine::Task<std::shared_ptr<Session>> AuthenticateFacebookAsync(std::string token, bool create,
                                                                     bool importFriends) override;
    Engine::Task<void> LinkFacebookAsync(std::shared_ptr<Session> session, std::string token, bool importFriends) override;
    Engine::Task<void> LinkDeviceAsync(std::shared_ptr<Session> session, std::string deviceId) override;
    Engine::Task<void> UnlinkDeviceAsync(std::shared_ptr<Session> session, std::string deviceId) override;
    Engine::Task<std::shared_ptr<Session>> SessionRefreshAsync(std::shared_ptr<Session> session) override;
    Engine::Task<ApiAccount> GetAccountAsync(std::shared_ptr<Session> session) override;
    Engine::Task<void> UpdateAccountAsync(std::shared_ptr<Session> session, ApiAccountUpdate update) override;
    Engine::Task<ApiRpc> RpcAsync(std::shared_ptr<Session> session, std::string id, std::string payload) override;
    Engine::Task<std::vector<StorageObjectAck>> WriteStorageObjectsAsync(std::shared_ptr<Session> session,
                                                                         std::vector<WriteStorageObject> objects) override;
    Engine::Task<std::vector<StorageObject>> ReadStorageObjectsAsync(std::shared_ptr<Session> session,
                                                                     std::vector<StorageObjectId> ids) override;
    Engine::Task<void> DeleteStorageObjectsAsync(std::shared_ptr<Session> session, std::vector<StorageObjectId> ids) override;
    Engine::Task<LeaderboardRecordList> ListLeaderboardRecordsAsync(std::shared_ptr<Session> session,
                                                                    std::string leaderboardId,
                                                                    std::vector<std::string> ownerIds, int limit,
                                                                    std::string cursor) override;
    Engine::Task<LeaderboardRecordList> ListLeaderboardRecordsAroundOwnerAsync(std::shared_ptr<Session> session,
                                                                               std::string leaderboardId,
                                                                               std::string ownerId, int limit) override;
    Engine::Task<LeaderboardRecordList> ListTournamentRecordsAsync(std::shared_ptr<Session> session,
                                                                   std::string tournamentId,
                                                                   std::vector<std::string> ownerIds, int limit,
                                                                   std::string cursor) override;
    std::shared_ptr<ISocket> NewSocket() override;
    void SetUnauthorizedListener(UnauthorizedListener listener) override { unauthorized_ = std::move(listener); }

    // One request as the client makes it; public for the coroutine bodies in the source file.
    struct Request {
        int method = 0;  // Platform::Net::HttpMethod
        std::string path;
        std::string body;
        bool basicAuth = false;  // the server key instead of the session token
    };

    // Sends with the session's token (refreshing first when due), retrying transient answers;
    // the answer's body.
    static Engine::Task<std::string> SendAsync(std::shared_ptr<GameServerClient> self, Request request,
                                               std::shared_ptr<Session> session);

private:
    explicit GameServerClient(ClientConfig config) : config_(std::move(config)) {}

    ClientConfig config_;
    UnauthorizedListener unauthorized_;
};

}  // namespace Platform::GameServer
