#pragma once
// A scripted game-server client for the word-meaning tests: it records every login and server
// call and answers each call as the test's script says (at once, failing, timing out after a
// wait on the real-time clock of the world, or held until the test releases it).

#include "engine/async/Tasks.h"
#include "game/online/connection/NakamaClient.h"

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

    struct Call {
        std::string id;
        std::string payload;
        std::shared_ptr<const Session> session;
    };
    enum class Kind { Answer, Fail, TimeOut, Hold };
    struct Reply {
        Kind kind = Kind::Answer;
        std::string payload;  // the answer, or the error text
        double seconds = 10;  // how long a time-out takes
    };

    std::vector<Call> calls;
    int logins = 0;
    bool failLogin = false;
    // The reply to each call; answers "{}" when unset.
    std::function<Reply(const Call&)> script;

    Engine::Task<std::shared_ptr<const Session>> AuthenticateDeviceAsync(std::string, bool) override {
        ++logins;
        if (failLogin) {
            return Engine::Tasks::FromException<std::shared_ptr<const Session>>(
                std::make_exception_ptr(std::runtime_error("login refused")));
        }
        auto session = std::make_shared<Session>();
        session->AuthToken = "token-" + std::to_string(logins);
        return Engine::Tasks::FromResult(std::shared_ptr<const Session>(session));
    }

    Engine::Task<ApiRpc> RpcAsync(std::shared_ptr<const Session> session, std::string id,
                                  std::string payload) override {
        calls.push_back({id, payload, session});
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
        held.emplace_back();
        return held.back().Task();
    }

    // Calls answered by the test, in call order.
    std::vector<Engine::TaskCompletionSource<ApiRpc>> held;

private:
    static Engine::Task<ApiRpc> TimeOutAfter(double seconds) {
        co_await Engine::Tasks::Delay(static_cast<int>(seconds * 1000), Engine::DelayType::Realtime);
        throw std::runtime_error("the call timed out");
    }
};

}  // namespace TestSupport
