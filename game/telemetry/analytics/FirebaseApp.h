#pragma once
// The analytics SDK's app and its dependency check, as the start-up needs them. On the
// desktop the SDK's dependencies are always there; tests can make the check report them
// missing.

#include "engine/async/Task.h"
#include "engine/core/WorldLocal.h"

#include <string>

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };

std::string ToString(DependencyStatus status);

class FirebaseApp {
public:
    // Checks and, where it can, fixes the SDK's dependencies; answers in the next frame.
    static Engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // The SDK's default app; made by the first request.
    static FirebaseApp* DefaultInstance();

    // What the next dependency checks answer (Available unless a test says otherwise).
    static void SetDependencyStatus(DependencyStatus status) { *s_status = status; }

private:
    static Engine::Task<DependencyStatus> RunCheck(DependencyStatus status);
    static inline Engine::WorldLocal<DependencyStatus> s_status;  // starts as Available
};
