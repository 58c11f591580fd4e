/*
 * Supplies the start-up dependency check and a single app object.
 */
#include "game/telemetry/analytics/FirebaseApp.h"

#include "engine/async/Tasks.h"

std::string ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumeration, which is shown as its number.
    return std::to_string(static_cast<int>(status));
}

// The status is read at the call, before the wait, so changing it afterwards does not affect a
// check already under way.
Engine::Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() { return RunCheck(*s_status); }

Engine::Task<DependencyStatus> FirebaseApp::RunCheck(DependencyStatus status) {
    co_await Engine::Tasks::NextFrame();
    co_return status;
}

FirebaseApp* FirebaseApp::DefaultInstance() {
    static FirebaseApp app;
    return &app;
}
