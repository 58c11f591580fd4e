#pragma once
// The game API's test-telemetry clients (event log and game session), made at Init after the
// sign-in; it sends nothing by itself.

#include <memory>

namespace Tarvo::BGameApi::Api {
class EventLogRestControllerApi;
class SessionRestControllerApi;
}  // namespace Tarvo::BGameApi::Api

namespace Tarvo::Api::Core::Services {

class TestService {
public:
    void Init();
    const std::shared_ptr<Tarvo::BGameApi::Api::EventLogRestControllerApi>& EventLogApi() const { return _eventLogApi; }
    const std::shared_ptr<Tarvo::BGameApi::Api::SessionRestControllerApi>& SessionApi() const { return _sessionApi; }

private:
    std::shared_ptr<Tarvo::BGameApi::Api::EventLogRestControllerApi> _eventLogApi;
    std::shared_ptr<Tarvo::BGameApi::Api::SessionRestControllerApi> _sessionApi;
};

}  // namespace Tarvo::Api::Core::Services
