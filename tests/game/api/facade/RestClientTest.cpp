/*
 * Checks the small HTTP client behind the facade and the exception it raises for failed answers.
 * The first test builds RequestException directly from a body and a status; the others send
 * requests to a local server and pump the world until each task ends. Typed calls turn the body
 * into the requested type and fault on a bad status, while the untyped call hands back the
 * response as it came.
 */
#include "tests/platform/net/LoopbackHttp.h"
#include "tests/support/AwaitTask.h"

#include "engine/core/World.h"
#include "game/api/facade/RestClient.h"

#include <gtest/gtest.h>

using TarvoApiClient::RequestException;
using TarvoApiClient::RestClient;

namespace {

// For tasks that should succeed; tests that expect a fault await the task themselves and look at
// its Exception.
template <typename T>
T Finish(Engine::World& world, Engine::Task<T> task) {
    EXPECT_TRUE(TestSupport::AwaitTask(world, task));
    return task.Result();
}

}  // namespace

TEST(RestClient, AFailedAnswerNamesItsStatusAndTheBackEndsError) {
    struct Case {
        int status;
        std::string body;
        std::string message;
        std::optional<std::string> errorCode;
        bool record;
    };
    // The message is the status, its name, the error code in brackets and then the text. Without a
    // usable record the raw body takes the place of the text, and a blank body adds nothing. A
    // record whose code and message are both empty doesn't count as one. Status 499 has no name,
    // so its number is repeated.
    const Case cases[] = {
        {404, R"({"errorCode":"E1","message":"gone"})", "404 NotFound [E1]: gone", "E1", true},
        {400, R"({"message":"bad"})", "400 BadRequest: bad", std::nullopt, true},
        {500, "oops", "500 InternalServerError: oops", std::nullopt, false},
        {401, "", "401 Unauthorized", std::nullopt, false},
        {409, R"({"errorCode":"","message":""})", R"(409 Conflict: {"errorCode":"","message":""})", std::nullopt, false},
        {499, "  ", "499 499", std::nullopt, false},
    };
    for (const Case& c : cases) {
        RequestException error(c.body, c.status);
        EXPECT_EQ(error.what(), c.message) << c.status;
        EXPECT_EQ(error.ErrorCode(), c.errorCode) << c.status;
        EXPECT_EQ(error.Error().has_value(), c.record) << c.status;
        EXPECT_EQ(error.ResponseContent(), c.body);
    }
}

TEST(RestClient, TypedAnswersAndDefaultHeaders) {
    Engine::World world;
    TestNet::LoopbackHttpServer server;
    RestClient client(server.Url("/base/"), "", "game-1");
    server.Answer(200, "true", "application/json");
    EXPECT_TRUE(Finish(world, client.GetAsync<bool>("/flag")));
    // A leading slash resolves from the host and drops /base/, while "relative" below lands under
    // it. The base needs its trailing slash for that, by the usual rules for resolving URLs.
    EXPECT_EQ(server.LastTarget(), "/flag");
    EXPECT_EQ(server.LastHeader("X-GAME-ID"), "game-1");
    EXPECT_EQ(server.LastHeaders().count("Authorization"), 0u);

    server.Answer(204, "");
    // An empty 204 answer gives the type's empty value: false for a bool, a null list for a list.
    EXPECT_FALSE(Finish(world, client.GetAsync<bool>("relative")));
    EXPECT_EQ(server.LastTarget(), "/base/relative");
    EXPECT_FALSE(Finish(world, client.GetAsync<Backend::Model::List<TarvoApiClient::OfferClaimSummary>>("/list")));

    server.Answer(200, "null", "application/json");
    // A body of literal null is different from no body: for a list it faults the task.
    Engine::Task<Backend::Model::List<TarvoApiClient::OfferClaimSummary>> nullList =
        client.GetAsync<Backend::Model::List<TarvoApiClient::OfferClaimSummary>>("/list");
    ASSERT_TRUE(TestSupport::AwaitTask(world, nullList));
    try {
        // Never returns normally, so no failure line is needed after it; an exception of another
        // type would escape and fail the test.
        std::rethrow_exception(nullList.Exception());
    } catch (const Backend::Client::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Failed to deserialize response of type List");
    }

    RestClient signedIn(server.Url("/"), "tok", "");
    server.Answer(200, R"("text")", "application/json");
    EXPECT_EQ(Finish(world, signedIn.GetAsync<std::optional<std::string>>("/x")), "text");
    EXPECT_EQ(server.LastHeader("Authorization"), "Bearer tok");
    // An empty game id or token leaves its header out instead of sending it blank.
    EXPECT_EQ(server.LastHeaders().count("X-GAME-ID"), 0u);

    EXPECT_THROW(RestClient("not an address", "", ""), Backend::Client::ArgumentException);
}

TEST(RestClient, WithRedirectsOffTheAnswerComesBackUnchanged) {
    Engine::World world;
    TestNet::LoopbackHttpServer server;
    server.AnswerHeader("Location", "/v3/203.0.113.7?x=1");
    server.Answer(307, "");
    // The last argument turns off following redirects, which is what lets a caller read Location
    // for itself.
    RestClient client(server.Url("/"), "", "", false);
    Platform::Net::HttpResponse response = Finish(world, client.GetAsync("/v3/"));
    EXPECT_EQ(response.statusCode, 307);
    EXPECT_EQ(response.Header("Location"), "/v3/203.0.113.7?x=1");
    // The same 307 that the untyped call returned as a response is an error for a typed call,
    // since only a success can be read as a bool.
    Engine::Task<bool> typed = client.GetAsync<bool>("/v3/");
    ASSERT_TRUE(TestSupport::AwaitTask(world, typed));
    EXPECT_THROW(std::rethrow_exception(typed.Exception()), RequestException);
}
