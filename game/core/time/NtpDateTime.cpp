/*
 * Gets the time from an NTP server over UDP and serves it advanced by the engine's real-time
 * clock. Start launches a retry loop; each attempt resolves the server, sends one request and
 * polls for datagrams, and only an answer that passes CheckAnswer is kept and decoded. Readers
 * share three fields with that loop: the decoded time, the moment it was received and the
 * synchronized flag, without which they fall back to the device's clock. The coroutines are static
 * and hold a reference to the clock that they test again after each wait, because the object may
 * be destroyed in between.
 */
#include "game/core/time/NtpDateTime.h"

#include "engine/core/WorldLocal.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/net/NetworkSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace {

constexpr int kLeapIndicatorUnsynchronized = 3;
constexpr int kModeClient = 3;
constexpr int kModeServer = 4;
constexpr int kVersion = 3;
constexpr size_t kOriginateOffset = 24;
constexpr size_t kTransmitOffset = 40;

uint32_t ReadBigEndian32(const uint8_t* p) {
    // Each byte is widened before the shift; a byte of 0x80 or more moved up 24 bits as a plain
    // int would land in the sign bit.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void WriteBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

Engine::DateTime NtpEpochUtc() { return Engine::DateTime(1900, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc); }

}  // namespace

NtpDateTime::NtpDateTime() {
    const auto& settings = Platform::Net::NetworkSettings::Current();
    _ntpServer = settings.ntpServer;
    _ntpPort = settings.ntpPort;
}

void NtpDateTime::Start() { Synchronize(); }

void NtpDateTime::OnApplicationQuit() { CloseSocket(); }

void NtpDateTime::OnDestroy() { CloseSocket(); }

// Closes the socket but keeps the pointer, which is empty until the first attempt has opened one.
// A running Request holds its own share, so the socket object outlives this call.
void NtpDateTime::CloseSocket() {
    if (_socket) _socket->Close();
}

Engine::DateTime NtpDateTime::Now() const { return UtcNow().ToLocalTime(); }

Engine::DateTime NtpDateTime::UtcNow() const {
    if (TestMode || !dateSynchronized_) return Engine::DateTime::UtcNow();
    // With an answer received at 12.5 s and a read at 72.5 s, 60 s are added to the server's time.
    // The device's calendar clock plays no part.
    float elapsed = static_cast<float>(Engine::Time::realtimeSinceStartup()) - _responseReceivedTime;
    return ntpDateUtc_.AddSeconds(elapsed);
}

namespace {
Engine::WorldLocal<std::function<Engine::DateTime()>> s_utcSource;
}  // namespace

Engine::DateTime NtpDateTime::GameUtcNow() {
    // An empty function tests false, so clearing the source falls through to the clock. The
    // source's result is marked as UTC whatever kind it carried.
    if (const auto& source = *s_utcSource) return source().SpecifyKind(Engine::DateTimeKind::Utc);
    if (auto ntp = instance()) return ntp->UtcNow();
    return Engine::DateTime::UtcNow();
}

void NtpDateTime::SetUtcSourceForTests(std::function<Engine::DateTime()> source) { *s_utcSource = std::move(source); }

bool NtpDateTime::ConnectionEnabled() {
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

Engine::DateTime NtpDateTime::UnixTimeStampToDateTime(double unixTimeStamp) {
    return Engine::DateTime(Engine::DateTime::UnixEpochTicks, Engine::DateTimeKind::Utc)
        .AddSeconds(unixTimeStamp)
        .ToLocalTime();
}

// Fields other than the first byte and the transmit time stay zero. The caller must keep the
// packet, since answers are matched against its exact bytes.
NtpDateTime::Packet NtpDateTime::MakeRequest(Engine::DateTime utcNow) {
    Packet packet{};
    packet[0] = static_cast<uint8_t>((kVersion << 3) | kModeClient);  // 0x1B
    int64_t sinceEpoch = (utcNow - NtpEpochUtc()).Ticks();
    uint64_t seconds = static_cast<uint64_t>(std::max<int64_t>(sinceEpoch, 0) / Engine::TimeSpan::TicksPerSecond);
    // The low bits of the fraction are random, so that an answer to an earlier request (which
    // echoes that request's time) never matches this one.
    static thread_local std::mt19937 random{std::random_device{}()};
    // Scales the part of the second to 32 bits: half a second gives 0x80000000. The remainder is
    // widened first because the shift needs more than 32 bits.
    uint32_t fraction = static_cast<uint32_t>(
        ((static_cast<uint64_t>(sinceEpoch % Engine::TimeSpan::TicksPerSecond) << 32) / Engine::TimeSpan::TicksPerSecond));
    // The upper 16 bits keep the time to 1/65536 s. The final 1 keeps the fraction from being
    // zero, so an answer with an empty originate field cannot match.
    fraction = (fraction & 0xFFFF0000u) | (random() & 0xFFFFu) | 1u;
    WriteBigEndian32(&packet[kTransmitOffset], static_cast<uint32_t>(seconds));
    WriteBigEndian32(&packet[kTransmitOffset + 4], fraction);
    return packet;
}

// The size test must come first, as the later ones read up to byte 47. The text returned says only
// what is wrong; Request then uses AnswersRequest to decide whether the problem ends the attempt
// or the datagram is skipped.
std::string NtpDateTime::CheckAnswer(const uint8_t* answer, size_t size, const Packet& request) {
    if (size < kPacketSize) return fmt::format("the answer has {} of its {} bytes", size, kPacketSize);
    // The first byte holds leap (2 bits), version (3) and mode (3): 0x1C is leap 0, version 3,
    // mode 4, while 0xDC has leap 3. The version is not checked.
    int leap = answer[0] >> 6;
    int mode = answer[0] & 7;
    int stratum = answer[1];
    if (leap == kLeapIndicatorUnsynchronized) return "the server's clock is not synchronized";
    if (mode != kModeServer) return fmt::format("the answer is not from a server (mode {})", mode);
    if (stratum == 0) {
        // The four code bytes have no terminator, hence the explicit length; unprintable ones are
        // dropped to keep the log readable.
        std::string code(reinterpret_cast<const char*>(answer + 12), 4);
        std::erase_if(code, [](char c) { return c < ' ' || c > '~'; });
        return fmt::format("the server refused the request (kiss-of-death \"{}\")", code);
    }
    if (stratum > 15) return fmt::format("the server's stratum {} is out of range", stratum);
    if (std::all_of(answer + kTransmitOffset, answer + kTransmitOffset + 8, [](uint8_t b) { return b == 0; }))
        return "the answer has no transmit time";
    if (!AnswersRequest(answer, size, request)) return "the answer does not belong to our request";
    Packet whole{};
    std::copy(answer, answer + kPacketSize, whole.begin());
    const Engine::DateTime transmit = DecodeTransmitTime(whole);
    if (transmit < Engine::DateTime(kEarliestPlausibleYear, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc)) {
        return fmt::format("the answer's time {} is before {}", transmit.ToString("yyyy-MM-dd HH:mm:ss"),
                           kEarliestPlausibleYear);
    }
    return {};
}

bool NtpDateTime::AnswersRequest(const uint8_t* answer, size_t size, const Packet& request) {
    return size >= kPacketSize &&
           std::equal(answer + kOriginateOffset, answer + kOriginateOffset + 8, request.begin() + kTransmitOffset);
}

Engine::DateTime NtpDateTime::DecodeTransmitTime(const Packet& answer) {
    uint64_t s = ReadBigEndian32(&answer[kTransmitOffset]);
    uint64_t f = ReadBigEndian32(&answer[kTransmitOffset + 4]);
    // 64-bit arithmetic is needed because the seconds times 1000 overflow 32 bits. A fraction of
    // 0x80000000 times 1000, shifted down by 32, gives 500 ms; the rest is cut off, not rounded.
    uint64_t milliseconds = s * 1000 + ((f * 1000) >> 32);
    return NtpEpochUtc().AddTicks(static_cast<int64_t>(milliseconds) * Engine::TimeSpan::TicksPerMillisecond);
}

// The server's transmit time is taken as the time at this moment, with no allowance for the
// journey. The flag must be set before the log line, which calls Now and would otherwise print the
// device's time.
void NtpDateTime::ProcessResponse() {
    _responseReceivedTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
    ntpDateUtc_ = DecodeTransmitTime(_receivedNtpData);
    dateSynchronized_ = true;
    Engine::Log::InfoF(kSynchronizedLog, Now().ToString(), Engine::Time::realtimeSinceStartup());
}

void NtpDateTime::Synchronize() {
    // Clearing the flag sends readers back to the device's clock until a new answer arrives, and
    // lets the loop run, since it stops as soon as the flag is set.
    dateSynchronized_ = false;
    Engine::Tasks::Forget(SynchronizeDateAsync(Engine::Ref<NtpDateTime>(this)));
}

Engine::Task<void> NtpDateTime::SynchronizeDateAsync(Engine::Ref<NtpDateTime> self) {
    while (self && !self->dateSynchronized_) {
        if (ConnectionEnabled()) co_await SynchronizeDate(self);
        if (!self) co_return;
        // The wait and the doubling also happen when the attempt was skipped for lack of a
        // network. From 3 s the values run 6, 12, 24, 48, 96, 192 and then stay at 300.
        co_await Engine::Tasks::Delay(self->_requestTimeout * 1000, Engine::DelayType::Realtime);
        if (!self) co_return;
        self->_requestTimeout = std::min(self->_requestTimeout * 2, kMaxRequestTimeoutSeconds);
    }
}

// The caller must pass a live clock, because the first line uses it untested. The previous
// attempt's socket is closed and dropped, so each attempt has its own.
Engine::Task<void> NtpDateTime::SynchronizeDate(Engine::Ref<NtpDateTime> self) {
    self->CloseSocket();
    self->_socket.reset();
    std::string error;
    try {
        co_await Request(self);
        if (self) self->ProcessResponse();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) Engine::Log::Error(kSyncFailedPrefix + error);
}

Engine::Task<void> NtpDateTime::Request(Engine::Ref<NtpDateTime> self) {
    // Copies for the whole attempt: they stay valid if the clock is destroyed during a wait, and
    // the worker's lambda below touches only its own copy of the name.
    std::string server = self->_ntpServer;
    uint16_t port = self->_ntpPort;
    int timeoutSeconds = self->_requestTimeout;

    auto resolve = [server] { return Platform::Net::ResolveIpv4(server); };
    Engine::Task<Platform::Net::ResolveResult> resolving = Engine::Tasks::RunOnWorker(resolve);
    Platform::Net::ResolveResult resolved = co_await resolving;
    if (!resolved.error.empty()) throw std::runtime_error(resolved.error);
    if (!self) throw std::runtime_error("the clock went away");

    auto socket = std::make_shared<Platform::Net::UdpSocket>();
    // Sharing the socket with the field lets quitting or destruction close it while this coroutine
    // waits.
    self->_socket = socket;
    if (!socket->Open() || !socket->Connect(resolved.addresses.front(), port))
        throw std::runtime_error(socket->LastError());
    // The device's time serves only as a token to be echoed, so a wrong device clock does not
    // spoil the result.
    Packet request = MakeRequest(Engine::DateTime::UtcNow());
    if (!socket->Send(request.data(), request.size())) throw std::runtime_error(socket->LastError());

    // The receive is polled once per frame against the engine's real-time clock, so it never
    // holds a thread while it waits.
    double deadline = Engine::Time::realtimeSinceStartup() + timeoutSeconds;
    Packet buffer = request;
    std::string ignored;  // why the last stray datagram was not taken
    for (;;) {
        Platform::Net::ReceiveResult got = socket->TryReceive(buffer.data(), buffer.size());
        if (got.status == Platform::Net::ReceiveStatus::Received) {
            std::string problem = CheckAnswer(buffer.data(), got.size, request);
            if (problem.empty()) break;
            // An answer to this very request that fails another check, such as a refusal, ends the
            // attempt at once; waiting longer is only for strays.
            if (AnswersRequest(buffer.data(), got.size, request)) throw std::runtime_error(problem);
            ignored = std::move(problem);
            // Waiting datagrams are drained within one frame; the deadline is tested only once
            // none is left.
            continue;  // there may be more datagrams waiting
        }
        if (got.status != Platform::Net::ReceiveStatus::WouldBlock) throw std::runtime_error(got.error);
        if (Engine::Time::realtimeSinceStartup() >= deadline) {
            std::string error = fmt::format("no answer from {}:{} within {} s", server, port, timeoutSeconds);
            if (!ignored.empty()) error += "; a datagram was ignored: " + ignored;
            throw std::runtime_error(error);
        }
        co_await Engine::Tasks::NextFrame();
        if (!self) throw std::runtime_error("the clock went away");
    }
    self->_receivedNtpData = buffer;
}
