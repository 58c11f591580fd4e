#include "platform/gameserver/GameServerWire.h"
#include "platform/gameserver/Session.h"

#include <gtest/gtest.h>

using namespace Platform::GameServer;

namespace {

std::string UnpaddedClaims(const std::string& json) {
    std::string text = Wire::Base64Encode(json);
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return text;
}

std::string Token(const std::string& claims) { return "eyJhbGciOiJIUzI1NiJ9." + UnpaddedClaims(claims) + ".sig"; }

}  // namespace

TEST(GameServerWire, Int64FieldsReadStringsNumbersAndAbsentAsZero) {
    struct Case {
        const char* json;
        int64_t value;
    };
    for (Case c : {Case{R"({"score":"1200"})", 1200}, Case{R"({"score":"-5"})", -5},
                   Case{R"({"score":"9223372036854775807"})", INT64_MAX}, Case{R"({"score":42})", 42},
                   Case{R"({})", 0}, Case{R"({"score":null})", 0}}) {
        EXPECT_EQ(Wire::Int64Field(nlohmann::json::parse(c.json), "score"), c.value) << c.json;
    }
    for (const char* bad : {R"({"score":"12a"})", R"({"score":""})", R"({"score":"99999999999999999999"})",
                            R"({"score":1.5})", R"({"score":true})"}) {
        EXPECT_THROW(Wire::Int64Field(nlohmann::json::parse(bad), "score"), WireFormatError) << bad;
    }
}

TEST(GameServerWire, ProcedurePayloadsTravelEncodedTwice) {
    struct Case {
        std::string payload;
        std::string body;
    };
    for (const Case& c : {Case{R"({"word":"house"})", R"("{\"word\":\"house\"}")"}, Case{"", ""},
                          Case{R"({"t":"\"q\" \\ ü"})", R"("{\"t\":\"\\\"q\\\" \\\\ ü\"}")"}}) {
        EXPECT_EQ(Wire::EncodeRpcBody(c.payload), c.body) << c.payload;
        // What the server does with it: one JSON string holding the payload text.
        if (!c.body.empty()) {
            EXPECT_EQ(nlohmann::json::parse(c.body).get<std::string>(), c.payload);
        }
    }
    EXPECT_EQ(Wire::ParseRpcAnswer(R"({"payload":"{\"Rank\":3}"})", "post").Payload, R"({"Rank":3})");
    EXPECT_EQ(Wire::ParseRpcAnswer(R"({})", "x").Payload, "");
    EXPECT_EQ(Wire::ParseRpcAnswer("", "x").Payload, "");
    EXPECT_THROW(Wire::ParseRpcAnswer(R"({"payload":{"Rank":3}})", "x"), WireFormatError);
    EXPECT_THROW(Wire::ParseRpcAnswer("<html>", "x"), WireFormatError);
}

TEST(GameServerWire, TokenClaimsDecodeUnpaddedAndPadded) {
    // Claim texts whose base64 needs 0, 1 and 2 padding characters.
    for (std::string extra : {"", "a", "ab"}) {
        std::string claims = R"({"tid":"t1","uid":"u-7","usn":"player)" + extra +
                             R"(","vrs":{"k":"v"},"exp":1767225600,"iat":1767225540})";
        Wire::JwtClaims decoded = Wire::DecodeJwtClaims(Token(claims));
        EXPECT_EQ(decoded.userId, "u-7");
        EXPECT_EQ(decoded.username, "player" + extra);
        EXPECT_EQ(decoded.expiresAt, 1767225600);
        EXPECT_EQ(decoded.issuedAt, 1767225540);
        EXPECT_EQ(decoded.vars.at("k"), "v");
        std::string padded = "h." + Wire::Base64Encode(claims) + ".s";
        EXPECT_EQ(Wire::DecodeJwtClaims(padded).userId, "u-7");
    }
    EXPECT_EQ(Wire::DecodeJwtClaims(Token(R"({"uid":"u","exp":5})")).issuedAt, 0);  // older servers
    for (const std::string& bad : {std::string("no-dots"), std::string("a.b"), std::string("a.!!!.c"),
                                   "a." + UnpaddedClaims("[1]") + ".c", "a." + UnpaddedClaims("{\"exp\":\"x\"}") + ".c"}) {
        EXPECT_THROW(Wire::DecodeJwtClaims(bad), WireFormatError) << bad;
    }
}

TEST(GameServerWire, SessionsJudgeExpiryAndMaskTheirTokens) {
    std::string auth = Token(R"({"uid":"u-1","usn":"p","exp":1000})");
    std::string refresh = Token(R"({"uid":"u-1","exp":5000})");
    auto session = Session::Restore(auth, refresh);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->HasExpired(1000));
    EXPECT_TRUE(session->HasExpired(1001));
    EXPECT_FALSE(session->HasRefreshExpired(4999));
    EXPECT_EQ(session->UserId(), "u-1");
    std::string text = session->ToString();
    EXPECT_EQ(text.find(auth), std::string::npos);
    EXPECT_EQ(text.find(refresh), std::string::npos);
    EXPECT_EQ(text.find("eyJ"), std::string::npos);
    EXPECT_NE(text.find("u-1"), std::string::npos);

    EXPECT_FALSE(Session::Restore("garbage"));
    auto restored = Session::Restore(auth);  // a stored token alone cannot refresh
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->HasRefreshExpired(0));
    EXPECT_FALSE(restored->Update("garbage", refresh));
    EXPECT_EQ(restored->AuthToken(), auth);
}

TEST(GameServerWire, AccountsReadAbsentFieldsAsDefaultsAndKeepInnerJsonAsText) {
    ApiAccount full = Wire::ParseAccount(R"({"user":{"id":"u1","username":"a","display_name":"Ann","avatar_url":"4",
        "location":"TR","metadata":"{\"crownPoint\":5}","online":true,"edge_count":2},
        "wallet":"{\"coins\":100}","devices":[{"id":"device-000001","vars":{"k":"v"}}]})");
    EXPECT_EQ(full.user.displayName, "Ann");
    EXPECT_EQ(full.user.avatarUrl, "4");
    EXPECT_EQ(full.user.metadata, R"({"crownPoint":5})");
    EXPECT_EQ(full.wallet, R"({"coins":100})");
    EXPECT_TRUE(full.user.online);
    ASSERT_EQ(full.devices.size(), 1u);
    EXPECT_EQ(full.devices[0].vars.at("k"), "v");

    ApiAccount bare = Wire::ParseAccount(R"({"user":{"id":"u2"}})");
    EXPECT_EQ(bare.user.displayName, "");
    EXPECT_EQ(bare.user.location, "");
    EXPECT_FALSE(bare.user.online);
    EXPECT_EQ(bare.user.edgeCount, 0);
    EXPECT_EQ(bare.wallet, "");
    EXPECT_TRUE(bare.devices.empty());

    for (const char* bad : {"[]", R"({"user":[]})", R"({"user":{"id":5}})", R"({"wallet":{"coins":1}})"}) {
        EXPECT_THROW(Wire::ParseAccount(bad), WireFormatError) << bad;
    }
}

TEST(GameServerWire, AccountUpdatesSendOnlyTheFieldsGiven) {
    ApiAccountUpdate update;
    update.displayName = "Guest_abc";
    update.location = "";
    nlohmann::json sent = nlohmann::json::parse(Wire::FormatAccountUpdate(update));
    EXPECT_EQ(sent, nlohmann::json::parse(R"({"display_name":"Guest_abc","location":""})"));
    EXPECT_EQ(Wire::FormatAccountUpdate({}), "{}");
}

TEST(GameServerWire, RecordListsReadStringScoresAndRanks) {
    LeaderboardRecordList list = Wire::ParseRecordList(R"({"records":[
        {"owner_id":"u1","username":"a","score":"1200","subscore":"3","rank":"1","num_score":2,"metadata":"{}"},
        {"owner_id":"u2","rank":"2"}],"rank_count":"17","next_cursor":"c"})");
    ASSERT_EQ(list.records.size(), 2u);
    EXPECT_EQ(list.records[0].score, 1200);
    EXPECT_EQ(list.records[0].subscore, 3);
    EXPECT_EQ(list.records[0].numScore, 2);
    EXPECT_EQ(list.records[1].score, 0);
    EXPECT_EQ(list.records[1].rank, 2);
    EXPECT_EQ(list.rankCount, 17);
    EXPECT_EQ(list.nextCursor, "c");
    EXPECT_TRUE(Wire::ParseRecordList("{}").records.empty());
    EXPECT_THROW(Wire::ParseRecordList(R"({"records":[{"score":"x"}]})"), WireFormatError);
}

TEST(GameServerWire, StorageFormsCarryValuesAsText) {
    nlohmann::json write = nlohmann::json::parse(Wire::FormatStorageWrite({{"tournament", "k", R"({"a":1})", "*", 2, 1}}));
    EXPECT_EQ(write["objects"][0]["value"], R"({"a":1})");
    EXPECT_EQ(write["objects"][0]["version"], "*");
    EXPECT_EQ(write["objects"][0]["permission_read"], 2);
    nlohmann::json read = nlohmann::json::parse(Wire::FormatStorageRead({{"tournament", "k", "u1", ""}}));
    EXPECT_EQ(read, nlohmann::json::parse(R"({"object_ids":[{"collection":"tournament","key":"k","user_id":"u1"}]})"));
    std::vector<StorageObject> objects = Wire::ParseStorageObjects(
        R"({"objects":[{"collection":"c","key":"k","user_id":"u","value":"{\"Result\":[]}","version":"v1","permission_read":1}]})");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].value, R"({"Result":[]})");
    EXPECT_EQ(objects[0].permissionWrite, 0);
}

TEST(GameServerWire, ErrorsKeepStatusCodeAndMessage) {
    struct Case {
        long status;
        const char* body;
        int code;
        const char* message;
    };
    for (Case c : {Case{401, R"({"error":"Auth token invalid","message":"Auth token invalid","code":16})", 16, "Auth token invalid"},
                   Case{404, R"({"message":"User account not found.","code":5})", 5, "User account not found."},
                   Case{400, R"({"error":"bad","code":3})", 3, "bad"},
                   Case{502, "<html>Bad gateway</html>", 0, "the game server answered 502"}}) {
        ApiResponseException e = Wire::ParseError(c.status, c.body);
        EXPECT_EQ(e.StatusCode, c.status);
        EXPECT_EQ(e.GrpcStatusCode, c.code);
        EXPECT_STREQ(e.what(), c.message);
    }
}

TEST(GameServerWire, SocketEnvelopesCarryOneKindAndAnOptionalCid) {
    EXPECT_EQ(nlohmann::json::parse(Wire::FormatEnvelope("3", "rpc", {{"id", "x"}, {"payload", "{}"}})),
              nlohmann::json::parse(R"({"cid":"3","rpc":{"id":"x","payload":"{}"}})"));
    EXPECT_EQ(Wire::FormatEnvelope("", "ping", nlohmann::json::object()), R"({"ping":{}})");
    Wire::Envelope reply = Wire::ParseEnvelope(R"({"cid":"4","pong":{}})");
    EXPECT_EQ(reply.cid, "4");
    EXPECT_EQ(reply.kind, "pong");
    Wire::Envelope push = Wire::ParseEnvelope(R"({"notifications":{"notifications":[]}})");
    EXPECT_EQ(push.cid, "");
    EXPECT_EQ(push.kind, "notifications");
    for (const char* bad : {"{}", R"({"cid":"1"})", R"({"cid":"1","rpc":{},"pong":{}})", "[1]", "text"}) {
        EXPECT_THROW(Wire::ParseEnvelope(bad), WireFormatError) << bad;
    }
}
