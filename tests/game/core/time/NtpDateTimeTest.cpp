#include "game/core/time/NtpDateTime.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/net/UdpSocket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

using Engine::DateTime;
using Engine::DateTimeKind;
using Packet = NtpDateTime::Packet;

namespace {

constexpr Platform::Net::Ipv4Address kLoopback{0x7F000001};
constexpr uint64_t kNtpToUnix = 2'208'988'800ULL;

// An SNTP server on 127.0.0.1 that the test drives from its own thread: Serve() takes every
// request that has arrived (loopback delivery is complete once the sender's call returns) and
// answers it at once as the mode says, or keeps it for a late answer.
class LoopbackNtpServer {
public:
    enum class Mode {
        Good, Short, Zeroed, ClientMode, KissOfDeath, Unsynchronized, ZeroTransmit, WrongOriginate, Ancient,
        // A spoofer's answer (another request's transmit time) comes first, the server's after it.
        SpoofedFirst, Silent
    };

    LoopbackNtpServer() {
        EXPECT_TRUE(socket_.Open());
        EXPECT_TRUE(socket_.Bind(kLoopback, 0));
    }

    uint16_t Port() const { return socket_.LocalPort(); }

    Mode mode = Mode::Good;
    DateTime transmitUtc{DateTime(2031, 2, 3, 4, 5, 6, 0, DateTimeKind::Utc)};
    uint32_t transmitFraction = 0x80000000u;  // half a second
    std::vector<double> requestTimes;         // the engine's real-time clock when each arrived

    void Serve() {
        for (;;) {
            Packet request{};
            Platform::Net::Ipv4Address from;
            uint16_t port = 0;
            Platform::Net::ReceiveResult got = socket_.ReceiveFrom(request.data(), request.size(), 0, from, port);
            if (got.status != Platform::Net::ReceiveStatus::Received) return;
            requestTimes.push_back(Engine::Time::realtimeSinceStartup());
            if (mode == Mode::Silent) {
                held_.push_back({request, port});
                continue;
            }
            Reply(request, port, mode);
        }
    }

    // Answers the kept requests now, with good answers.
    void AnswerLate() {
        for (auto& [request, port] : held_) Reply(request, port, Mode::Good);
        held_.clear();
    }

    static Packet GoodAnswer(const Packet& request, DateTime utc, uint32_t fraction) {
        Packet answer{};
        answer[0] = (0 << 6) | (4 << 3) | 4;  // no leap warning, version 4, server
        answer[1] = 2;                        // stratum
        std::copy(request.begin() + 40, request.begin() + 48, answer.begin() + 24);  // originate
        uint64_t seconds = static_cast<uint64_t>(utc.ToUnixSeconds()) + kNtpToUnix;
        for (int i = 0; i < 4; ++i) {
            answer[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
            answer[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
        }
        return answer;
    }

private:
    void Reply(const Packet& request, uint16_t port, Mode how) {
        Packet answer = GoodAnswer(request, transmitUtc, transmitFraction);
        size_t size = answer.size();
        switch (how) {
            case Mode::Good: break;
            case Mode::Short: size = 47; break;
            case Mode::Zeroed: answer.fill(0); break;
            case Mode::ClientMode: answer[0] = (4 << 3) | 3; break;
            case Mode::KissOfDeath:
                answer[1] = 0;
                answer[12] = 'R', answer[13] = 'A', answer[14] = 'T', answer[15] = 'E';
                break;
            case Mode::Unsynchronized: answer[0] = static_cast<uint8_t>((3 << 6) | (4 << 3) | 4); break;
            case Mode::ZeroTransmit: std::fill(answer.begin() + 40, answer.end(), 0); break;
            case Mode::WrongOriginate: answer[31] ^= 0xFF; break;
            case Mode::Ancient: answer = GoodAnswer(request, DateTime(1900, 1, 1, 0, 0, 1, 0, DateTimeKind::Utc), 0); break;
            case Mode::SpoofedFirst: Reply(request, port, Mode::WrongOriginate); break;
            case Mode::Silent: return;
        }
        EXPECT_TRUE(socket_.SendTo(answer.data(), size, kLoopback, port));
    }

    Platform::Net::UdpSocket socket_;
    std::vector<std::pair<Packet, uint16_t>> held_;
};

class NtpDateTimeTest : public ::testing::Test {
protected:
    NtpDateTimeTest() { Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork); }

    NtpDateTime* MakeClock(bool testMode = false) {
        auto* go = Engine::GameObject::Create("NtpDateTime");
        auto* clock = go->AddComponent<NtpDateTime>();
        clock->_ntpServer = "127.0.0.1";
        clock->_ntpPort = server.Port();
        clock->TestMode = testMode;
        return clock;
    }
    // One frame, with the name look-up of the worker finished before it and the server's
    // answers sent after it.
    void Frame(double seconds = 1.0 / 60) {
        Engine::Tasks::WaitForWorkers();
        world.Step(seconds);
        server.Serve();
    }
    void RunFor(double seconds, double frame = 1.0 / 60) {
        double end = Engine::Time::realtimeSinceStartup() + seconds;
        while (Engine::Time::realtimeSinceStartup() < end - 1e-9) Frame(frame);
    }
    bool RunUntilSynchronized(NtpDateTime* clock, int frames = 20) {
        for (int i = 0; i < frames && !clock->DateSynchronized(); ++i) Frame();
        return clock->DateSynchronized();
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    LoopbackNtpServer server;
};

TEST_F(NtpDateTimeTest, AGoodAnswerSetsNowWhichThenRunsOnRealTime) {
    NtpDateTime* clock = MakeClock();
    DateTime before = clock->Now();
    EXPECT_LE((DateTime::Now() - before).Duration().TotalSeconds(), 2);  // the device's clock until then
    ASSERT_TRUE(RunUntilSynchronized(clock));
    ASSERT_EQ(server.requestTimes.size(), 1u);
    EXPECT_TRUE(log.Contains("Date is synchronized : "));

    // The fraction 2^31 puts exactly 500 ms on the whole seconds.
    DateTime expected(2031, 2, 3, 4, 5, 6, 500, DateTimeKind::Utc);
    EXPECT_EQ(clock->Now().ToUniversalTime(), expected);
    EXPECT_EQ(clock->Now().Kind(), DateTimeKind::Local);

    // Real time moves it, whatever the time scale; the device clock no longer does.
    Engine::Time::SetTimeScale(0.25f);
    RunFor(10);
    Engine::Time::SetTimeScale(1);
    EXPECT_NEAR((clock->Now().ToUniversalTime() - expected).TotalSeconds(), 10, 0.02);
    RunFor(20);
    EXPECT_EQ(server.requestTimes.size(), 1u);  // one answer is enough for the whole run
}

TEST_F(NtpDateTimeTest, InTestModeNowIsTheDeviceClockEvenAfterAnAnswer) {
    NtpDateTime* clock = MakeClock(true);
    ASSERT_TRUE(RunUntilSynchronized(clock));
    EXPECT_LE((DateTime::Now() - clock->Now()).Duration().TotalSeconds(), 2);
}

TEST_F(NtpDateTimeTest, UnsoundAnswersDoNotSetTheClockAndAreRetried) {
    struct Case {
        LoopbackNtpServer::Mode mode;
        const char* error;
        // Stray: not an answer to our request, so the attempt waits on to its 3 s time-out.
        bool stray;
    };
    const Case cases[] = {
        {LoopbackNtpServer::Mode::Short, "47 of its 48 bytes", true},
        {LoopbackNtpServer::Mode::Zeroed, "not from a server (mode 0)", true},
        {LoopbackNtpServer::Mode::ClientMode, "not from a server (mode 3)", false},
        {LoopbackNtpServer::Mode::KissOfDeath, "kiss-of-death \"RATE\"", false},
        {LoopbackNtpServer::Mode::Unsynchronized, "not synchronized", false},
        {LoopbackNtpServer::Mode::ZeroTransmit, "no transmit time", false},
        {LoopbackNtpServer::Mode::WrongOriginate, "does not belong to our request", true},
        // The fuzzer's answer of 1900-01-01 set the game's clock to 1900.
        {LoopbackNtpServer::Mode::Ancient, "the answer's time 1900-01-01 00:00:01 is before 2024", false},
    };
    for (const Case& c : cases) {
        Engine::World caseWorld;
        LoopbackNtpServer caseServer;
        caseServer.mode = c.mode;
        log.Sink().Clear();
        auto* clock = Engine::GameObject::Create("NtpDateTime")->AddComponent<NtpDateTime>();
        clock->_ntpServer = "127.0.0.1";
        clock->_ntpPort = caseServer.Port();
        auto frame = [&] {
            Engine::Tasks::WaitForWorkers();
            caseWorld.Step();
            caseServer.Serve();
        };
        const int failFrames = c.stray ? 3 * 60 + 10 : 10;
        for (int i = 0; i < failFrames; ++i) frame();
        EXPECT_FALSE(clock->DateSynchronized()) << c.error;
        EXPECT_EQ(log.Contains("no answer from 127.0.0.1", Engine::LogLevel::Error), c.stray) << c.error;
        EXPECT_TRUE(log.Contains(std::string(NtpDateTime::kSyncFailedPrefix) + (c.stray ? "no answer" : "the"),
                                 Engine::LogLevel::Error))
            << c.error;
        EXPECT_TRUE(log.Contains(c.error, Engine::LogLevel::Error)) << c.error;
        EXPECT_LE((DateTime::Now() - clock->Now()).Duration().TotalSeconds(), 2) << c.error;

        // The next attempt, three seconds later, gets a good answer.
        caseServer.mode = LoopbackNtpServer::Mode::Good;
        for (int i = 0; i < 200 && !clock->DateSynchronized(); ++i) frame();
        EXPECT_TRUE(clock->DateSynchronized()) << c.error;
        ASSERT_EQ(caseServer.requestTimes.size(), 2u) << c.error;
        EXPECT_NEAR(caseServer.requestTimes[1] - caseServer.requestTimes[0], c.stray ? 6 : 3, 0.1) << c.error;
    }
}

TEST_F(NtpDateTimeTest, AStrayOrSpoofedDatagramDoesNotEndTheWaitForTheServersAnswer) {
    // A spoofer answering first blocked every sync: each attempt ended on its datagram.
    server.mode = LoopbackNtpServer::Mode::SpoofedFirst;
    NtpDateTime* clock = MakeClock();
    ASSERT_TRUE(RunUntilSynchronized(clock));
    EXPECT_EQ(server.requestTimes.size(), 1u);
    EXPECT_EQ(clock->Now().ToUniversalTime(), DateTime(2031, 2, 3, 4, 5, 6, 500, DateTimeKind::Utc));
    EXPECT_FALSE(log.Contains(NtpDateTime::kSyncFailedPrefix));
}

TEST_F(NtpDateTimeTest, ALateAnswerDoesNotSetTheClock) {
    server.mode = LoopbackNtpServer::Mode::Silent;
    NtpDateTime* clock = MakeClock();
    RunFor(3.2);  // the first attempt waits 3 s for its answer
    ASSERT_EQ(server.requestTimes.size(), 1u);
    EXPECT_TRUE(log.Contains("no answer from 127.0.0.1", Engine::LogLevel::Error));
    server.AnswerLate();
    RunFor(1);
    EXPECT_FALSE(clock->DateSynchronized());

    // The second attempt comes after the 3 s wait, with a 6 s time-out, and is answered.
    server.mode = LoopbackNtpServer::Mode::Good;
    RunFor(2.5);
    ASSERT_EQ(server.requestTimes.size(), 2u);
    EXPECT_NEAR(server.requestTimes[1], 6, 0.1);
    EXPECT_TRUE(RunUntilSynchronized(clock));
}

TEST_F(NtpDateTimeTest, RetriesDoubleTheirWaitUpToFiveMinutes) {
    server.mode = LoopbackNtpServer::Mode::ClientMode;  // every answer is refused at once
    NtpDateTime* clock = MakeClock();
    RunFor(1000, 0.1);
    const double expected[] = {0, 3, 9, 21, 45, 93, 189, 381, 681, 981};
    ASSERT_EQ(server.requestTimes.size(), std::size(expected));
    // Each attempt also takes a few frames of its own, which add up.
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(server.requestTimes[i], expected[i], 0.35 * static_cast<double>(i + 1)) << i;
    EXPECT_EQ(clock->_requestTimeout, NtpDateTime::kMaxRequestTimeoutSeconds);
    EXPECT_FALSE(clock->DateSynchronized());
}

TEST_F(NtpDateTimeTest, WithoutNetworkNoAttemptIsMadeAndTheWaitsStillDouble) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    NtpDateTime* clock = MakeClock();
    RunFor(10);
    EXPECT_TRUE(server.requestTimes.empty());
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Waits of 3, 6 and 12 s: the first look at the network after it came back is at 21 s.
    RunFor(10.5);
    EXPECT_TRUE(server.requestTimes.empty());
    EXPECT_TRUE(RunUntilSynchronized(clock, 60));
    ASSERT_EQ(server.requestTimes.size(), 1u);
    EXPECT_NEAR(server.requestTimes[0], 21, 0.1);
}

TEST_F(NtpDateTimeTest, QuittingClosesTheSocketOfAnAttemptInFlight) {
    server.mode = LoopbackNtpServer::Mode::Silent;
    NtpDateTime* clock = MakeClock();
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(server.requestTimes.size(), 1u);
    world.SendApplicationQuit();
    Frame();
    EXPECT_TRUE(log.Contains("the socket was closed", Engine::LogLevel::Error));
    server.AnswerLate();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(clock->DateSynchronized());
}

TEST(NtpDateTimeDecoding, TransmitTimeAndUnixStamps) {
    Packet answer{};
    uint64_t seconds = 3'000'000'000ULL;  // 1995-01-24 05:20:00 UTC... as NTP seconds
    for (int i = 0; i < 4; ++i) answer[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
    answer[44] = 0x80;
    DateTime decoded = NtpDateTime::DecodeTransmitTime(answer);
    EXPECT_EQ(decoded, DateTime::FromUnixSeconds(static_cast<int64_t>(seconds - kNtpToUnix)).AddMilliseconds(500));

    // The request is a client packet of version 3 carrying its own transmit time.
    Packet request = NtpDateTime::MakeRequest(DateTime(2024, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc));
    EXPECT_EQ(request[0], 0x1B);
    EXPECT_NE(NtpDateTime::CheckAnswer(request.data(), request.size(), request), "");
    Packet good = LoopbackNtpServer::GoodAnswer(request, DateTime(2024, 5, 6, 7, 8, 10, 0, DateTimeKind::Utc), 0);
    EXPECT_EQ(NtpDateTime::CheckAnswer(good.data(), good.size(), request), "");
    Packet other = NtpDateTime::MakeRequest(DateTime(2024, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc));
    EXPECT_NE(NtpDateTime::CheckAnswer(good.data(), good.size(), other), "");  // same second, another request
    Packet stratum16 = good;
    stratum16[1] = 16;
    EXPECT_NE(NtpDateTime::CheckAnswer(stratum16.data(), stratum16.size(), request), "");

    DateTime epoch(DateTime::UnixEpochTicks, DateTimeKind::Utc);
    EXPECT_EQ(NtpDateTime::UnixTimeStampToDateTime(0), epoch.ToLocalTime());
    EXPECT_EQ(NtpDateTime::UnixTimeStampToDateTime(1.5), epoch.AddMilliseconds(1500).ToLocalTime());
    EXPECT_EQ(NtpDateTime::UnixTimeStampToDateTime(0).Kind(), DateTimeKind::Local);
}

// The network time is kept in UTC, so a daylight-saving change during the run moves the local
// reading by the hour, as the wall clock moves.
class NtpDateTimeInBerlin : public NtpDateTimeTest {
protected:
    NtpDateTimeInBerlin() {
        const char* tz = std::getenv("TZ");
        if (tz) saved_ = tz;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    ~NtpDateTimeInBerlin() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_F(NtpDateTimeInBerlin, ADaylightSavingChangeDuringTheRunShiftsNowByTheHour) {
    server.transmitUtc = DateTime(2024, 3, 31, 0, 59, 0, 0, DateTimeKind::Utc);
    server.transmitFraction = 0;
    NtpDateTime* clock = MakeClock();
    ASSERT_TRUE(RunUntilSynchronized(clock));
    EXPECT_EQ(clock->Now().Hour(), 1);  // 01:59 CET
    EXPECT_EQ(clock->Now().Minute(), 59);
    RunFor(120);
    EXPECT_EQ(clock->Now().Hour(), 3);  // 01:01 UTC is 03:01 CEST
    EXPECT_EQ(clock->Now().Minute(), 1);
}

}  // namespace
