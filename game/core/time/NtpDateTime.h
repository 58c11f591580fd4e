#pragma once
// The game's clock: asks a public NTP server for the time once, right after it starts, and
// from then on tells that time advanced by the real time that has passed on the device, so
// that moving the device's clock no longer moves the game's calendar decisions. Until an
// answer arrives, and always in test mode, it tells the device's own local time.
//
// The network time is kept in UTC and converted to local time when read, so a daylight-saving
// change during a run moves Now as it moves the wall clock. An answer sets the clock only
// when it is whole, from a synchronized server answering our request, and tells a plausible
// time (see CheckAnswer). A datagram that does not answer our request (short, or echoing
// another transmit time: stray or spoofed) is ignored, and the attempt keeps waiting for the
// server's own answer until its time-out.

#include "engine/async/Task.h"
#include "engine/system/DateTime.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "platform/net/UdpSocket.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class NtpDateTime : public SingletonBehaviour<NtpDateTime> {
public:
    static constexpr const char* kSyncFailedPrefix = "NTP sync failed. Error: ";
    static constexpr const char* kSynchronizedLog = "Date is synchronized : {} from start app: {}";
    static constexpr size_t kPacketSize = 48;
    // The time-out doubles after every attempt up to this many seconds.
    static constexpr int kMaxRequestTimeoutSeconds = 300;
    // No sound answer tells a time before this release was made (UTC). The seconds field
    // reads in the era that began in 1900, so it tells nothing after 2036-02-07 either.
    static constexpr int kEarliestPlausibleYear = 2024;

    using Packet = std::array<uint8_t, kPacketSize>;

    // Editor fields.
    bool TestMode = false;
    std::string _ntpServer;
    uint16_t _ntpPort = 123;
    // Seconds: the receive time-out of the next attempt and the wait after it.
    int _requestTimeout = 3;

    NtpDateTime();

    // The game's current time, in local time.
    Engine::DateTime Now() const;
    // The same instant in UTC, for features that read it in a time zone of their own choosing.
    Engine::DateTime UtcNow() const;
    // The game's current instant in UTC whether or not the clock object exists: the test
    // source when one is installed, else the running clock's, else the device's.
    static Engine::DateTime GameUtcNow();
    // Replaces GameUtcNow for the current engine world (tests); empty: back to the clock.
    static void SetUtcSourceForTests(std::function<Engine::DateTime()> source);
    bool DateSynchronized() const { return dateSynchronized_; }

    // Starts the retry loop without waiting for it (once, when the object starts).
    void Synchronize();

    // Device reachability: carrier data or local area network.
    static bool ConnectionEnabled();
    // 1970-01-01 00:00:00 UTC plus the seconds (fractions kept), in local time.
    static Engine::DateTime UnixTimeStampToDateTime(double unixTimeStamp);

    // The request: client mode, version 3, our transmit time in bytes 40 to 47.
    static Packet MakeRequest(Engine::DateTime utcNow);
    // Why an answer cannot set the clock, or "" when it can: fewer than 48 bytes, a leap
    // indicator of 3 (server unsynchronized), a mode other than server, a stratum outside
    // 1..15 (0 is a kiss-of-death refusal), a zero transmit time, an originate time that is
    // not the transmit time of `request`, or a transmit time before kEarliestPlausibleYear.
    static std::string CheckAnswer(const uint8_t* answer, size_t size, const Packet& request);
    // Whether a datagram answers `request` at all: whole, and echoing its transmit time.
    // Anything else is stray (or spoofed) and does not end the wait for the real answer.
    static bool AnswersRequest(const uint8_t* answer, size_t size, const Packet& request);
    // The transmit time of an answer, in UTC, to the millisecond.
    static Engine::DateTime DecodeTransmitTime(const Packet& answer);

    // The retry loop: one attempt while the device reports a network, then a real-time wait
    // of the time-out, which then doubles; ends once an answer has set the clock.
    static Engine::Task<void> SynchronizeDateAsync(Engine::Ref<NtpDateTime> self);
    // One attempt; never fails, every error is logged.
    static Engine::Task<void> SynchronizeDate(Engine::Ref<NtpDateTime> self);
    // One exchange; fails with the error of whichever step failed.
    static Engine::Task<void> Request(Engine::Ref<NtpDateTime> self);
    // Decodes the kept answer and marks the clock synchronized.
    void ProcessResponse();

protected:
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void CloseSocket();

    Engine::DateTime ntpDateUtc_;
    float _responseReceivedTime = 0;
    Packet _receivedNtpData{};
    std::shared_ptr<Platform::Net::UdpSocket> _socket;
    bool dateSynchronized_ = false;
};
