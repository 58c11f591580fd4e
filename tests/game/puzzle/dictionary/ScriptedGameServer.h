/*
 * Acts out the game server inside the test process. A device sign-in counts itself and hands back
 * a session restored from a token made on the spot. A procedure call is first recorded, then shown
 * to the script, and the reply's kind decides whether its task is already finished, already
 * failed, fails after a delay or stays pending in a list the test completes by hand. The rest of
 * the server operations return a failed task, and the socket is null. The script has to be set
 * before the call it should answer, since it is consulted once, at the moment of the call.
 */
#pragma once
// A scripted game-server client for the word-meaning tests: it records every login and server
// call and answers each call as the test's script says (at once, failing, timing out after a
// wait on the real-time clock of the world, or held until the test releases it).

#include "engine/async/Tasks.h"
#include "game/online/connection/NakamaClient.h"
#include "platform/gameserver/GameServerWire.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

class ScriptedNakamaClient : public TarvoStudio::Auth::INakamaClient {
public:
    using Session = TarvoStudio::Auth::NakamaSession;
    using ApiRpc = TarvoStudio::Auth::ApiRpc;

    // The session is kept as the shared pointer that was passed in, so a test can compare two
    // calls by identity and not just by content.
    struct Call {
        std::string id;
        std::string payload;
        std::shared_ptr<Session> session;
    };
    // Fail uses the payload as the error text, TimeOut uses the seconds and not the payload, and
    // Hold uses neither.
    enum class Kind { Answer, Fail, TimeOut, Hold };
    struct Reply {
        Kind kind = Kind::Answer;
        std::string payload;  // the answer, or the error text
        // Measured on the world's clock, so a test has to step the world past it: with the default
        // 10, a step of 11 seconds is enough.
        double seconds = 10;  // how long a time-out takes
    };

    std::vector<Call> calls;
    int logins = 0;
    bool failLogin = false;
    // The reply to each call; answers "{}" when unset.
    std::function<Reply(const Call&)> script;

    // A fixed time in Unix seconds. It lies well before the expiry of 4000000000 written into each
    // token, so by this clock a session stays valid for a whole test, whatever the machine's date.
    int64_t UnixNow() const override { return 1'700'000'000; }

    // The device id and the flag are ignored. Both outcomes are tasks that are already complete,
    // so a caller that awaits them need not wait for a world step.
    Engine::Task<std::shared_ptr<Session>> AuthenticateDeviceAsync(std::string, bool) override {
        // Counted before the refusal is looked at, so refused attempts show up in the number too.
        ++logins;
        if (failLogin) {
            return Engine::Tasks::FromException<std::shared_ptr<Session>>(
                std::make_exception_ptr(std::runtime_error("login refused")));
        }
        // A token whose claims name login n and a far expiry.
        std::string claims = R"({"uid":"player","tid":"token-)" + std::to_string(logins) + R"(","exp":4000000000})";
        // Three parts joined by dots, with the claims in the middle one. The login number goes
        // into the tid claim: the first login gives token-1 and the second token-2, so two logins
        // never produce the same token.
        std::string token = "e30." + Platform::GameServer::Wire::Base64Encode(claims) + ".s";
        return Engine::Tasks::FromResult(Session::Restore(token));
    }

    Engine::Task<ApiRpc> RpcAsync(std::shared_ptr<Session> session, std::string id, std::string payload) override {
        // Recorded before the script runs, so the script can already see this call in the list,
        // and a failed or held call is recorded like an answered one. The id is copied because the
        // answer below uses it again.
        calls.push_back({id, payload, session});
        // The test for an unset script is needed because calling an empty std::function throws.
        // The script gets a reference into the calls list, so it must not add calls itself.
        Reply reply = script ? script(calls.back()) : Reply{Kind::Answer, "{}"};
        switch (reply.kind) {
            case Kind::Answer:
                return Engine::Tasks::FromResult(ApiRpc{id, reply.payload});
            case Kind::Fail:
                return Engine::Tasks::FromException<ApiRpc>(std::make_exception_ptr(std::runtime_error(reply.payload)));
            case Kind::TimeOut:
                return TimeOutAfter(reply.seconds);
            case Kind::Hold:
                break;
        }
        // An entry is added for held calls alone, so an index here matches the index in calls just
        // as long as each call so far was held.
        held.emplace_back();
        return held.back().Task();
    }

    // The word meanings use only the sign-in and procedures.
    Engine::Task<std::shared_ptr<Session>> SessionRefreshAsync(std::shared_ptr<Session>) override { return Unused<std::shared_ptr<Session>>(); }
    Engine::Task<TarvoStudio::Auth::ApiAccount> GetAccountAsync(std::shared_ptr<Session>) override {
        return Unused<TarvoStudio::Auth::ApiAccount>();
    }
    Engine::Task<void> UpdateAccountAsync(std::shared_ptr<Session>, Platform::GameServer::ApiAccountUpdate) override {
        return Unused<void>();
    }
    Engine::Task<std::vector<Platform::GameServer::StorageObjectAck>> WriteStorageObjectsAsync(
        std::shared_ptr<Session>, std::vector<Platform::GameServer::WriteStorageObject>) override {
        return Unused<std::vector<Platform::GameServer::StorageObjectAck>>();
    }
    Engine::Task<std::vector<Platform::GameServer::StorageObject>> ReadStorageObjectsAsync(
        std::shared_ptr<Session>, std::vector<Platform::GameServer::StorageObjectId>) override {
        return Unused<std::vector<Platform::GameServer::StorageObject>>();
    }
    Engine::Task<void> DeleteStorageObjectsAsync(std::shared_ptr<Session>, std::vector<Platform::GameServer::StorageObjectId>) override {
        return Unused<void>();
    }
    Engine::Task<Platform::GameServer::LeaderboardRecordList> ListLeaderboardRecordsAsync(std::shared_ptr<Session>, std::string,
                                                                                         std::vector<std::string>, int,
                                                                                         std::string) override {
        return Unused<Platform::GameServer::LeaderboardRecordList>();
    }
    Engine::Task<Platform::GameServer::LeaderboardRecordList> ListLeaderboardRecordsAroundOwnerAsync(std::shared_ptr<Session>,
                                                                                                    std::string, std::string,
                                                                                                    int) override {
        return Unused<Platform::GameServer::LeaderboardRecordList>();
    }
    Engine::Task<Platform::GameServer::LeaderboardRecordList> ListTournamentRecordsAsync(std::shared_ptr<Session>, std::string,
                                                                                        std::vector<std::string>, int,
                                                                                        std::string) override {
        return Unused<Platform::GameServer::LeaderboardRecordList>();
    }
    // There is no task here to carry a failure, so a null pointer stands for the absent socket.
    std::shared_ptr<TarvoStudio::Auth::ISocket> NewSocket() override { return nullptr; }
    Engine::Task<std::shared_ptr<Session>> AuthenticateFacebookAsync(std::string, bool, bool) override {
        return Unused<std::shared_ptr<Session>>();
    }
    Engine::Task<void> LinkFacebookAsync(std::shared_ptr<Session>, std::string, bool) override { return Unused<void>(); }
    Engine::Task<void> LinkDeviceAsync(std::shared_ptr<Session>, std::string) override { return Unused<void>(); }
    Engine::Task<void> UnlinkDeviceAsync(std::shared_ptr<Session>, std::string) override { return Unused<void>(); }

    // Calls answered by the test, in call order.
    std::vector<Engine::TaskCompletionSource<ApiRpc>> held;

private:
    // Puts the error into the task instead of throwing at the call, so it reaches the code that
    // awaits the result, as a real server failure would. A test that strays into an operation it
    // has not scripted therefore sees the text "not scripted".
    template <typename T>
    static Engine::Task<T> Unused() {
        return Engine::Tasks::FromException<T>(std::make_exception_ptr(std::logic_error("not scripted")));
    }
    // A coroutine: the throw after the delay does not reach the caller of this function but ends
    // up in the returned task. It is static and takes its argument by value, so the wait does not
    // depend on the client staying alive.
    static Engine::Task<ApiRpc> TimeOutAfter(double seconds) {
        // The delay is in whole milliseconds, so 10 seconds become 10000 and any fraction of a
        // millisecond is cut off.
        co_await Engine::Tasks::Delay(static_cast<int>(seconds * 1000), Engine::DelayType::Realtime);
        throw std::runtime_error("the call timed out");
    }
};

}  // namespace TestSupport
