#include "game/core/config/FirebaseRemoteConfigManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "game/core/routines/ThreadDispatcher.h"

#include <fmt/chrono.h>

#include <stdexcept>

namespace Lexora {
namespace {

std::string TimeText(std::chrono::system_clock::time_point t) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", std::chrono::time_point_cast<std::chrono::seconds>(t));
}

}  // namespace

Platform::DefaultsTable& FirebaseRemoteConfigManager::DefaultValueDict() {
    static Platform::DefaultsTable table;
    return table;
}

void FirebaseRemoteConfigManager::InjectAdditionalDefaultValues(Platform::DefaultsTable additionalDefaultValuesDict) {
    *s_additionalDefaultValuesDict = std::move(additionalDefaultValuesDict);
}

void FirebaseRemoteConfigManager::Init() {
    if (*s_isInitializedOnce) return;
    Platform::DefaultsTable& table = DefaultValueDict();
    for (auto& entry : *s_additionalDefaultValuesDict) {
        for (const auto& existing : table) {
            if (existing.first == entry.first)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + entry.first);
        }
        table.push_back(entry);
    }
    s_additionalDefaultValuesDict->clear();
    Engine::Tasks::Forget(Platform::RemoteConfigService::DefaultInstance()->SetDefaultsAsync(table));
    *s_isInitializedOnce = true;
}

Engine::Task<void> FirebaseRemoteConfigManager::FetchDataAsync() { return RunFetchData(); }

Engine::Task<void> FirebaseRemoteConfigManager::RunFetchData() {
    Tarvo::Utilities::ThreadDispatcher::AddAction(&FirebaseRemoteConfigManager::Init);
    co_await Engine::Tasks::Yield();

    std::shared_ptr<Platform::RemoteConfigService> service = Platform::RemoteConfigService::DefaultInstance();
    co_await service->FetchAsync(std::chrono::milliseconds(0));
    Engine::Log::Info(kFetchCompletedLog);
    co_await service->ActivateAsync();

    Platform::ConfigInfo info = service->Info();
    switch (info.lastFetchStatus) {
        case Platform::LastFetchStatus::Success: Engine::Log::InfoF(kLoadedLog, TimeText(info.fetchTime)); break;
        case Platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == Platform::FetchFailureReason::Throttled) {
                Engine::Log::ErrorF(kThrottledLog, TimeText(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == Platform::FetchFailureReason::Error) {
                Engine::Log::Error(kFailedLog);
            }
            break;
        case Platform::LastFetchStatus::Pending: Engine::Log::Info(kPendingLog); break;
    }
}

}  // namespace Lexora
