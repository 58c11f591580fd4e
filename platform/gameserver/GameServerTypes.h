#pragma once
// The game server's records as our client hands them to the game: accounts, procedure
// answers, storage objects and leaderboard or tournament rows. Every field the server may
// leave out reads as its default (empty, 0, false). Scores and ranks are 64-bit on the wire;
// they stay so here.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::GameServer {

struct ApiUser {
    std::string id;
    std::string username;
    std::string displayName;
    std::string avatarUrl;
    std::string langTag;
    std::string location;
    std::string timezone;
    std::string metadata;  // JSON text
    std::string facebookId;
    bool online = false;
    int edgeCount = 0;
    std::string createTime;
    std::string updateTime;
};

struct ApiAccountDevice {
    std::string id;
    std::map<std::string, std::string> vars;
};

struct ApiAccount {
    ApiUser user;
    std::string wallet;  // JSON text
    std::string email;
    std::vector<ApiAccountDevice> devices;
    std::string customId;
    std::string verifyTime;
    std::string disableTime;
};

// The fields of an account change; an absent field stays as it is on the server.
struct ApiAccountUpdate {
    std::optional<std::string> username;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarUrl;
    std::optional<std::string> langTag;
    std::optional<std::string> location;
    std::optional<std::string> timezone;
};

// What a server procedure answered: its id and the payload text.
struct ApiRpc {
    std::string Id;
    std::string Payload;
};

struct ApiSessionAnswer {
    std::string token;
    std::string refreshToken;
    bool created = false;
};

struct WriteStorageObject {
    std::string collection;
    std::string key;
    std::string value;    // JSON object text
    std::string version;  // "" unconditional, "*" only when absent, else only when it matches
    int permissionRead = 1;
    int permissionWrite = 1;
};

struct StorageObjectId {
    std::string collection;
    std::string key;
    std::string userId;
    std::string version;
};

struct StorageObjectAck {
    std::string collection;
    std::string key;
    std::string version;
    std::string userId;
};

struct StorageObject {
    std::string collection;
    std::string key;
    std::string userId;
    std::string value;  // JSON text
    std::string version;
    int permissionRead = 0;
    int permissionWrite = 0;
    std::string createTime;
    std::string updateTime;
};

// One row of a leaderboard or a tournament.
struct LeaderboardRecord {
    std::string leaderboardId;
    std::string ownerId;
    std::string username;
    int64_t score = 0;
    int64_t subscore = 0;
    int numScore = 0;
    int maxNumScore = 0;
    std::string metadata;  // JSON text
    int64_t rank = 0;
    std::string createTime;
    std::string updateTime;
    std::string expiryTime;
};

struct LeaderboardRecordList {
    std::vector<LeaderboardRecord> records;
    std::vector<LeaderboardRecord> ownerRecords;
    std::string nextCursor;
    std::string prevCursor;
    int64_t rankCount = 0;
};

struct ApiNotification {
    std::string id;
    std::string subject;
    std::string content;  // JSON text
    int code = 0;
    std::string senderId;
    std::string createTime;
    bool persistent = false;
};

// A refusal by the server: the HTTP status (0 when there was no answer), the server's gRPC
// code and its message.
class ApiResponseException : public std::runtime_error {
public:
    ApiResponseException(long statusCode, int grpcStatusCode, const std::string& message)
        : std::runtime_error(message), StatusCode(statusCode), GrpcStatusCode(grpcStatusCode) {}
    long StatusCode;
    int GrpcStatusCode;
};

// No answer from the server at all (refused, unreachable, timed out, not HTTP).
class ConnectionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An answer that does not have the form the protocol gives it.
class WireFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform::GameServer
