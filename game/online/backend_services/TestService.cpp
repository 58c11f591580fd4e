/*
 * Takes the event-log and session clients from the API facade and keeps them for callers; until
 * Init has run, both getters return null.
 */
#include "game/online/backend_services/TestService.h"

#include "game/api/facade/ApiUtil.h"
#include "game/api/game/api/EventLogRestControllerApi.h"
#include "game/api/game/api/SessionRestControllerApi.h"

namespace Tarvo::Api::Core::Services {

void TestService::Init() {
    _eventLogApi = TarvoApiClient::ApiUtil::EventLogApi();
    _sessionApi = TarvoApiClient::ApiUtil::SessionApi();
}

}  // namespace Tarvo::Api::Core::Services
