/*
 * Checks how a proxy-check answer becomes a verdict on an IP address. One test maps parsed answers
 * directly through FromAnswer; the others drive CheckAsync against a local server, pumping the
 * world until the task ends. The fixture replaces the service's address, logger and clock, so
 * requests, log lines and cache expiry can all be checked without real waiting. Completed answers
 * are cached by address, while failed ones are asked for again.
 */
#include "tests/platform/net/LoopbackHttp.h"
#include "tests/support/AwaitTask.h"

#include "engine/core/World.h"
#include "game/api/facade/IpCheckService.h"

#include <gtest/gtest.h>

using namespace TarvoApiClient;

namespace {

ProxyCheckResponse Answer(const std::string& json) {
    ProxyCheckResponse answer;
    Backend::Model::ReadRecord(Backend::Model::JsonValue::Parse(json), answer, Backend::Model::SerializerSettings::Defaults());
    return answer;
}

// Keeps the lines in memory with a prefix for their level, so one comparison covers both the level
// and the text.
class SilentLogger final : public ILogger {
public:
    void Log(const std::string& m) override { lines.push_back(m); }
    void LogWarning(const std::string& m) override { lines.push_back("W " + m); }
    void LogError(const std::string& m) override { lines.push_back("E " + m); }
    std::vector<std::string> lines;
};

class IpCheck : public ::testing::Test {
protected:
    void SetUp() override {
        service.BaseUrlOverride = server.Url("");
        service.Logger = logger;
        // The service reads the fixture's clock on each call, so a test ages the cache by moving
        // now forward.
        service.Now = [this] { return now; };
    }
    // Gives null when the task faulted, so a test that dereferences the result relies on the check
    // having ended normally. Failures to reach a verdict come back as a result with Completed
    // false, not as a fault.
    IpCheckService::Result Check(std::optional<std::string> address) {
        Engine::Task<IpCheckService::Result> task = service.CheckAsync(std::move(address));
        EXPECT_TRUE(TestSupport::AwaitTask(world, task));
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }

    // Members are destroyed in reverse order, so the service goes before the server and the world
    // it works with.
    Engine::World world;
    TestNet::LoopbackHttpServer server;
    IpCheckService service{std::string("key-1")};
    std::shared_ptr<SilentLogger> logger = std::make_shared<SilentLogger>();
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
};

}  // namespace

TEST(IpCheckMapping, TheFirstFlagThenTheNetworkTypeDecidesTheOwner) {
    struct Case {
        const char* json;
        IpOwnerType type;
        int risk, confidence;
        bool legitimate;
    };
    // A detection flag outranks the network type: an anonymous Residential address is still
    // Anonymous. Among flags proxy wins over vpn, and tor over hosting. The network type is
    // matched without regard to case, and an unlisted one such as Satellite is Unknown. Risk is 50
    // when there are no detections at all, but 0 when they are present without a risk.
    const Case cases[] = {
        {R"({"status":"ok","detections":{"proxy":true,"vpn":true,"risk":80,"confidence":90}})", IpOwnerType::Proxy, 80, 90, false},
        {R"({"status":"ok","detections":{"tor":true,"hosting":true}})", IpOwnerType::Tor, 0, 0, false},
        {R"({"status":"ok","detections":{"anonymous":true},"network":{"type":"Residential"}})", IpOwnerType::Anonymous, 0, 0, false},
        {R"({"status":"ok","network":{"type":"business","provider":"P"}})", IpOwnerType::Business, 50, 0, true},
        {R"({"status":"ok","detections":{"risk":3},"network":{"type":"WIRELESS"}})", IpOwnerType::Wireless, 3, 0, true},
        {R"({"status":"ok","network":{"type":"Satellite"}})", IpOwnerType::Unknown, 50, 0, false},
        {R"({"status":"ok"})", IpOwnerType::Unknown, 50, 0, false},
    };
    for (const Case& c : cases) {
        IpCheckService::Result result = IpCheckService::FromAnswer("203.0.113.7", Answer(c.json));
        EXPECT_EQ(result->Type, c.type) << c.json;
        EXPECT_EQ(result->Risk, c.risk) << c.json;
        EXPECT_EQ(result->Confidence, c.confidence) << c.json;
        EXPECT_EQ(result->IsLegitimate(), c.legitimate) << c.json;
        EXPECT_TRUE(result->Completed);
    }
    // A value outside the enum must count as not legitimate.
    EXPECT_FALSE(IpOwnerTypeExtensions::IsLegitimate(static_cast<IpOwnerType>(-1)));
    // A check that failed gets risk 100, unlike the 50 of an answer that merely says nothing about
    // risk. Empty fields print as a dash.
    EXPECT_EQ(IpCheckResult::Unknown("203.0.113.7", "x")->ToString(),
              "203.0.113.7 Unknown (legitimate: False, risk: 100, confidence: 0, provider: -, country: -, error: x)");
}

TEST_F(IpCheck, AUsableAnswerIsCachedForItsLifetimeAndAFailureIsNot) {
    server.Answer(200, R"({"status":"warning","message":"slow down","network":{"type":"Residential"},"location":{"country_code":"DE"}})",
                  "application/json");
    // The blanks are trimmed before the address is used, both in the request and as the cache key:
    // the later call without them gets the same entry. A warning status is logged but still gives
    // a usable result.
    IpCheckService::Result first = Check(" 203.0.113.7 ");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->IpAddress, "203.0.113.7");
    EXPECT_EQ(first->CountryCode, "DE");
    EXPECT_EQ(server.LastTarget(), "/v3/203.0.113.7?short=1&key=key-1");
    EXPECT_EQ(logger->lines.front(), "W Proxy check warning while checking 203.0.113.7: slow down");
    // Compares pointers, so it holds only if the cached object itself is returned.
    EXPECT_EQ(Check("203.0.113.7"), first);
    EXPECT_EQ(server.RequestCount(), 1);
    // Just over an hour outlasts the default lifetime, so the next check makes a second request
    // and a new result.
    now += std::chrono::minutes(61);
    EXPECT_NE(Check("203.0.113.7"), first);
    EXPECT_EQ(server.RequestCount(), 2);

    server.Answer(503, R"({"status":"error"})", "application/json");
    IpCheckService::Result failed = Check("198.51.100.1");
    EXPECT_FALSE(failed->Completed);
    EXPECT_EQ(failed->Error, "Proxy check answered 503 with status 'error'.");
    (void)Check("198.51.100.1");
    // Two requests from before plus two for the failing address, which shows that the failure was
    // not kept.
    EXPECT_EQ(server.RequestCount(), 4) << "a failed check asks again";

    // Changes the key and the lifetime on a live service. Blank text counts as no key, so the
    // parameter disappears from the query, and a zero lifetime turns caching off; a negative one
    // is refused.
    service.Configure(std::string("  "), std::chrono::milliseconds(0));
    server.Answer(200, R"({"status":"ok"})", "application/json");
    (void)Check("198.51.100.2");
    EXPECT_EQ(server.LastTarget(), "/v3/198.51.100.2?short=1") << "a blank key leaves none";
    (void)Check("198.51.100.2");
    EXPECT_EQ(server.RequestCount(), 6) << "a lifetime of zero always asks";
    EXPECT_THROW(service.Configure(std::nullopt, std::chrono::milliseconds(-1)), Backend::Client::ArgumentException);
}

TEST_F(IpCheck, BadAddressesAndUnreadableAnswers) {
    // The address is checked before anything is sent: the task has already faulted without the
    // world being pumped, and the server saw no request.
    Engine::Task<IpCheckService::Result> bad = service.CheckAsync(std::string("not-an-ip"));
    ASSERT_TRUE(bad.IsFaulted());
    EXPECT_EQ(server.RequestCount(), 0);

    server.Answer(200, "", "application/json");
    EXPECT_EQ(Check("2001:db8::1")->Error, "Proxy check answered 200 with no readable body.");
    // The colons of an IPv6 address are escaped in the path.
    EXPECT_EQ(server.LastTarget(), "/v3/2001%3Adb8%3A%3A1?short=1&key=key-1");
    server.Answer(200, "{broken", "application/json");
    // The same address as before can be reused because the earlier failure was not cached. Broken
    // JSON ends in an incomplete result, not in a faulted task.
    EXPECT_FALSE(Check("2001:db8::1")->Completed);

    // No address: the public one comes from the service's redirect.
    server.AnswerHeader("Location", "/v3/203.0.113.9?x=1");
    server.Answer(307, R"({"status":"ok","network":{"type":"Business"}})", "application/json");
    Engine::Task<std::optional<std::string>> lookup = service.GetPublicIpAddressAsync();
    ASSERT_TRUE(TestSupport::AwaitTask(world, lookup));
    EXPECT_EQ(lookup.Result(), "203.0.113.9");
}

TEST_F(IpCheck, NoPublicAddressGivesAnUnknownResult) {
    server.Answer(200, "{}", "application/json");
    // A blank address counts as none and starts the public lookup. The plain 200 has no redirect
    // to read, so the check ends with an empty address and the highest risk instead of faulting.
    IpCheckService::Result result = Check(std::string("   "));
    EXPECT_EQ(result->IpAddress, "");
    EXPECT_EQ(result->Risk, 100);
    EXPECT_EQ(result->Error, "The device's public IP address could not be resolved.");
    EXPECT_EQ(logger->lines.back(), "W Public IP lookup was not redirected: 200 OK");
}
