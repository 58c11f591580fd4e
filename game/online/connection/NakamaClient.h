#pragma once
// The game-server client as the game's server calls use it: a device login that yields a
// session, and a call of a server function (RPC) by id with a JSON text payload. The real
// client, speaking the server's protocol, comes with the online services; tests install a
// scripted one on the NakamaManager.

#include "engine/async/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TarvoStudio::Auth {

// A login: the token a server call carries and when it stops being accepted.
struct NakamaSession {
    std::string AuthToken;
    std::string UserId;
    // Unix seconds; 0 never expires.
    int64_t ExpireTime = 0;

    bool HasExpired(int64_t unixSecondsNow) const { return ExpireTime != 0 && unixSecondsNow >= ExpireTime; }
};

// What a server function returned.
struct ApiRpc {
    std::string Id;
    // The JSON text the server returned.
    std::string Payload;
};

class INakamaClient {
public:
    virtual ~INakamaClient() = default;
    // Logs in with the device id, creating an account only when `create` is set. A failed
    // login ends the task with its error.
    virtual Engine::Task<std::shared_ptr<const NakamaSession>> AuthenticateDeviceAsync(std::string deviceId,
                                                                                       bool create) = 0;
    // Calls the server function `id`. A failed call (no connection, a server error, a time-out)
    // ends the task with its error.
    virtual Engine::Task<ApiRpc> RpcAsync(std::shared_ptr<const NakamaSession> session, std::string id,
                                          std::string payload) = 0;
};

}  // namespace TarvoStudio::Auth
