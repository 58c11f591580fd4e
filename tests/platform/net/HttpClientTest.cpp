/*
 * Sends real requests to servers on this machine and compares both ends: what the server recorded
 * and what the response reports. Most tests call Send on the curl client and block until it
 * returns. The two that use Http::SendAsync wait for idle and then step the world before they read
 * the task. A server's answer is chosen before the request goes out, because the handler reads it
 * while serving.
 */
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/net/LoopbackHttp.h"

#include "engine/async/Tasks.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace Platform::Net;

namespace {

// The five-second default keeps a stuck exchange from hanging the run; tests about waiting pass
// their own limit.
HttpRequest Request(HttpMethod method, std::string url, int timeoutMs = 5000) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.timeoutMilliseconds = timeoutMs;
    return request;
}

}  // namespace

TEST(CurlHttpClient, ClassifiesAnswersByStatus) {
    TestNet::LoopbackHttpServer server;
    CurlHttpClient client;
    struct Case {
        int status;
        HttpResult result;
    };
    for (Case c : {Case{200, HttpResult::Success}, Case{204, HttpResult::Success}, Case{404, HttpResult::ProtocolError},
                   Case{503, HttpResult::ProtocolError}}) {
        // A 204 answer has no content by definition, so the server is given an empty body for it.
        server.Answer(c.status, c.status == 204 ? "" : "body");
        HttpResponse response = client.Send(Request(HttpMethod::Get, server.Url("/x")));
        EXPECT_EQ(response.statusCode, c.status);
        // An error status is still an answer: 404 and 503 give ProtocolError and keep their code,
        // whereas a failed connection reports status 0.
        EXPECT_EQ(response.result, c.result) << c.status;
        // Compares two truths, so it checks both directions: success carries no error text, and
        // any other result must carry some.
        EXPECT_EQ(response.errorText.empty(), c.result == HttpResult::Success) << c.status;
    }
}

TEST(CurlHttpClient, HeadAsksWithoutBodyAndGetReadsBodyAndHeaders) {
    TestNet::LoopbackHttpServer server;
    server.Answer(200, "{\"a\":1}", "application/json");
    CurlHttpClient client;

    HttpResponse head = client.Send(Request(HttpMethod::Head, server.Url()));
    EXPECT_EQ(server.LastMethod(), "HEAD");
    EXPECT_EQ(head.statusCode, 200);
    // The server has a body set and serves HEAD through its GET handler, yet the client must
    // report none.
    EXPECT_TRUE(head.body.empty());

    HttpRequest get = Request(HttpMethod::Get, server.Url());
    get.headers = {{"Accept", "application/json"}, {"X-Test", "yes"}};
    HttpResponse response = client.Send(get);
    EXPECT_EQ(server.LastMethod(), "GET");
    EXPECT_EQ(server.LastHeader("X-Test"), "yes");
    EXPECT_EQ(response.body, "{\"a\":1}");
    // The two spellings differ from each other and from the usual Content-Type, which shows that
    // the lookup ignores case. The ASSERT guards the dereference on the next line.
    ASSERT_TRUE(response.Header("content-type"));
    EXPECT_EQ(*response.Header("CONTENT-TYPE"), "application/json");
}

TEST(CurlHttpClient, PostSendsItsBody) {
    TestNet::LoopbackHttpServer server;
    CurlHttpClient client;
    HttpRequest post = Request(HttpMethod::Post, server.Url("/rpc"));
    post.body = "payload";
    post.headers = {{"Content-Type", "text/plain"}};
    EXPECT_EQ(client.Send(post).statusCode, 200);
    EXPECT_EQ(server.LastMethod(), "POST");
    EXPECT_EQ(server.LastBody(), "payload");

    // Goes through the same client straight after the POST, so a method or body left over from
    // that request would show here.
    HttpRequest put = Request(HttpMethod::Put, server.Url("/rpc"));
    put.body = "other";
    EXPECT_EQ(client.Send(put).statusCode, 200);
    EXPECT_EQ(server.LastMethod(), "PUT");
    EXPECT_EQ(server.LastBody(), "other");
}

TEST(CurlHttpClient, FollowsRedirectsToTheFinalAnswer) {
    TestNet::LoopbackHttpServer server;
    // The server falls back to 200 after one 302, so following the redirect takes exactly two
    // requests: / and then /redirected.
    server.Answer(302);
    CurlHttpClient client;
    HttpResponse response = client.Send(Request(HttpMethod::Head, server.Url()));
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(server.RequestCount(), 2);
}

TEST(CurlHttpClient, NoAnswerIsAConnectionError) {
    CurlHttpClient client;
    struct Case {
        const char* what;
        std::string url;
    };
    TestNet::GarbledTcpServer garbled;
    // Three different failures: nobody listens, the peer sends bytes that are not HTTP, and the
    // scheme is not one for the web. In each the status stays 0, as no HTTP answer was read.
    for (const Case& c : {Case{"refused", "http://127.0.0.1:" + std::to_string(TestNet::UnusedLoopbackPort()) + "/"},
                          Case{"garbled", garbled.Url()}, Case{"not a web address", "ftp://127.0.0.1/x"}}) {
        HttpResponse response = client.Send(Request(HttpMethod::Get, c.url));
        EXPECT_TRUE(response.IsConnectionError()) << c.what;
        EXPECT_EQ(response.statusCode, 0) << c.what;
        EXPECT_FALSE(response.errorText.empty()) << c.what;
    }
}

TEST(CurlHttpClient, SlowServerEndsInATimeOut) {
    TestNet::LoopbackHttpServer server;
    server.Hold();
    CurlHttpClient client;
    // The server holds its answer back, so the 200 ms limit is what ends the exchange.
    HttpResponse response = client.Send(Request(HttpMethod::Head, server.Url(), 200));
    EXPECT_TRUE(response.IsConnectionError());
    EXPECT_NE(response.errorText.find("timed out"), std::string::npos) << response.errorText;
    // Frees the handler still waiting inside the server; the server's destructor would do it too.
    server.Release();
}

TEST(Http, SendAsyncRunsOffTheMainThreadAndCompletesItsTask) {
    Engine::World world;
    TestNet::LoopbackHttpServer server;
    server.Answer(200, "hello");
    Engine::Task<HttpResponse> task = Http::SendAsync(Request(HttpMethod::Get, server.Url()));
    Http::WaitForIdle();
    // WaitForIdle sees the exchange finished off the main thread; the world is then stepped so
    // that the task can complete on this one.
    world.Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result().body, "hello");
}

TEST(Http, AnInstalledClientServesTheRequests) {
    // Answers without a network: 299 is a status no server here gives, and the echoed address
    // shows that the request reached this client. Names under .invalid are reserved and never
    // resolve, so a real exchange could not succeed.
    struct Scripted final : IHttpClient {
        HttpResponse Send(const HttpRequest& request) override {
            HttpResponse r;
            r.result = HttpResult::Success;
            r.statusCode = 299;
            r.body = request.url;
            return r;
        }
    };
    Engine::World world;
    Http::SetClient(std::make_shared<Scripted>());
    Engine::Task<HttpResponse> task = Http::SendAsync(Request(HttpMethod::Get, "https://example.invalid/"));
    Http::WaitForIdle();
    world.Step();
    // Taken out before the ASSERT, which leaves the test on failure and would otherwise keep
    // Scripted installed for later tests.
    Http::SetClient(nullptr);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result().statusCode, 299);
    EXPECT_EQ(task.Result().body, "https://example.invalid/");
}

TEST(CurlHttpClient, ReportsTheReasonPhraseAndSendsNoContentTypeForAnEmptyBody) {
    TestNet::LoopbackHttpServer server;
    server.Answer(404, "gone");
    CurlHttpClient client;
    // No body and no headers are set here. libcurl can add a form Content-Type of its own to
    // requests with POST data, so its absence is checked on the server's side.
    HttpResponse response = client.Send(Request(HttpMethod::Put, server.Url("/x")));
    EXPECT_EQ(server.LastMethod(), "PUT");
    // The test sets only the number 404; the phrase comes from the status line that the server
    // library writes.
    EXPECT_EQ(response.reasonPhrase, "Not Found");
    EXPECT_EQ(server.LastHeaders().count("Content-Type"), 0u);

    HttpRequest patch = Request(HttpMethod::Patch, server.Url("/x"));
    patch.body = "{}";
    patch.headers = {{"Content-Type", "application/json"}};
    (void)client.Send(patch);
    EXPECT_EQ(server.LastMethod(), "PATCH");
    EXPECT_EQ(server.LastBody(), "{}");
}

TEST(CurlHttpClient, AnAbortFlagEndsAHeldExchange) {
    TestNet::LoopbackHttpServer server;
    server.Hold();
    CurlHttpClient client;
    HttpRequest request = Request(HttpMethod::Get, server.Url(), 10000);
    // Already true when Send starts, so no second thread is needed to raise it. The held server
    // and the ten-second limit leave the flag as the reason for the end, and timedOut must stay
    // false.
    request.abort = std::make_shared<std::atomic<bool>>(true);
    HttpResponse response = client.Send(request);
    EXPECT_TRUE(response.IsConnectionError());
    EXPECT_TRUE(response.aborted);
    EXPECT_FALSE(response.timedOut);
    server.Release();
}
