/*
 * Keeps the player's tag record as one shared pointer that a fetch or a save replaces whole, then
 * raises the update event, so listeners already read the new values. Init must run first, because
 * it builds the client that both paths use.
 */
#include "game/online/backend_services/UserTagService.h"

#include "engine/async/Tasks.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/game/api/UserTagRestControllerApi.h"
#include "game/core/util/TarvoLogger.h"

#include <stdexcept>

namespace Tarvo::Api::Core::Services {

using Tarvo::Utilities::TarvoLogger;

void UserTagService::Init() {
    _userTagApi = TarvoApiClient::ApiUtil::UserTagApi();
    // Not awaited: Init can return before the record has arrived, so Tag and Company may still
    // read empty.
    Engine::Tasks::Forget(Initialize());
}

// An empty result covers both no record held and a record whose tag is unset.
std::string UserTagService::Tag() const { return _userTag ? _userTag->Tag.value_or("") : ""; }
std::string UserTagService::Company() const { return _userTag ? _userTag->Company.value_or("") : ""; }

Engine::Task<void> UserTagService::Initialize() {
    std::string failure;
    try {
        TarvoLogger::Log("UserTagService \xE2\x86\x92 Setting tag and company...");
        if (!_userTagApi) throw std::logic_error("the user-tag client is not built");
        Engine::Task<UserTagPtr> fetch = _userTagApi->GetAsync();
        UserTagPtr answer = co_await fetch;
        // A null answer leaves the held record as it is and raises nothing.
        if (answer) {
            TarvoLogger::Log("UserTagService \xE2\x86\x92 Set tag... " + answer->Tag.value_or(""));
            _userTag = answer;
            _userTagUpdated.Invoke(answer);
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) TarvoLogger::LogError(failure);
}

Engine::Task<void> UserTagService::UpdateUserTag(std::string tag, std::string company) {
    if (!_userTagApi) throw std::logic_error("the user-tag client is not built");
    std::optional<std::string> companyQuery;
    if (!company.empty()) companyQuery = company;
    Engine::Task<std::string> save = _userTagApi->SaveAsync(tag, companyQuery);
    co_await save;  // any answer text, an empty one too, counts as saved
    auto record = std::make_shared<Tarvo::BGameApi::Model::UserTag>();
    record->Tag = tag;
    // Company() still reads the old record here, so this line must come before _userTag is
    // replaced; with no record held it gives an empty string.
    record->Company = !company.empty() ? company : Company();
    _userTag = record;
    _userTagUpdated.Invoke(record);
    TarvoLogger::Log("UserTagService \xE2\x86\x92 Tag updated: " + tag);
    if (!company.empty()) TarvoLogger::Log("UserTagService \xE2\x86\x92 Company updated: " + company);
}

}  // namespace Tarvo::Api::Core::Services
