#pragma once
// Direct access to the player's back-end profile: the fetch after Init and an update of the
// held record. The start-up creates none; a caller creates one, calls Init after the sign-in
// and uses it. The client made at Init carries the access token of that moment and is kept.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "game/api/profile/Model.h"

#include <memory>

namespace Tarvo::BProfileApi::Api {
class ProfileRestControllerApi;
}

namespace Tarvo::Api::Core::Services {

class ProfileService {
public:
    using ProfilePtr = std::shared_ptr<Tarvo::BProfileApi::Model::Profile>;

    void Init();
    // Fetches the profile and raises ProfileUpdated with it; a failure is logged only.
    Engine::Task<void> InitializeProfile();
    // Sends the held profile; on success holds the answer and raises ProfileUpdated. A failure
    // ends the task with it and changes nothing.
    Engine::Task<void> UpdateProfile();

    ProfilePtr Profile;
    Engine::Event<ProfilePtr>& ProfileUpdated() { return _profileUpdated; }

private:
    std::shared_ptr<Tarvo::BProfileApi::Api::ProfileRestControllerApi> _profileApi;
    Engine::Event<ProfilePtr> _profileUpdated;
};

}  // namespace Tarvo::Api::Core::Services
