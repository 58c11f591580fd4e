/*
 * Tests the IP look-up that yields a country and a region, first its parsing alone and then whole
 * requests against servers on the loopback address. An answer is accepted or rejected as a whole:
 * ParseAnswer throws on a bad one, and the component logs the error and keeps its empty record.
 * StartLookUp carries one request from start to answer, so the request tests can read the result
 * as soon as it returns.
 */
#include "game/core/localization/IPCheck.h"
#include "tests/platform/net/LoopbackHttp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(IPCheckAnswer, AcceptsOnlyATwoLetterCountryAndAPlaceNameForRegion) {
    // The country is turned into upper case, and members the look-up does not use, such as org, do
    // no harm.
    IPCheck::IPInfo info = IPCheck::ParseAnswer(R"({"ip":"1.2.3.4","country":"tr","region":"Istanbul","org":"x"})");
    EXPECT_EQ(info.country, "TR");
    EXPECT_EQ(info.region, "Istanbul");
    // The region may be missing and is then empty; a missing country is an error, as the list
    // below shows.
    EXPECT_EQ(IPCheck::ParseAnswer(R"({"country":"DE"})").region, "");
    EXPECT_EQ(IPCheck::ParseAnswer(R"({"country":"FR","region":"Île-de-France"})").region, "Île-de-France");
    const std::string longest(IPCheck::kMaxRegionBytes, 'a');
    EXPECT_EQ(IPCheck::ParseAnswer(R"({"country":"US","region":")" + longest + "\"}").region, longest);
    const std::string tooLong = R"({"country":"US","region":")" + longest + "a\"}";
    const std::vector<std::string> bad = {
        R"({"country":"TUR"})", R"({"country":"T1"})", R"({"country":"../"})", R"({"country":"Ü"})",
        R"({"region":"x"})", R"({"country":7})", R"({"country":"TR","region":[1]})",
        R"({"country":"TR","region":"Ist\nCOUNTRY: US"})", R"({"country":"TR","region":"a\u0000b"})",
        R"({"country":"TR","region":"\u0085"})", tooLong, "[]", "<html>", ""};
    for (const std::string& answer : bad) {
        EXPECT_THROW(IPCheck::ParseAnswer(answer), std::runtime_error) << answer;
    }
}

// Makes the look-up's object and runs the frame in which its answer comes back.
IPCheck* StartLookUp(Engine::World& world, const std::string& url, int timeoutMs = 5000) {
    auto* go = Engine::GameObject::Create("IPCheck", nullptr, false);
    auto* check = go->AddComponent<IPCheck>();
    check->url = url;
    check->timeoutMilliseconds = timeoutMs;
    go->SetActive(true);
    // Waits until the request has ended, by answer or by failure. Without this the single frame
    // below could run before there is anything to deliver.
    Platform::Net::Http::WaitForIdle();
    world.Step();
    return check;
}

class IPCheckTest : public ::testing::Test {
protected:
    Engine::ScopedLogCapture log;
};

TEST_F(IPCheckTest, AGoodAnswerIsKeptAndLogged) {
    TestNet::LoopbackHttpServer server;
    server.Answer(200, R"({"country":"tr","region":"Istanbul"})", "application/json");
    // Declared after the server and so destroyed before it, which keeps the server there for as
    // long as the component exists.
    Engine::World world;
    IPCheck* check = StartLookUp(world, server.Url("/json"));
    ASSERT_TRUE(check->HasInfo());
    EXPECT_EQ(check->IpInfo().country, "TR");
    EXPECT_EQ(server.LastMethod(), "GET");
    EXPECT_TRUE(log.Contains("IPCHECK RESULT \n COUNTRY: TR REGION: Istanbul"));
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(IPCheckTest, FailuresLeaveTheEmptyRecord) {
    TestNet::LoopbackHttpServer server;
    TestNet::GarbledTcpServer garbled;
    struct Case {
        const char* what;
        // Zero means that no answer is prepared, because the address of that row does not lead to
        // the loopback HTTP server.
        int status;
        std::string body;
        std::string url;
    };
    // The row with status 500 carries a valid body, so only the status can make it fail.
    std::vector<Case> cases = {
        {"down", 0, "", "http://127.0.0.1:" + std::to_string(TestNet::UnusedLoopbackPort()) + "/"},
        {"garbled transport", 0, "", garbled.Url()},
        {"server error", 500, R"({"country":"TR"})", server.Url()},
        {"not JSON", 200, "<html>busy</html>", server.Url()},
        {"country not two letters", 200, R"({"country":"T/","region":"x"})", server.Url()},
    };
    for (const Case& c : cases) {
        Engine::World world;
        // The capture lasts for the whole test, so an error left from the previous case would
        // satisfy the check below.
        log.Sink().Clear();
        if (c.status) server.Answer(c.status, c.body);
        IPCheck* check = StartLookUp(world, c.url);
        EXPECT_FALSE(check->HasInfo()) << c.what;
        EXPECT_EQ(check->IpInfo().country, "") << c.what;
        EXPECT_EQ(check->IpInfo().region, "") << c.what;
        EXPECT_TRUE(log.Contains("Exception : ", Engine::LogLevel::Error)) << c.what;
    }
}

TEST_F(IPCheckTest, ASlowServerEndsInTheTimeOutAndNoRecord) {
    TestNet::LoopbackHttpServer server;
    server.Hold();
    Engine::World world;
    IPCheck* check = StartLookUp(world, server.Url(), 200);
    // Let go only after the look-up has returned, so an answer cannot arrive before the 200
    // milliseconds are over.
    server.Release();
    EXPECT_FALSE(check->HasInfo());
    EXPECT_TRUE(log.Contains("timed out", Engine::LogLevel::Error));
}

}  // namespace
