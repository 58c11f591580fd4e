#pragma once
// Starts the social network's SDK once per run and reports the app's activation.

#include "engine/core/Event.h"
#include "game/core/startup/SingletonBehaviour.h"

class FacebookController : public SingletonBehaviour<FacebookController> {
public:
    static constexpr const char* kInitFailedError = "Failed to Initialize the Facebook SDK";

    // Raised when the start attempt has ended (also when it failed).
    static Engine::Event<>& onFacebookInitialized();
    void InitializeFacebookSdk();

protected:
    void Start() override;
};
