#pragma once
// The game-server connection's manager, as far as the foundation needs it: the single
// instance exists, and callers can ask whether the connection is up and ask for a usable
// session. The game-server client, the login and the socket come with the online services;
// until then there is no connection, the connection state is absent, and a session request
// fails with an error the caller catches.

#include "engine/async/Task.h"
#include "engine/core/Reactive.h"
#include "game/core/startup/SingletonBehaviour.h"

namespace TarvoStudio::Auth {

class NakamaManager : public SingletonBehaviour<NakamaManager> {
public:
    static constexpr const char* kNoClientLog = "[Nakama] No game-server client in this build; not connecting.";
    static constexpr const char* kNoClientError = "no game-server client in this build";

    // Whether the connection is up; null until the manager has made its connection state.
    const Engine::ReactiveProperty<bool>* IsConnected() const { return isConnected_.get(); }
    // Starts the login without waiting; without a client it only logs.
    void ConnectUser();
    // Makes the session usable before a server call; fails while there is no client.
    Engine::Task<void> RefreshSessionAsync(bool reauthenticate);

private:
    std::unique_ptr<Engine::ReactiveProperty<bool>> isConnected_;
};

}  // namespace TarvoStudio::Auth
