#pragma once
// The game-server connection's manager, as far as the foundation needs it: the single
// instance exists, and callers can ask whether the connection is up, ask for a usable session
// and call server functions through its client. The game-server client, the login and the
// socket come with the online services; until a client is installed there is no connection,
// the connection state is absent, and a session request or a client call fails with an error
// the caller catches.

#include "engine/async/Task.h"
#include "engine/core/Reactive.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/online/connection/NakamaClient.h"

#include <memory>

namespace TarvoStudio::Auth {

class NakamaManager : public SingletonBehaviour<NakamaManager> {
public:
    static constexpr const char* kNoClientLog = "[Nakama] No game-server client in this build; not connecting.";
    static constexpr const char* kNoClientError = "no game-server client in this build";

    // Whether the connection is up; null until the manager has made its connection state.
    const Engine::ReactiveProperty<bool>* IsConnected() const { return isConnected_.get(); }
    // Starts the login without waiting; without a client it only logs.
    void ConnectUser();
    // Makes the session usable before a server call: a session that exists and has not expired
    // stays (unless `reauthenticate`); otherwise the client logs in with the device id without
    // creating an account. Fails while there is no client, or with the login's error.
    Engine::Task<void> RefreshSessionAsync(bool reauthenticate);

    // The game-server client; throws std::runtime_error while none is installed.
    std::shared_ptr<INakamaClient> Client() const;
    // Installs the client (the online services, tests); null removes it.
    void SetClient(std::shared_ptr<INakamaClient> client);
    // The current session, read after RefreshSessionAsync has completed; null before any login.
    std::shared_ptr<const NakamaSession> Session() const { return session_; }

private:
    static Engine::Task<void> LoginAsync(Engine::Ref<NakamaManager> self, std::shared_ptr<INakamaClient> client);

    std::unique_ptr<Engine::ReactiveProperty<bool>> isConnected_;
    std::shared_ptr<INakamaClient> client_;
    std::shared_ptr<const NakamaSession> session_;
};

}  // namespace TarvoStudio::Auth
