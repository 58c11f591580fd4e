#pragma once
// The game server's wire forms, one function per form: JSON with snake_case names, 64-bit
// integers as strings (a number is accepted too), absent fields as defaults, procedure
// payloads encoded twice over HTTP, JSON text inside JSON (metadata, wallet, storage values),
// unpadded base64url token claims and the realtime socket's envelope. A parse that meets a
// text of the wrong form throws WireFormatError; none of them has undefined behaviour.

#include "platform/gameserver/GameServerTypes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::GameServer::Wire {

// The claims of a session token.
struct JwtClaims {
    std::string tokenId;   // "tid"
    std::string userId;    // "uid"
    std::string username;  // "usn"
    std::map<std::string, std::string> vars;  // "vrs"
    int64_t expiresAt = 0;  // "exp", unix seconds
    int64_t issuedAt = 0;   // "iat", 0 when absent
};
// Reads the claims of a token "header.payload.signature" (the payload unpadded base64url,
// padding tolerated). The signature is not checked: only the server can.
JwtClaims DecodeJwtClaims(std::string_view token);

std::string Base64Encode(std::string_view bytes);
// base64url or base64, with or without padding; throws for a character outside the alphabet.
std::string Base64UrlDecode(std::string_view text);
std::string UrlEncode(std::string_view text);

// A 64-bit integer field: a decimal string or a number; absent or null reads 0.
int64_t Int64Field(const nlohmann::json& object, const char* name);

// The body of a procedure call over HTTP: the payload text as a JSON string (empty stays empty).
std::string EncodeRpcBody(std::string_view payload);
ApiRpc ParseRpcAnswer(std::string_view body, std::string id);

std::string FormatDeviceAuthentication(std::string_view deviceId);
std::string FormatSessionRefresh(std::string_view refreshToken);
// {"token": ..., "vars": {}}: a social network's access token.
std::string FormatTokenBody(std::string_view token);
ApiSessionAnswer ParseSessionAnswer(std::string_view body);

ApiAccount ParseAccount(std::string_view body);
std::string FormatAccountUpdate(const ApiAccountUpdate& update);

std::string FormatStorageWrite(const std::vector<WriteStorageObject>& objects);
std::vector<StorageObjectAck> ParseStorageAcks(std::string_view body);
std::string FormatStorageRead(const std::vector<StorageObjectId>& ids);
std::vector<StorageObject> ParseStorageObjects(std::string_view body);
std::string FormatStorageDelete(const std::vector<StorageObjectId>& ids);

LeaderboardRecord ParseLeaderboardRecord(const nlohmann::json& record);
LeaderboardRecordList ParseRecordList(std::string_view body);

// A refusal from its status and body ({"code","message","error"}; any body tolerated).
ApiResponseException ParseError(long statusCode, std::string_view body);

// One realtime message: its cid (empty for a push), the name of its one payload field and
// that field's value.
struct Envelope {
    std::string cid;
    std::string kind;
    nlohmann::json body;
};
std::string FormatEnvelope(std::string_view cid, std::string_view kind, const nlohmann::json& body);
Envelope ParseEnvelope(std::string_view text);
ApiNotification ParseNotification(const nlohmann::json& notification);

}  // namespace Platform::GameServer::Wire
