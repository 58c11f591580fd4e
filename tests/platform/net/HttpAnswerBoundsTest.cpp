// Answers no server should send: each is read only up to the bound and refused with a clear
// error, a redirect loop ends after a handful of requests, and quitting ends an exchange the
// server never answers at once.

#include "engine/core/World.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSettings.h"
#include "tests/platform/net/HostileHttp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>

using namespace Platform::Net;
using TestNet::HostileHttpServer;

namespace {

// 1048576 bytes, so the bound of 4 * kMiB used below is 4194304, the number the error text must
// name.
constexpr size_t kMiB = 1 << 20;

HttpRequest Get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    // Twenty seconds leaves the bound time to act first: an answer that merely timed out would
    // fail the tooLarge checks.
    request.timeoutMilliseconds = 20000;
    return request;
}

// Bodies of 64 KiB until the client goes.
bool SendForever(int fd, const std::string& chunk) {
    // Has no end of its own: it stops when a send fails, which is what the client causes by
    // closing its side.
    while (HostileHttpServer::SendAll(fd, chunk)) {
    }
    return false;
}

struct Hostile {
    const char* name;
    HostileHttpServer::Behaviour behaviour;
};

const Hostile kHostile[] = {
    {"a declared body of 50 MB",
     [](int fd, const std::string&) {
         // 50 * 1048576 = 52428800, so the header alone already tells the client that the body is
         // over the bound.
         if (!HostileHttpServer::SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\n\r\n")) return false;
         return SendForever(fd, std::string(64 * 1024, 'x'));
     }},
    {"a 50 MB body that does not say its length",
     [](int fd, const std::string&) {
         if (!HostileHttpServer::SendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return false;
         std::string chunk(64 * 1024, 'x');
         // 800 chunks of 64 KiB make 50 MiB. With no length announced, the client can find the
         // excess only by counting what arrives.
         for (int i = 0; i < 800; ++i)
             if (!HostileHttpServer::SendAll(fd, chunk)) return false;
         return false;
     }},
    {"an endless chunked body",
     [](int fd, const std::string&) {
         if (!HostileHttpServer::SendAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return false;
         // A chunk's size line is hexadecimal: 10000 is 65536, the same count as the 0x10000 data
         // bytes after it. The zero-size chunk that would end the body never comes.
         return SendForever(fd, "10000\r\n" + std::string(0x10000, 'x') + "\r\n");
     }},
    {"a gzip body of 1 MB that inflates to 160 MB",
     [](int fd, const std::string&) {
         static const std::string bomb = TestNet::GzipBomb(kMiB);
         // Content-Length counts the compressed bytes, which are under the bound. The refusal
         // therefore has to come from counting the inflated output.
         std::string head = "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                            std::to_string(bomb.size()) + "\r\n\r\n";
         // The closing false makes the result false even when both sends succeed, as in the other
         // cases.
         return HostileHttpServer::SendAll(fd, head) && HostileHttpServer::SendAll(fd, bomb) && false;
     }},
    {"endless headers",
     [](int fd, const std::string&) {
         if (!HostileHttpServer::SendAll(fd, "HTTP/1.1 200 OK\r\n")) return false;
         // The blank line that ends the headers is never sent, so the client never gets as far as
         // a body.
         return SendForever(fd, "X-Filler: " + std::string(1000, 'y') + "\r\n");
     }},
};

TEST(HttpAnswerBounds, OversizedAnswersAreRefusedAfterTheBoundAndMemoryStaysBounded) {
    // Checked first because LEXORA_MAX_ANSWER_BYTES in the environment changes the bound, and the
    // sizes below are all worked out from 4 MiB.
    ASSERT_EQ(MaxAnswerBytes(), 4 * kMiB) << "the built-in bound";
    CurlHttpClient client;
    for (const Hostile& hostile : kHostile) {
        SCOPED_TRACE(hostile.name);
        HostileHttpServer server(hostile.behaviour);
        // Read anew for each case, so the growth checked below starts from the level the earlier
        // cases reached. The difference is unsigned and relies on the peak not falling.
        const size_t peakBefore = TestNet::PeakResidentBytes();
        HttpResponse response = client.Send(Get(server.Url()));
        EXPECT_TRUE(response.IsConnectionError());
        EXPECT_LE(response.body.size(), 4 * kMiB);
        // Endless headers hold no body that could be too large, so that case has to end only as a
        // connection error.
        if (std::string(hostile.name) != "endless headers") {
            EXPECT_TRUE(response.tooLarge);
            EXPECT_NE(response.errorText.find("larger than 4194304 bytes"), std::string::npos) << response.errorText;
        }
        // A refused answer must not be asked for again.
        EXPECT_EQ(server.Requests(), 1);
        // Unbounded, the first case held 50 MB and the gzip one 160 MB. The allowance is the
        // bound's body with its growth steps, which the address sanitizer keeps aside.
        EXPECT_LT(TestNet::PeakResidentBytes() - peakBefore, 24 * kMiB);
    }
}

TEST(HttpAnswerBounds, AnAnswerWithinTheBoundIsReadWholeAndARequestMaySetItsOwnBound) {
    const std::string body(100000, 'b');
    // The handler keeps a reference to the body, which is declared before the server and so
    // outlives it.
    HostileHttpServer server([&body](int fd, const std::string&) {
        return HostileHttpServer::SendAll(
            fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    });
    CurlHttpClient client;
    HttpResponse whole = client.Send(Get(server.Url()));
    EXPECT_EQ(whole.result, HttpResult::Success);
    EXPECT_EQ(whole.body, body);

    HttpRequest small = Get(server.Url());
    // The same 100000-byte answer passes under 4194304 and fails under 50000. The error must name
    // the request's own bound, not the built-in one.
    small.maxAnswerBytes = 50000;
    HttpResponse refused = client.Send(small);
    EXPECT_TRUE(refused.IsConnectionError());
    EXPECT_TRUE(refused.tooLarge);
    EXPECT_NE(refused.errorText.find("larger than 50000 bytes"), std::string::npos) << refused.errorText;
}

TEST(HttpAnswerBounds, ARedirectLoopEndsAfterAHandfulOfRequests) {
    HostileHttpServer server([](int fd, const std::string&) {
        return HostileHttpServer::SendAll(fd, "HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n");
    });
    CurlHttpClient client;
    HttpResponse response = client.Send(Get(server.Url()));
    EXPECT_TRUE(response.IsConnectionError());
    // The first request plus one for each redirect followed; the answer to the last of them is not
    // followed any more.
    EXPECT_EQ(server.Requests(), 1 + Http::kMaxRedirects);
}

// A server that takes the request and never answers: quitting ends the exchange at once, and
// no later one is made.
TEST(HttpAnswerBounds, QuitEndsAnExchangeTheServerNeverAnswersWithinASecond) {
    Engine::World world;
    std::atomic<bool> asked{false};
    HostileHttpServer server([&](int fd, const std::string&) {
        // Set once the request has arrived. Cancelling earlier would test a request that was never
        // sent, which the next test covers.
        asked = true;
        char byte;
        // recv blocks until the client closes (0) or the connection fails (below 0), so the
        // handler stays in the exchange without answering.
        while (!server.Stopping() && ::recv(fd, &byte, 1, 0) > 0) {
        }
        return false;
    });
    Engine::Task<HttpResponse> sending = Http::SendAsync(Get(server.Url()));
    while (!asked) std::this_thread::yield();
    auto start = std::chrono::steady_clock::now();
    // The request's own time-out is 20 seconds, so an end within one second can only come from the
    // cancelling.
    Http::CancelAll();
    Http::WaitForIdle();
    auto took = std::chrono::steady_clock::now() - start;
    // Stands before the ASSERT below, which leaves the test when it fails and would otherwise
    // leave the cancelled state to later tests.
    Http::ResumeForTests();
    EXPECT_LT(took, std::chrono::seconds(1));
    world.Step();
    ASSERT_TRUE(sending.IsCompletedSuccessfully());
    EXPECT_TRUE(sending.Result().aborted);
    EXPECT_TRUE(sending.Result().IsConnectionError());
}

TEST(HttpAnswerBounds, NothingIsSentOnceTheGameQuits) {
    HostileHttpServer server([](int, const std::string&) { return false; });
    Http::CancelAll();
    // Sent on the client itself rather than through Http::SendAsync: the client too must respect
    // CancelAll, and must do so before the server sees a request.
    HttpResponse response = CurlHttpClient().Send(Get(server.Url()));
    Http::ResumeForTests();
    EXPECT_TRUE(response.aborted);
    EXPECT_EQ(server.Requests(), 0);
}

}  // namespace
