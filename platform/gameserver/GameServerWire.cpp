/*
 * Turns the game server's JSON into the client's records and the client's requests into JSON text,
 * for HTTP bodies and socket envelopes alike. Parsers of whole bodies go through ParseObject and
 * then read fields with strict helpers: a field that is absent or null gives its default, while
 * one of the wrong kind throws WireFormatError. ParseError is the lenient one, since it already
 * describes a failure. The functions keep no state between calls, so they may be called in any
 * order.
 */
#include "platform/gameserver/GameServerWire.h"

#include "engine/core/Excerpt.h"

#include <array>
#include <cctype>
#include <charconv>

namespace Platform::GameServer::Wire {
namespace {

using Json = nlohmann::json;

// The exception-free parse yields a discarded value for malformed or empty text, so bad syntax and
// a wrong top-level kind end in the same WireFormatError. The object check matters later: find on
// a JSON value that is no object just returns end, so every field would silently read as its
// default.
Json ParseObject(std::string_view body, const char* what) {
    Json doc = Json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw WireFormatError(std::string(what) + " is not a JSON object");
    return doc;
}

// An absent field, a null and an empty text all come back as "", so a caller that must have the
// field checks for empty itself, as ParseSessionAnswer does.
std::string Text(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw WireFormatError(std::string("field '") + name + "' is not a text");
    return it->get<std::string>();
}

// Only a JSON true or false is taken; 1 or "true" throws.
bool Flag(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw WireFormatError(std::string("field '") + name + "' is not a boolean");
    return it->get<bool>();
}

// Reads through Int64Field, so a number written as text is accepted here too. The range is checked
// before the cast: 3000000000 throws instead of turning into a negative int.
int Int32(const Json& object, const char* name) {
    int64_t value = Int64Field(object, name);
    if (value < INT32_MIN || value > INT32_MAX) throw WireFormatError(std::string("field '") + name + "' is out of range");
    return static_cast<int>(value);
}

// Returns a pointer into the given document, valid only while that document lives unchanged; null
// means absent or JSON null. The kind must match exactly, which suits the objects and arrays asked
// for here; nlohmann keeps signed, unsigned and floating numbers as separate kinds.
const Json* Member(const Json& object, const char* name, Json::value_t type) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    if (it->type() != type) throw WireFormatError(std::string("field '") + name + "' has the wrong kind");
    return &*it;
}

std::map<std::string, std::string> TextMap(const Json& object, const char* name) {
    std::map<std::string, std::string> out;
    if (const Json* map = Member(object, name, Json::value_t::object)) {
        for (const auto& [key, value] : map->items()) {
            // Stricter than Text: a null inside the map throws rather than reading as empty.
            if (!value.is_string()) throw WireFormatError(std::string("field '") + name + "' holds a value that is not a text");
            out[key] = value.get<std::string>();
        }
    }
    return out;
}

// Hands every entry to the callback in the server's order. An absent list gives an empty vector,
// but one entry that is not an object fails the whole list, so callbacks may rely on getting an
// object.
template <typename T, typename F>
std::vector<T> List(const Json& object, const char* name, F&& each) {
    std::vector<T> out;
    if (const Json* list = Member(object, name, Json::value_t::array)) {
        for (const Json& item : *list) {
            if (!item.is_object()) throw WireFormatError(std::string("an entry of '") + name + "' is not an object");
            out.push_back(each(item));
        }
    }
    return out;
}

// Shared by the storage read, which sends the owner, and the delete, which sends the version. An
// empty owner or version is left out of its entry rather than sent as "".
Json ObjectIds(const std::vector<StorageObjectId>& ids, bool withUser, bool withVersion) {
    // Starting from an array makes an empty id list go out as [] and not as null.
    Json list = Json::array();
    for (const StorageObjectId& id : ids) {
        Json entry = {{"collection", id.collection}, {"key", id.key}};
        if (withUser && !id.userId.empty()) entry["user_id"] = id.userId;
        if (withVersion && !id.version.empty()) entry["version"] = id.version;
        list.push_back(std::move(entry));
    }
    return Json{{"object_ids", std::move(list)}};
}

// A character's position is its six-bit value, from 0 for 'A' to 63 for '/'. Base64UrlDecode
// undoes this mapping with its own ranges, so the two must agree.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts matter where char is signed: a byte above 0x7F would otherwise be
        // sign-extended and set the bits of its neighbours.
        uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kBase64[(n >> shift) & 63];
    }
    // One or two bytes are left over, filled up with zero bits and '='. "Ma" gives n = 0x4D6100,
    // whose groups 19, 22 and 4 make "TWE=".
    if (size_t rest = bytes.size() - i; rest > 0) {
        uint32_t n = uint8_t(bytes[i]) << 16;
        if (rest == 2) n |= uint8_t(bytes[i + 1]) << 8;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += rest == 2 ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Takes both the URL alphabet ('-', '_') and the standard one ('+', '/'), with or without '=' at
// the end. Any other character, white space included, throws.
std::string Base64UrlDecode(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '-' || c == '+') value = 62;
        else if (c == '_' || c == '/') value = 63;
        else throw WireFormatError("not base64 text");
        // Old bits are shifted out of the top of the buffer, which is harmless: at most 6 bits are
        // pending before a character and 12 after it.
        buffer = (buffer << 6) | uint32_t(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Lengths of 4n, 4n+2 and 4n+3 characters leave 0, 4 and 2 bits over, which are dropped. A
    // single extra character leaves 6, too few for a byte: five characters are 30 bits, 24 of them
    // used.
    if (bits >= 6) throw WireFormatError("base64 text of an impossible length");
    return out;
}

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The loop variable is unsigned because isalnum needs a non-negative value and the high half
    // indexes kHex. '/' is 0x2F, so it becomes "%2F"; UTF-8 text is escaped byte by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Reads the middle part of the token, between the first two dots; the parts around it are not
// looked at. For "h.p.s" the dots are at 1 and 3, so the part is one character from position 2.
// Claims that are absent stay empty or 0, an expiry included.
JwtClaims DecodeJwtClaims(std::string_view token) {
    size_t first = token.find('.');
    size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos) throw WireFormatError("a session token has three parts");
    Json claims = ParseObject(Base64UrlDecode(token.substr(first + 1, second - first - 1)), "the token's claims");
    JwtClaims out;
    out.tokenId = Text(claims, "tid");
    out.userId = Text(claims, "uid");
    out.username = Text(claims, "usn");
    out.vars = TextMap(claims, "vrs");
    out.expiresAt = Int64Field(claims, "exp");
    out.issuedAt = Int64Field(claims, "iat");
    return out;
}

// Accepts a JSON integer or its decimal text, as protobuf's JSON form writes 64-bit values as
// strings. Absent or null is 0, but an empty text throws, and so does a fraction such as 1.5.
int64_t Int64Field(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        int64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "12x" stops before the end and " 12" or "+12" does not
        // parse at all. A text beyond 64 bits reports an error and falls through to the throw.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    }
    throw WireFormatError(std::string("field '") + name + "' is not a whole number");
}

// The payload is wrapped as one JSON string, so {"a":1} goes out as "{\"a\":1}". An empty payload
// gives an empty body, not a pair of quotes.
std::string EncodeRpcBody(std::string_view payload) {
    if (payload.empty()) return {};
    return Json(std::string(payload)).dump();
}

// The id is the caller's own, not read from the answer. An empty body counts as an answer with an
// empty payload, and so does an object without "payload".
ApiRpc ParseRpcAnswer(std::string_view body, std::string id) {
    ApiRpc out{std::move(id), {}};
    if (body.empty()) return out;
    out.Payload = Text(ParseObject(body, "the procedure's answer"), "payload");
    return out;
}

std::string FormatDeviceAuthentication(std::string_view deviceId) {
    return Json{{"id", std::string(deviceId)}, {"vars", Json::object()}}.dump();
}

std::string FormatSessionRefresh(std::string_view refreshToken) {
    return Json{{"token", std::string(refreshToken)}, {"vars", Json::object()}}.dump();
}

std::string FormatTokenBody(std::string_view token) {
    return Json{{"token", std::string(token)}, {"vars", Json::object()}}.dump();
}

ApiSessionAnswer ParseSessionAnswer(std::string_view body) {
    Json doc = ParseObject(body, "the session answer");
    // The values fill the struct by position, so their order must follow ApiSessionAnswer's
    // fields; swapping the two tokens would still compile.
    ApiSessionAnswer out{Text(doc, "token"), Text(doc, "refresh_token"), Flag(doc, "created")};
    if (out.token.empty()) throw WireFormatError("the session answer has no token");
    return out;
}

// An account without "user" is accepted and leaves the user's fields at their defaults, so an
// empty user id is a possible result.
ApiAccount ParseAccount(std::string_view body) {
    Json doc = ParseObject(body, "the account");
    ApiAccount out;
    if (const Json* user = Member(doc, "user", Json::value_t::object)) {
        out.user.id = Text(*user, "id");
        out.user.username = Text(*user, "username");
        out.user.displayName = Text(*user, "display_name");
        out.user.avatarUrl = Text(*user, "avatar_url");
        out.user.langTag = Text(*user, "lang_tag");
        out.user.location = Text(*user, "location");
        out.user.timezone = Text(*user, "timezone");
        out.user.metadata = Text(*user, "metadata");
        out.user.facebookId = Text(*user, "facebook_id");
        out.user.online = Flag(*user, "online");
        out.user.edgeCount = Int32(*user, "edge_count");
        out.user.createTime = Text(*user, "create_time");
        out.user.updateTime = Text(*user, "update_time");
    }
    out.wallet = Text(doc, "wallet");
    out.email = Text(doc, "email");
    out.customId = Text(doc, "custom_id");
    out.verifyTime = Text(doc, "verify_time");
    out.disableTime = Text(doc, "disable_time");
    out.devices = List<ApiAccountDevice>(doc, "devices", [](const Json& device) {
        return ApiAccountDevice{Text(device, "id"), TextMap(device, "vars")};
    });
    return out;
}

std::string FormatAccountUpdate(const ApiAccountUpdate& update) {
    Json doc = Json::object();
    // Tells absent from empty: an unset field is left out and stays as it is on the server, while
    // one set to "" is sent as "". With nothing set the body is {}.
    auto put = [&](const char* name, const std::optional<std::string>& value) {
        if (value) doc[name] = *value;
    };
    put("username", update.username);
    put("display_name", update.displayName);
    put("avatar_url", update.avatarUrl);
    put("lang_tag", update.langTag);
    put("location", update.location);
    put("timezone", update.timezone);
    return doc.dump();
}

// The value is sent as a JSON string holding JSON text, so dump escapes its quotes. Unlike in
// ObjectIds, an empty version is sent too.
std::string FormatStorageWrite(const std::vector<WriteStorageObject>& objects) {
    Json list = Json::array();
    for (const WriteStorageObject& o : objects) {
        list.push_back({{"collection", o.collection},
                        {"key", o.key},
                        {"value", o.value},
                        {"version", o.version},
                        {"permission_read", o.permissionRead},
                        {"permission_write", o.permissionWrite}});
    }
    return Json{{"objects", std::move(list)}}.dump();
}

std::vector<StorageObjectAck> ParseStorageAcks(std::string_view body) {
    return List<StorageObjectAck>(ParseObject(body, "the storage acknowledgement"), "acks", [](const Json& ack) {
        // Filled by position from four texts, version before user id as in StorageObjectAck; a
        // reordered struct would mix them up without a compile error.
        return StorageObjectAck{Text(ack, "collection"), Text(ack, "key"), Text(ack, "version"), Text(ack, "user_id")};
    });
}

std::string FormatStorageRead(const std::vector<StorageObjectId>& ids) { return ObjectIds(ids, true, false).dump(); }

std::string FormatStorageDelete(const std::vector<StorageObjectId>& ids) { return ObjectIds(ids, false, true).dump(); }

std::vector<StorageObject> ParseStorageObjects(std::string_view body) {
    return List<StorageObject>(ParseObject(body, "the storage objects"), "objects", [](const Json& o) {
        StorageObject out;
        out.collection = Text(o, "collection");
        out.key = Text(o, "key");
        out.userId = Text(o, "user_id");
        out.value = Text(o, "value");
        out.version = Text(o, "version");
        out.permissionRead = Int32(o, "permission_read");
        out.permissionWrite = Int32(o, "permission_write");
        out.createTime = Text(o, "create_time");
        out.updateTime = Text(o, "update_time");
        return out;
    });
}

// Expects an object, which List has checked for the record lists; any other JSON kind would come
// out as a record of defaults. Score, subscore and rank keep all 64 bits, while the two counts
// must fit an int.
LeaderboardRecord ParseLeaderboardRecord(const Json& r) {
    LeaderboardRecord out;
    out.leaderboardId = Text(r, "leaderboard_id");
    out.ownerId = Text(r, "owner_id");
    out.username = Text(r, "username");
    out.score = Int64Field(r, "score");
    out.subscore = Int64Field(r, "subscore");
    out.numScore = Int32(r, "num_score");
    out.maxNumScore = Int32(r, "max_num_score");
    out.metadata = Text(r, "metadata");
    out.rank = Int64Field(r, "rank");
    out.createTime = Text(r, "create_time");
    out.updateTime = Text(r, "update_time");
    out.expiryTime = Text(r, "expiry_time");
    return out;
}

LeaderboardRecordList ParseRecordList(std::string_view body) {
    Json doc = ParseObject(body, "the record list");
    LeaderboardRecordList out;
    out.records = List<LeaderboardRecord>(doc, "records", ParseLeaderboardRecord);
    out.ownerRecords = List<LeaderboardRecord>(doc, "owner_records", ParseLeaderboardRecord);
    out.nextCursor = Text(doc, "next_cursor");
    out.prevCursor = Text(doc, "prev_cursor");
    out.rankCount = Int64Field(doc, "rank_count");
    return out;
}

// Builds the exception and leaves throwing it to the caller. Fields of the wrong kind are skipped
// rather than read with Text, whose WireFormatError would hide the HTTP status. A 502 with an HTML
// body gives code 0 and "the game server answered 502".
ApiResponseException ParseError(long statusCode, std::string_view body) {
    std::string message;
    int code = 0;
    Json doc = Json::parse(body, nullptr, false);
    if (doc.is_object()) {
        auto text = [&](const char* name) {
            auto it = doc.find(name);
            return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        message = text("message");
        if (message.empty()) message = text("error");
        if (auto it = doc.find("code"); it != doc.end() && it->is_number_integer()) code = it->get<int>();
    }
    if (message.empty()) message = "the game server answered " + std::to_string(statusCode);
    // The message ends up in log lines: a server's long text is cut to its start.
    return ApiResponseException(statusCode, code, Engine::Excerpt(message));
}

// The payload sits under its kind as the key: cid "7", kind "ping" and an empty object give
// {"cid":"7","ping":{}}. An empty cid is left out.
std::string FormatEnvelope(std::string_view cid, std::string_view kind, const Json& body) {
    Json doc = Json::object();
    if (!cid.empty()) doc["cid"] = std::string(cid);
    doc[std::string(kind)] = body;
    return doc.dump();
}

// The reverse of FormatEnvelope: the one key beside "cid" names the kind. {"cid":"3","pong":{}}
// gives cid "3", kind "pong" and an empty object, while a push leaves the cid empty. The body may
// be any JSON kind, so whoever reads it checks that.
Envelope ParseEnvelope(std::string_view text) {
    Json doc = ParseObject(text, "a socket message");
    Envelope out;
    out.cid = Text(doc, "cid");
    for (auto& [key, value] : doc.items()) {
        if (key == "cid") continue;
        if (!out.kind.empty()) throw WireFormatError("a socket message carries more than one payload");
        out.kind = key;
        out.body = value;
    }
    if (out.kind.empty()) throw WireFormatError("a socket message carries no payload");
    return out;
}

ApiNotification ParseNotification(const Json& n) {
    // An envelope's body need not be an object, and without this check a text or an array would
    // pass as an empty notification.
    if (!n.is_object()) throw WireFormatError("a notification is not an object");
    ApiNotification out;
    out.id = Text(n, "id");
    out.subject = Text(n, "subject");
    out.content = Text(n, "content");
    out.code = Int32(n, "code");
    out.senderId = Text(n, "sender_id");
    out.createTime = Text(n, "create_time");
    out.persistent = Flag(n, "persistent");
    return out;
}

}  // namespace Platform::GameServer::Wire
