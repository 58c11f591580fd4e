/*
 * Runs the connection checker frame by frame against HTTP servers on the loopback address and
 * watches the two states it publishes. One is the answer of its periodic probe; the other, made
 * when the remote configuration forces internet, follows network reachability inside a level and
 * opens or closes a popup. Most tests let the network threads finish before stepping the world, so
 * an answer arrives in a known frame. The fixture installs a process-wide configuration service
 * and screen query and removes them afterwards. Values that the checker reads at its start must be
 * set before the first step.
 */
#include "game/composition/Wiring.h"
#include "game/core/util/InternetConnectionChecker.h"
#include "tests/platform/net/LoopbackHttp.h"
#include "tests/support/AwaitTask.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/online/connection/NakamaManager.h"
#include "game/screens/settings/CheckInternetConnectionScreenManager.h"
#include "platform/net/HttpClient.h"
#include "platform/remoteconfig/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <algorithm>

using Util::InternetConnectionChecker;

namespace {

constexpr const char* kForceInternetKey = "force_internet_to_play_android";

// A remote-configuration service that answers one key.
class OneKeyConfig final : public Platform::RemoteConfigService {
public:
    // Set() changes the value without telling anyone, so the checker notices it when it next asks
    // for the key.
    explicit OneKeyConfig(bool forceInternet) : forceInternet_(forceInternet) {}
    void Set(bool forceInternet) { forceInternet_ = forceInternet; }
    // The flag is given as text and marked as a remote value, not a built-in default. Another key
    // gets an empty value.
    Platform::ConfigValue GetValue(std::string_view key) const override {
        if (key == kForceInternetKey)
            return Platform::ConfigValue(forceInternet_ ? "true" : "false", Platform::ValueSource::RemoteValue);
        return {};
    }
    // These calls return finished tasks and change nothing; the configuration moves through Set()
    // alone.
    Engine::Task<void> SetDefaultsAsync(Platform::DefaultsTable) override { return Engine::Tasks::CompletedTask(); }
    Engine::Task<void> FetchAsync(std::chrono::milliseconds) override { return Engine::Tasks::CompletedTask(); }
    Engine::Task<bool> ActivateAsync() override { return Engine::Tasks::FromResult(false); }
    Platform::ConfigInfo Info() const override { return {}; }
    std::vector<std::string> Keys() const override { return {kForceInternetKey}; }

private:
    bool forceInternet_;
};

class InternetConnectionCheckerTest : public ::testing::Test {
protected:
    // The service and the query are in place before a test creates its checker. The query reads
    // inGameplay at each call, so a test can enter a level midway by setting the field.
    InternetConnectionCheckerTest() {
        Game::WireModules();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Platform::RemoteConfigService::SetDefaultInstance(config);
        InternetConnectionChecker::SetGameplayScreenQuery([this] { return inGameplay; });
    }
    // The query captures this fixture, so leaving it installed would let a later call reach a
    // destroyed object. Both settings are cleared while the members are still alive.
    ~InternetConnectionCheckerTest() override {
        Platform::RemoteConfigService::SetDefaultInstance(nullptr);
        InternetConnectionChecker::SetGameplayScreenQuery(nullptr);
    }

    // The address and time-out are set after the component is added, which works because the first
    // probe waits for the first world step.
    InternetConnectionChecker* MakeChecker(int timeoutSeconds = 5) {
        auto* go = Engine::GameObject::Create("InternetConnectionChecker");
        auto* checker = go->AddComponent<InternetConnectionChecker>();
        checker->URL = server.Url();
        checker->timeOutInSeconds = timeoutSeconds;
        return checker;
    }
    // One frame, with the probes of the network threads finished before it.
    void Frame() {
        // Waiting first means that a probe started in one frame has its result ready for the next.
        // With a held server this blocks until the probe times out.
        Platform::Net::Http::WaitForIdle();
        world.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Compares whole messages, so the tests can prove that a report was made once and not
    // repeated.
    int Count(const char* text) {
        auto entries = log.Sink().Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const Engine::LogEntry& e) { return e.message == text; }));
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    TestNet::LoopbackHttpServer server;
    // Shared with the global service slot; the fixture keeps its own reference so that tests can
    // switch the flag later. Forcing is off unless a test turns it on.
    std::shared_ptr<OneKeyConfig> config = std::make_shared<OneKeyConfig>(false);
    bool inGameplay = false;
};

TEST_F(InternetConnectionCheckerTest, FirstReportsNoInternetThenTheProbeAnswerAndConnectsTheGameServer) {
    auto* nakama = Engine::GameObject::Create("NakamaManager")->AddComponent<TarvoStudio::Auth::NakamaManager>();
    InternetConnectionChecker* checker = MakeChecker();
    // A bare step, without waiting for the network: the probe has just been started, so the first
    // published value is still false.
    world.Step();
    EXPECT_EQ(Count(InternetConnectionChecker::kNoInternetLog), 1);
    ASSERT_TRUE(checker->IsConnected());
    EXPECT_EQ(checker->IsConnected()->Value(), false);
    // Null, not false: with forcing off at the start, the second observable is not created at all.
    EXPECT_EQ(checker->IsConnectedForForceInternet(), nullptr);

    Frames(2);
    EXPECT_TRUE(checker->InternetConnection);
    // HEAD asks for the status without a body, which is enough to judge the connection.
    EXPECT_EQ(server.LastMethod(), "HEAD");
    EXPECT_EQ(Count(InternetConnectionChecker::kInternetLog), 1);
    // Asked to connect: the sign-in goes to the (closed) game-server port of the test run.
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return log.Contains(TarvoStudio::Auth::NakamaManager::kCannotConnectLog); }));
    ASSERT_TRUE(nakama->IsConnected());
    EXPECT_FALSE(nakama->IsConnected()->Value());

    // A value sampled again unchanged is not repeated; a late subscriber hears the latest.
    Frames(5);
    EXPECT_EQ(Count(InternetConnectionChecker::kInternetLog), 1);
    // Starts as false, and no frame passes after Subscribe, so a true can come only from the
    // current value being replayed during the call.
    bool heard = false;
    auto token = checker->IsConnected()->Subscribe([&](bool v) { heard = v; });
    EXPECT_TRUE(heard);
}

TEST_F(InternetConnectionCheckerTest, OnlyAFinalTwoHundredCountsAsConnected) {
    struct Case {
        const char* what;
        int status;
        bool connected;
    };
    // 204 is a success status too, yet it does not count, as the checker wants exactly 200. A
    // redirect is followed and judged by the answer at its end.
    const Case cases[] = {{"ok", 200, true}, {"no content", 204, false}, {"not found", 404, false},
                          {"server error", 503, false}, {"redirect to ok", 302, true}};
    for (const Case& c : cases) {
        // A fresh world for each case means that just this case's checker is stepped. The three
        // frames start the probe and then take in its answer.
        Engine::World caseWorld;
        server.Answer(c.status);
        auto* checker = Engine::GameObject::Create("Checker")->AddComponent<InternetConnectionChecker>();
        checker->URL = server.Url();
        for (int i = 0; i < 3; ++i) {
            Platform::Net::Http::WaitForIdle();
            caseWorld.Step();
        }
        EXPECT_EQ(checker->InternetConnection, c.connected) << c.what;
    }
}

TEST_F(InternetConnectionCheckerTest, DownGarbledAndSlowServersCountAsNotConnectedAndLogTheError) {
    TestNet::GarbledTcpServer garbled;
    struct Case {
        const char* what;
        std::string url;
    };
    // The first address has no listener, so connecting fails. The second accepts the connection
    // but does not reply with valid HTTP.
    const Case cases[] = {{"down", "http://127.0.0.1:" + std::to_string(TestNet::UnusedLoopbackPort()) + "/"},
                          {"garbled", garbled.Url()}};
    for (const Case& c : cases) {
        Engine::World caseWorld;
        // Without this, the error logged by the first case would satisfy the check of the second.
        log.Sink().Clear();
        auto* checker = Engine::GameObject::Create("Checker")->AddComponent<InternetConnectionChecker>();
        checker->URL = c.url;
        // Starting from true proves that the failed probe itself resets the flag; false could
        // simply be the initial value.
        checker->InternetConnection = true;  // as if an earlier probe had answered
        for (int i = 0; i < 3; ++i) {
            Platform::Net::Http::WaitForIdle();
            caseWorld.Step();
        }
        EXPECT_FALSE(checker->InternetConnection) << c.what;
        EXPECT_TRUE(log.Contains(InternetConnectionChecker::kProbeErrorPrefix)) << c.what;
    }

    // The server takes the request but holds back its answer, so the frames below wait out the
    // time-out of one second. Release comes after them, when a late answer can no longer help.
    server.Hold();
    InternetConnectionChecker* checker = MakeChecker(1);
    Frames(3);
    server.Release();
    EXPECT_FALSE(checker->InternetConnection);
    EXPECT_TRUE(log.Contains("timed out"));
}

TEST_F(InternetConnectionCheckerTest, ProbesEveryFifteenSecondsOfRealTime) {
    InternetConnectionChecker* checker = MakeChecker();
    Engine::Time::SetTimeScale(0);  // scaled time stands still; the probes go on
    Frames(2);
    EXPECT_EQ(server.RequestCount(), 1);
    // At 60 frames a second the interval is 900 frames. With the two before, this loop ends at
    // frame 899, just short of it, and the three frames after it reach 902, past it.
    for (int i = 0; i < 60 * 15 - 3; ++i) Frame();
    EXPECT_EQ(server.RequestCount(), 1);
    Frames(3);
    EXPECT_EQ(server.RequestCount(), 2);

    // The network going away turns the next probe's answer false.
    server.Answer(500);
    for (int i = 0; i < 60 * 15; ++i) Frame();
    EXPECT_EQ(server.RequestCount(), 3);
    EXPECT_FALSE(checker->InternetConnection);
    // The first of the two is the report made at the start, before any answer; the second is the
    // change from true to false caused by the 500.
    EXPECT_EQ(Count(InternetConnectionChecker::kNoInternetLog), 2);
    // The time scale is global and would otherwise stay at zero for the tests that follow.
    Engine::Time::SetTimeScale(1);
}

TEST_F(InternetConnectionCheckerTest, WithForceInternetOffThePopupNeverOpens) {
    auto* popup = Engine::GameObject::Create("Popup")->AddComponent<ScreenManager::CheckInternetConnectionScreenManager>();
    MakeChecker();
    inGameplay = true;
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Frames(5);
    config->Set(true);  // switched on later: the observable was never made
    Frames(5);
    // In a level without network is the very state that would open the popup with forcing on, so
    // zero calls show that nothing is listening.
    EXPECT_EQ(popup->OpenCount(), 0);
    EXPECT_EQ(popup->CloseCount(), 0);
}

TEST_F(InternetConnectionCheckerTest, WithForceInternetOnThePopupFollowsReachabilityInALevel) {
    // Must come before the checker's first step, which decides whether the observable for the
    // popup exists.
    config->Set(true);
    auto* popup = Engine::GameObject::Create("Popup")->AddComponent<ScreenManager::CheckInternetConnectionScreenManager>();
    InternetConnectionChecker* checker = MakeChecker();
    world.Step();
    // Outside a level the first sample is true: the popup's close runs although it is not open.
    ASSERT_TRUE(checker->IsConnectedForForceInternet());
    // This first close is the baseline for the count of 2 further down.
    EXPECT_EQ(popup->CloseCount(), 1);
    EXPECT_TRUE(log.Contains(InternetConnectionChecker::kPopupInternetLog));

    // Flight mode on the home screen changes nothing.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Frames(3);
    // Outside a level the answer is true whatever the network does; reachability matters once the
    // gameplay query says yes.
    EXPECT_TRUE(checker->HasInternetConnectionForGameplay());
    EXPECT_EQ(popup->OpenCount(), 0);

    // Entering a level without network opens it; the network coming back closes it.
    inGameplay = true;
    Frames(2);
    EXPECT_EQ(popup->OpenCount(), 1);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(log.Contains(InternetConnectionChecker::kPopupNoInternetLog));
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(2);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(popup->CloseCount(), 2);

    // Switched off later: the handler goes quiet.
    config->Set(false);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Frames(2);
    // The network is gone inside a level again, which opened the popup before. The count stays at
    // 1 because the handler looks at the configuration on each change, not just at the start.
    EXPECT_EQ(popup->OpenCount(), 1);
}

}  // namespace

// A probe the address never answers (within its time-out) is not joined by another every
// interval, and it holds none of the threads the game's other requests go out on.
TEST_F(InternetConnectionCheckerTest, AHangingProbeIsNotJoinedByMoreAndHoldsNoSharedNetworkThread) {
    server.Hold();
    MakeChecker(60);
    // Steps the world directly, since Frame() would block on the held probe. The 3600 frames make
    // 60 s of engine time, so further probes come due while the first still hangs.
    for (int i = 0; i < 60 * 15 * 4; ++i) world.Step();  // four intervals
    ASSERT_TRUE(server.WaitForRequests(1));
    // This wait is meant to run out: a second request within 300 ms would mean that probes pile
    // up.
    EXPECT_FALSE(server.WaitForRequests(2, std::chrono::milliseconds(300))) << "one probe at a time";

    // A second server is needed because the first is still holding its answer. The eight requests
    // go out while the probe hangs, so a probe occupying shared threads could keep some of them
    // from arriving.
    TestNet::LoopbackHttpServer other;
    other.Answer(200, "ok");
    for (int i = 0; i < 8; ++i) {
        Platform::Net::HttpRequest request;
        request.url = other.Url();
        Engine::Tasks::Forget(Platform::Net::Http::SendAsync(std::move(request)));
    }
    EXPECT_TRUE(other.WaitForRequests(8)) << "the shared network threads are free";
    // The held answer has to be let go before the wait, or WaitForIdle would sit until the probe's
    // time-out of 60 s.
    server.Release();
    Platform::Net::Http::WaitForIdle();
}
