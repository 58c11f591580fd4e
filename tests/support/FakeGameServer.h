#pragma once
// A game server on loopback for the tests, written from the server's published protocol: the
// HTTP API (device sign-in, session refresh, account, procedures, storage, leaderboard and
// tournament records) and the realtime socket on "/ws", on one port. It keeps accounts,
// sessions with their expiries on a clock of its own (tests move it), storage objects, records
// and the procedures the game calls, and can be told to misbehave: a status for the next
// requests on a path, a slow answer, every token refused, dropped sockets, replies held back
// and sent in reverse order.
//
// Everything it hears is recorded, so tests can check what went over the wire.

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace TestSupport {

class FakeGameServer {
public:
    struct Account {
        std::string userId;
        std::string deviceId;
        std::string username;
        std::string displayName;
        std::string avatarUrl;
        std::string langTag;
        std::string location;
        std::string timezone;
        std::string metadata = "{}";
        nlohmann::json wallet = nlohmann::json::object();
    };
    struct Recorded {
        std::string method;
        std::string path;   // without the query
        std::string query;  // without the '?'
        std::string authorization;
        std::string body;
    };
    // What a procedure answers: a payload text, or a refusal.
    struct Reply {
        int status = 200;
        std::string payload;
        std::string error;
    };
    using Procedure = std::function<Reply(const std::string& userId, const std::string& payload)>;

    explicit FakeGameServer(std::string serverKey = "defaultkey");
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    std::string Url() const;
    const std::string& ServerKey() const { return serverKey_; }

    // The fake's clock (unix seconds): the system clock moved by what the tests added.
    int64_t Now() const;
    void AdvanceClock(int64_t seconds);
    void SetTokenExpiry(int64_t seconds, int64_t refreshSeconds = 3600);

    // Procedures beside the built-in "update_user_metadata" and "update_wallet".
    void SetProcedure(const std::string& id, Procedure procedure);
    // Takes procedures away and returns once no procedure call is running any more, so the
    // owner of what they captured may go (a test's data on a server that outlives the test).
    void RemoveProcedures(const std::vector<std::string>& ids);

    // Faults. A path prefix matches the request's path ("/v2/rpc/" matches every procedure).
    void FailNext(const std::string& pathPrefix, int status, int times = 1);
    void DelayNext(const std::string& pathPrefix, int milliseconds, int times = 1);
    // The scripted failures and delays not used yet are dropped.
    void ClearFaults();
    // Every token issued so far is refused from now on (a server restart with a new key).
    void RevokeSessions();
    // Closes every open socket without a close frame.
    void DropSockets();
    // The next `count` socket requests get no reply until all have come; then they are answered
    // last first.
    void HoldSocketReplies(int count);
    // Sends a notification push to the user's open sockets.
    void PushNotification(const std::string& userId, const std::string& subject, const std::string& contentJson);

    // State, for setting up and checking.
    std::optional<Account> AccountOfDevice(const std::string& deviceId) const;
    std::optional<Account> AccountOfUser(const std::string& userId) const;
    // A social network account the fake knows by its access token (its user id).
    std::string AddFacebookAccount(const std::string& token, const std::string& displayName);
    // Makes an account for a device ahead of the test.
    Account AddAccount(const std::string& deviceId, const std::string& displayName = {});
    void EditAccount(const std::string& userId, const std::function<void(Account&)>& edit);
    std::optional<std::string> StorageValue(const std::string& collection, const std::string& key,
                                            const std::string& userId) const;
    void PutStorage(const std::string& collection, const std::string& key, const std::string& userId,
                    const std::string& value);
    // Rows of a tournament (or leaderboard) as its records list answers them.
    void SetRecords(const std::string& id, nlohmann::json records);
    // Level feedback: the "feedback_options" document that "get_feedback_options_rpc" answers for
    // a language (a language without one is refused), and every payload that
    // "send_feedback_response_rpc" received, as it came.
    void SetFeedbackOptions(const std::string& lang, nlohmann::json options);
    void ClearFeedbackOptions();
    std::vector<std::string> FeedbackPosts() const;

    // Leaderboards as the server keeps them: rows ranked by score, highest first (an earlier
    // row first on a tie). The built-in "submit_score_rpc" writes the player's row on the four
    // boards ("global_lifetime_leaderboard" and the region's "regional_lifetime_leaderboard_"
    // + region take the lifetime score when it is higher, the two periodic boards add the
    // periodic score). A board's records list answers its top (the limit), and the records
    // around an owner answer a window of the limit around the owner's row (none when the owner
    // has no row). Boards win over SetRecords rows of the same id.
    struct BoardRow {
        std::string ownerId;
        std::string username;
        int64_t score = 0;
        std::string metadata = "{}";  // JSON text
    };
    void SetBoardRow(const std::string& board, BoardRow row);
    // `count` other players ("lb-player-<n>", "Player <n>") on the four boards of the region,
    // the first with `topScore`, each next one `step` lower; periodic scores a tenth of those.
    // Metadata carries their names, avatars 0..14 and crown points (every fourth player none).
    void SeedLeaderboardPlayers(int count, const std::string& region, int64_t topScore = 30000, int64_t step = 97);
    std::vector<BoardRow> Board(const std::string& board) const;
    // The owner's 1-based rank on the board, 0 without a row.
    int64_t RankOnBoard(const std::string& board, const std::string& ownerId) const;
    // The score procedure's payloads, in order.
    std::vector<nlohmann::json> ScorePosts() const;

    std::vector<Recorded> Requests() const;
    int Count(const std::string& method, const std::string& pathPrefix) const;
    int SocketCount() const;
    std::vector<std::string> SocketMessages() const;

private:
    struct Session {
        std::string userId;
        int64_t expiresAt = 0;
        bool refresh = false;
    };
    struct StoredObject {
        std::string value;
        std::string version;
        int permissionRead = 1;
        int permissionWrite = 1;
    };
    struct Fault {
        std::string prefix;
        int status = 0;
        int delayMs = 0;
        int times = 0;
    };
    struct SocketPeer;
    struct HttpAnswer {
        int status = 200;
        std::string body;
    };

    struct Io;
    void AcceptLoop();
    void Serve(std::shared_ptr<void> socket);
    HttpAnswer Route(const std::string& method, const std::string& path, const std::string& query,
                     const std::string& authorization, const std::string& body);
    HttpAnswer Authenticate(const std::string& query, const std::string& body);
    HttpAnswer RefreshSession(const std::string& body);
    HttpAnswer AuthenticateFacebook(const std::string& query, const std::string& body);
    HttpAnswer Link(const std::string& path, const std::string& userId, const std::string& body);
    HttpAnswer CallProcedure(const std::string& userId, std::string id, const std::string& body);
    HttpAnswer Storage(const std::string& method, const std::string& path, const std::string& userId,
                       const std::string& body);
    nlohmann::json Records(const std::string& id, const std::string& query, const std::string& owner) const;
    nlohmann::json BoardRecords(const std::vector<BoardRow>& rows, const std::string& id, const std::string& query,
                                const std::string& owner) const;
    void WriteBoard(const std::string& board, const std::string& ownerId, const std::string& metadata, int64_t score,
                    bool add);
    Reply SubmitScore(const std::string& userId, const std::string& payload);
    nlohmann::json SessionAnswer(const std::string& userId, bool created);
    std::string Token(const std::string& userId, int64_t expiresAt);
    std::optional<std::string> UserOfBearer(const std::string& authorization) const;
    std::optional<std::string> UserOfToken(const std::string& token) const;
    nlohmann::json AccountJson(const Account& account) const;
    Reply RunProcedure(const std::string& userId, const std::string& id, const std::string& payload);
    std::optional<Fault> TakeFault(const std::string& path);
    void ReadSocket(std::shared_ptr<SocketPeer> peer);
    std::string SocketReply(const std::string& userId, const std::string& text);

    std::string serverKey_;
    std::unique_ptr<Io> io_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    // Held shared while a procedure runs; RemoveProcedures takes it whole to wait for them.
    std::shared_mutex procedureCalls_;
    std::vector<std::thread> threads_;
    std::set<int> openFds_;
    int64_t clockOffset_ = 0;
    int64_t tokenExpiry_ = 60;
    int64_t refreshExpiry_ = 3600;
    int nextUser_ = 0;
    int nextToken_ = 0;
    std::map<std::string, Account> accounts_;  // by user id
    std::map<std::string, std::string> devices_;
    std::map<std::string, std::string> facebook_;  // access token -> user id
    std::map<std::string, Session> sessions_;  // by token
    std::map<std::tuple<std::string, std::string, std::string>, StoredObject> storage_;
    std::map<std::string, nlohmann::json> records_;
    std::map<std::string, nlohmann::json> feedbackOptions_;  // by language code
    std::vector<std::string> feedbackPosts_;
    std::map<std::string, std::vector<BoardRow>> boards_;  // ranked, best first
    std::vector<nlohmann::json> scorePosts_;
    std::map<std::string, Procedure> procedures_;
    std::vector<Fault> faults_;
    std::vector<Recorded> requests_;
    std::vector<std::shared_ptr<SocketPeer>> sockets_;
    std::vector<std::string> socketMessages_;
    int holdReplies_ = 0;
};

}  // namespace TestSupport
