#include "game/online/connection/NakamaManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/system/DateTime.h"

#include <stdexcept>

namespace TarvoStudio::Auth {

void NakamaManager::ConnectUser() { Engine::Log::Info(kNoClientLog); }

std::shared_ptr<INakamaClient> NakamaManager::Client() const {
    if (!client_) throw std::runtime_error(kNoClientError);
    return client_;
}

void NakamaManager::SetClient(std::shared_ptr<INakamaClient> client) {
    client_ = std::move(client);
    session_.reset();
}

Engine::Task<void> NakamaManager::RefreshSessionAsync(bool reauthenticate) {
    if (!client_) {
        return Engine::Tasks::FromException(std::make_exception_ptr(std::runtime_error(kNoClientError)));
    }
    if (!reauthenticate && session_ && !session_->HasExpired(Engine::DateTime::UtcNow().ToUnixSeconds())) {
        return Engine::Tasks::CompletedTask();
    }
    return LoginAsync(Engine::Ref<NakamaManager>(this), client_);
}

Engine::Task<void> NakamaManager::LoginAsync(Engine::Ref<NakamaManager> self, std::shared_ptr<INakamaClient> client) {
    // The awaited task is a named local: g++ 12 may destroy a temporary in a co_await twice.
    Engine::Task<std::shared_ptr<const NakamaSession>> login =
        client->AuthenticateDeviceAsync(Engine::DeviceInfo::Facts().deviceName, false);
    std::shared_ptr<const NakamaSession> session = co_await login;
    if (NakamaManager* manager = self.Get(); manager && manager->client_ == client) manager->session_ = session;
}

}  // namespace TarvoStudio::Auth
