/*
 * Checks the activity client's requests against a local server: verb, path, encoded query and
 * headers, then how it returns an answer and refuses missing arguments. The same calls exist under
 * two path versions and have to build the same query for both.
 */
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/activity/ActivityRestControllerApi.h"

using namespace Tarvo::BActivityApi;
using namespace Tarvo::BActivityApi::Api;

class ActivityRequests : public TestNet::RecordedRequests {};

TEST_F(ActivityRequests, ActivityRequestShapes) {
    auto config = std::make_shared<Client::Configuration>();
    config->BasePath = server.Url("");
    config->AccessToken = "tok";
    ActivityRestControllerApi api(config);
    std::vector<std::pair<std::string, std::string>> bearer{{"Authorization", "Bearer tok"}};
    // An empty string counts as given and is sent as "name=", while an absent value is refused
    // further down. Reserved characters are escaped, or the & inside the data would end that
    // parameter early.
    ExpectShapes({
        {"Create", [&] { (void)api.Create("", ""); }, "POST", "/v1.0.8/activities?name=&data=", bearer, {"X-GAME-ID"}, nullptr},
        {"Create1", [&] { (void)api.Create1("level", R"({"a":1} & b)"); }, "POST", "/v2/activities?name=level&data=%7B%22a%22%3A1%7D%20%26%20b",
         bearer, {}, nullptr},
        {"Save", [&] { (void)api.Save("dev", "n", "d"); }, "POST", "/v1.0.8/activities/save?deviceId=dev&name=n&data=d", bearer, {}, nullptr},
        {"Save1", [&] { (void)api.Save1("dev", "n", "d"); }, "POST", "/v2/activities/save?deviceId=dev&name=n&data=d", bearer, {}, nullptr},
    });
    server.Answer(200, R"({"raw":true})", "application/json");
    // A JSON answer comes back as its raw text, not parsed.
    EXPECT_EQ(api.Save("dev", "n", "d"), R"({"raw":true})");
    // With all three arguments absent the message names deviceId, the first one checked.
    for (auto [call, message] : {std::pair<std::function<void()>, const char*>{[&] { (void)api.Save(std::nullopt, std::nullopt, std::nullopt); },
                                                                               "Missing required parameter 'deviceId' when calling ActivityRestControllerApi->Save"},
                                 {[&] { (void)api.Save1("d", "n", std::nullopt); }, "Missing required parameter 'data' when calling ActivityRestControllerApi->Save1"}}) {
        try {
            call();
            // Reached only if the call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << message;
        } catch (const Backend::Client::ApiException& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    EXPECT_EQ(Client::Configuration().Servers.size(), 2u) << "the default server is listed twice";
}
