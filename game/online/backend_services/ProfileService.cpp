/*
 * Keeps a copy of the player's back-end profile and announces each new one. Init takes the client
 * and starts the fetch without waiting, so Profile can still be null when Init returns. Both the
 * fetch and the update store the answer before they raise the event, so a handler that reads
 * Profile finds the new record.
 */
#include "game/online/backend_services/ProfileService.h"

#include "engine/async/Tasks.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/profile/ProfileRestControllerApi.h"
#include "game/core/util/TarvoLogger.h"

#include <stdexcept>

namespace Tarvo::Api::Core::Services {

using Tarvo::Utilities::TarvoLogger;

void ProfileService::Init() {
    _profileApi = TarvoApiClient::ApiUtil::ProfileApi();
    Engine::Tasks::Forget(InitializeProfile());
}

Engine::Task<void> ProfileService::InitializeProfile() {
    std::string failure;
    try {
        TarvoLogger::Log("ProfileService \xE2\x86\x92 Setting profile...");
        if (!_profileApi) throw std::logic_error("the profile client is not built");
        Engine::Task<ProfilePtr> fetch = _profileApi->GetAsync();
        ProfilePtr answer = co_await fetch;
        // An empty answer leaves the held record as it was and raises no event.
        if (answer) {
            TarvoLogger::Log("ProfileService \xE2\x86\x92 Set profile... " + answer->ToString());
            Profile = answer;
            _profileUpdated.Invoke(answer);
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Init waits for no result, so a failed fetch ends in the log.
    if (!failure.empty()) TarvoLogger::LogError(failure);
}

Engine::Task<void> ProfileService::UpdateProfile() {
    if (!_profileApi) throw std::logic_error("the profile client is not built");
    Engine::Task<ProfilePtr> update = _profileApi->UpdateAsync(Profile);
    // A failed request throws here, before the assignment and the event.
    ProfilePtr answer = co_await update;
    Profile = answer;
    _profileUpdated.Invoke(answer);
}

}  // namespace Tarvo::Api::Core::Services
