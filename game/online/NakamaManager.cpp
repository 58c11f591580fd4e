/*
 * Works without an online client: ConnectUser only logs, and RefreshSessionAsync ignores its
 * argument and returns an already failed task instead of throwing.
 */
#include "game/online/NakamaManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"

#include <stdexcept>

namespace TarvoStudio::Auth {

void NakamaManager::ConnectUser() { Engine::Log::Info(kNoClientLog); }

Engine::Task<void> NakamaManager::RefreshSessionAsync(bool) {
    return Engine::Tasks::FromException(std::make_exception_ptr(std::runtime_error(kNoClientError)));
}

}  // namespace TarvoStudio::Auth
