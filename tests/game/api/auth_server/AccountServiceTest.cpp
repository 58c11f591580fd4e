/*
 * Checks the account service's client from two sides: the requests its operations send, and the
 * JSON its records are written to and read from. The request tests share a recording server and
 * compare method, target, headers and body, with emphasis on which operation carries which
 * authentication. The record tests work on text alone and need no server.
 */
#include "tests/game/api/RecordJson.h"
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/auth_server/CertControllerApi.h"
#include "game/api/auth_server/SocialLoginRestControllerApi.h"
#include "game/api/auth_server/TokenControllerApi.h"
#include "game/api/auth_server/UserRestControllerApi.h"
#include "game/api/facade/Records.h"
#include "game/api/level/ProgressLogRestControllerV2Api.h"

using namespace Tarvo::BAuthServer;
using namespace Backend::Model;

namespace {

using TestRecords::Read;
using TestRecords::Write;

}  // namespace

class AccountRequests : public TestNet::RecordedRequests {};

TEST_F(AccountRequests, EachOperationSendsItsOwnAuthentication) {
    auto config = Configured<Client::Configuration>();
    Api::UserRestControllerApi users(config);
    Api::TokenControllerApi tokens(config);
    Api::SocialLoginRestControllerApi social(config);
    Api::CertControllerApi certs(config);
    Tarvo::BLevelApi::Api::ProgressLogRestControllerV2Api progress(Configured<Tarvo::BLevelApi::Client::Configuration>());
    // The records are shared by the calls in the table below and hold few values, so that the
    // expected bodies also show that unset members are left out.
    auto registration = std::make_shared<Model::UserRegistrationRequest>();
    registration->DeviceId = "d";
    auto link = std::make_shared<Model::SocialLoginRequest>();
    link->Token = "t";
    auto record = std::make_shared<Tarvo::BLevelApi::Model::ProgressLogRequest>();
    record->Level = 3;
    record->LevelType = Tarvo::BLevelApi::Model::ProgressLogRequest::LevelTypeEnum::TYPE1;
    // For operations that must go out bare: the refresh, the password grant and the certificates
    // work without an earlier sign-in.
    const std::vector<std::string> neither = {"Authorization", "X-GAME-ID"};
    // A row gives a name, the call, the method, the target, the headers that must be there with
    // their values, those that must be absent, and the body, with nullptr where none is listed.
    // Optional query values that were not given are left out of the target, as the refresh without
    // a token shows.
    ExpectShapes({
        {"CreateByDeviceId", [&] { users.CreateByDeviceId(registration); }, "POST", "/v1/users", {{"X-GAME-ID", "game-1 "}},
         {"Authorization"}, R"({"deviceId":"d"})"},
        {"Create", [&] { users.Create(registration); }, "POST", "/v1/users/anonymous", {{"X-GAME-ID", "game-1 "}}, {"Authorization"},
         R"({"deviceId":"d"})"},
        {"GrantTokenByRefreshToken", [&] { tokens.GrantTokenByRefreshToken(std::string("r1")); }, "POST", "/token/refresh?refreshToken=r1",
         {}, neither, nullptr},
        {"GrantTokenByRefreshToken none", [&] { tokens.GrantTokenByRefreshToken(); }, "POST", "/token/refresh", {}, neither, nullptr},
        {"GrantToken1", [&] { tokens.GrantToken1(std::string("pw"), std::string("c"), Text(), std::string("p")); }, "POST",
         "/realms/tarvo/protocol/openid-connect/token?grant_type=pw&client_id=c&password=p", {}, neither, nullptr},
        {"LinkUser", [&] { social.LinkUser(link); }, "POST", "/v1/social/link-user", {{"X-GAME-ID", "game-1 "}, {"Authorization", "Bearer tok"}},
         {}, R"({"token":"t"})"},
        {"Certificates", [&] { certs.Certificates(); }, "GET", "/certs", {}, neither, nullptr},
        {"SubmitProgress", [&] { progress.SubmitProgress(record); }, "POST", "/v2/progress",
         {{"X-GAME-ID", "game-1 "}, {"Authorization", "Bearer tok"}}, {}, R"({"levelType":"TYPE_1","level":3})"},
    });
    // A null record is refused with code 400 and a message naming the parameter and the operation.
    // FAIL covers the case where the call returns without throwing.
    try {
        users.CreateByDeviceId(std::shared_ptr<Model::UserRegistrationRequest>());
        FAIL();
    } catch (const Backend::Client::ApiException& error) {
        EXPECT_EQ(error.ErrorCode, 400);
        EXPECT_STREQ(error.what(), "Missing required parameter 'userRegistrationRequest' when calling UserRestControllerApi->CreateByDeviceId");
    }
    EXPECT_THROW(tokens.GrantToken(), Backend::Client::ApiException);
}

TEST(AccountRecords, WireFormsBothWays) {
    Model::UserRegistrationRequest game = Model::UserRegistrationRequest::Create(
        std::string("Pixel"), std::string("Pixel"), std::string("14"), std::string("dev"), std::string("ad"),
        Model::UserRegistrationRequest::PlatformEnum::ANDROID);
    // The order on the wire is the record's own and not that of the arguments: the platform is
    // passed last here and written first.
    EXPECT_EQ(Write(game), R"({"platform":"ANDROID","brand":"Pixel","model":"Pixel","osVersion":"14","deviceId":"dev","vendorAdId":"ad"})");
    EXPECT_EQ(Write(Model::UserRegistrationRequest{}), "{}");
    // An empty id is left out when writing, and the next line shows the way back: an id missing
    // from the JSON is read as an empty one, not as an error.
    EXPECT_EQ(Write(Model::User::Create(Guid(), std::string("u"))), R"({"username":"u"})");
    EXPECT_TRUE(Read<Model::User>(R"({"username":"u"})").Id.IsEmpty());
    EXPECT_FALSE(Read<Model::TokenResponse>(R"({"access_token":"a"})").RefreshToken);

    // The wire name has underscores and the enumerator has none. JSON must use the former in both
    // directions, while ToString shows the latter.
    auto answer = Read<Model::UserResponse>(R"({"result":"CONFLICT_SWITCHED_TO_EXISTING_ACCOUNT","token":{"access_token":"secret-a"}})");
    EXPECT_EQ(answer.Result, Model::UserResponse::ResultEnum::CONFLICTSWITCHEDTOEXISTINGACCOUNT);
    // Writing must give back the real token, since this text is what travels and is stored; the
    // masking checked below belongs to ToString alone.
    EXPECT_EQ(Write(answer), R"({"result":"CONFLICT_SWITCHED_TO_EXISTING_ACCOUNT","token":{"access_token":"secret-a"}})");
    EXPECT_NE(answer.ToString().find("Result: CONFLICTSWITCHEDTOEXISTINGACCOUNT"), std::string::npos);
    EXPECT_EQ(answer.ToString().find("secret-a"), std::string::npos) << "tokens show masked";
    EXPECT_FALSE(Read<Model::UserResponse>("{}").User);
    // An unknown result name is an error and does not quietly become some default value.
    EXPECT_THROW(Read<Model::UserResponse>(R"({"result":"MAYBE"})"), JsonReadError);

    using Tarvo::BLevelApi::Model::ProgressLogRequest;
    EXPECT_EQ(Write(ProgressLogRequest{}), "{}");
    // The zero passed first leaves no trace in the output, but the empty network text is written:
    // an empty string counts as a value, a zero level as not set.
    ProgressLogRequest progress = ProgressLogRequest::Create(0, ProgressLogRequest::LevelTypeEnum::TYPE5, std::nullopt, std::string(""));
    EXPECT_EQ(Write(progress), R"({"levelType":"TYPE_5","network":""})");
    // Parsing accepts upper-case digits and writing gives lower-case ones, so an id may differ in
    // text after a round trip while being the same value.
    progress.OfferId = *Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_NE(Write(progress).find(R"("offerId":"0f8fad5b-d9cb-469f-a165-70867728950e")"), std::string::npos);
}

TEST(SocketRecords, MatchStatusReadsFromItsNameOrItsNumber) {
    auto byName = Read<TarvoApiClient::UserJoinedInfo>(R"({"tournamentName":"t","matchId":"m","matchStatus":"STARTED","userId":"u"})");
    // Two rules at once: member names are matched without regard to case, and a number is accepted
    // in place of the enumerator's name, 1 being STARTED.
    auto byNumber = Read<TarvoApiClient::UserJoinedInfo>(R"({"MATCHSTATUS":1})");
    EXPECT_EQ(byName.MatchStatus, TarvoApiClient::MatchStatus::STARTED);
    EXPECT_EQ(byNumber.MatchStatus, TarvoApiClient::MatchStatus::STARTED);
    // The offer id is missing from this text and must stay unset; the partner's id must not end up
    // in its place.
    auto claim = Read<TarvoApiClient::OfferClaimSummary>(R"({"partnerUserId":"0f8fad5b-d9cb-469f-a165-70867728950e","redeemed":true})");
    EXPECT_FALSE(claim.OfferId);
    EXPECT_TRUE(claim.Redeemed);
}
