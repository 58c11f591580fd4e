/*
 * Checks which credentials the external event client sends and how it encodes its path and body.
 * FindExternalEvents carries the game id and bearer token, while Save uses neither and sends only
 * a basic header built from the configuration's Username and Password. Both tests take a fresh
 * configuration and event from the fixture, so credentials set for one case can't leak into the
 * next.
 */
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/external_event/ExternalEventRestControllerApi.h"

using namespace Tarvo::BExternalEventApi;
using namespace Tarvo::BExternalEventApi::Api;
using Backend::Model::JsonValue;

namespace {

class ExternalEventRequests : public TestNet::RecordedRequests {
protected:
    std::shared_ptr<Client::Configuration> Config() const { return Configured<Client::Configuration>(); }
    // Zero ids and one nested value keep the expected body short while still showing that JSON
    // inside the data map is written as structure, not as a quoted string.
    std::shared_ptr<Model::ExternalEventRequest> Event() const {
        return std::make_shared<Model::ExternalEventRequest>(Model::ExternalEventRequest::Create(
            Backend::Model::Guid(), Backend::Model::Guid(), "android", std::map<std::string, JsonValue>{{"Nested", JsonValue::Parse(R"({"a":[1,true]})")}}));
    }
};

}  // namespace

TEST_F(ExternalEventRequests, RequestShapes) {
    ExternalEventRestControllerApi api(Config());
    // The name is escaped as one path segment: "a b/c?" becomes a%20b%2Fc%3F, so its slash and
    // question mark can't split the path or start a query. An empty name is allowed and leaves the
    // trailing slash.
    ExpectShapes({
        {"FindExternalEvents", [&] { (void)api.FindExternalEvents("a b/c?"); }, "GET", "/v1/events/a%20b%2Fc%3F",
         {{"X-GAME-ID", "game-1 "}, {"Authorization", "Bearer tok"}}, {}, nullptr},
        {"FindExternalEvents empty", [&] { (void)api.FindExternalEvents(""); }, "GET", "/v1/events/", {}, {}, nullptr},
        {"Save without credentials", [&] { (void)api.Save("steam", Event()); }, "POST", "/v1/events/steam", {}, {"Authorization", "X-GAME-ID"},
         R"({"gameId":"00000000-0000-0000-0000-000000000000","userId":"00000000-0000-0000-0000-000000000000","mobilePlatform":"android","data":{"Nested":{"a":[1,true]}}})"},
    });
}

TEST_F(ExternalEventRequests, SaveSendsBasicCredentialsOnly) {
    struct Case {
        std::optional<std::string> user, password;
        std::optional<std::string> header;
    };
    // The header is "Basic " plus the base64 of user, colon, password. With "ann" and no password
    // the encoded text is "ann:", giving YW5uOg==. One non-empty half is enough to send the
    // header; when both are empty or unset there is none.
    const Case cases[] = {
        {"ann", "pw", "Basic YW5uOnB3"},
        {"ann", std::nullopt, "Basic YW5uOg=="},  // trailing colon
        {"ann", "", "Basic YW5uOg=="},
        {std::nullopt, "pw", "Basic OnB3"},  // leading colon
        {"", "", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        auto config = Config();
        config->Username = c.user;
        config->Password = c.password;
        server.Answer(200, R"({"success":true,"message":"stored"})", "application/json");
        auto status = ExternalEventRestControllerApi(config).Save("steam", Event());
        // Compares optionals, so an empty expected value means the header must be absent, not
        // blank.
        EXPECT_EQ(Find("Authorization"), c.header) << c.user.value_or("-") << ":" << c.password.value_or("-");
        EXPECT_FALSE(HasHeader("X-GAME-ID"));
        ASSERT_TRUE(status);
        EXPECT_EQ(*status->Message, "stored");
    }
    // Both arguments are missing, and the message names the platform, so that check must come
    // before the one on the event.
    try {
        (void)ExternalEventRestControllerApi(Config()).Save(std::nullopt, nullptr);
        FAIL();
    } catch (const Backend::Client::ApiException& error) {
        EXPECT_STREQ(error.what(), "Missing required parameter 'externalPlatformName' when calling ExternalEventRestControllerApi->Save");
    }
}
