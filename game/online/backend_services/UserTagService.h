#pragma once
// Direct access to the player's user tag and company: the fetch after Init and a save. The
// start-up creates none; a caller creates one, calls Init after the sign-in and uses it.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "game/api/game/model/UserTagRecords.h"

#include <memory>
#include <string>

namespace Tarvo::BGameApi::Api {
class UserTagRestControllerApi;
}

namespace Tarvo::Api::Core::Services {

class UserTagService {
public:
    using UserTagPtr = std::shared_ptr<Tarvo::BGameApi::Model::UserTag>;

    void Init();
    // Fetches the record and raises UserTagUpdated with it; a failure is logged only.
    Engine::Task<void> Initialize();
    // Saves the tag, and the company when not empty; holds the new record (an empty company
    // keeps the one held) and raises UserTagUpdated. A failure ends the task and changes nothing.
    Engine::Task<void> UpdateUserTag(std::string tag, std::string company);

    const UserTagPtr& UserTag() const { return _userTag; }
    bool HasTag() const { return _userTag != nullptr; }
    std::string Tag() const;
    std::string Company() const;
    Engine::Event<UserTagPtr>& UserTagUpdated() { return _userTagUpdated; }

private:
    std::shared_ptr<Tarvo::BGameApi::Api::UserTagRestControllerApi> _userTagApi;
    UserTagPtr _userTag;
    Engine::Event<UserTagPtr> _userTagUpdated;
};

}  // namespace Tarvo::Api::Core::Services
