/*
 * Starts the social SDK, or merely activates the app when the SDK is already initialised, and
 * raises one event at the end of either path.
 */
#include "game/telemetry/analytics/FacebookController.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "platform/social/SocialSdk.h"

Engine::Event<>& FacebookController::onFacebookInitialized() {
    // Each world has its own event, so listeners of one world are not called for another.
    static Engine::WorldLocal<Engine::Event<>> event;
    return *event;
}

void FacebookController::Start() {
    Engine::Log::Info("FacebookController starting the social SDK");
    InitializeFacebookSdk();
}

void FacebookController::InitializeFacebookSdk() {
    Platform::SocialSdk& sdk = Platform::SocialSdk::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        onFacebookInitialized().Invoke();
        return;
    }
    sdk.Init(
        [] {
            // The callback captures nothing and fetches the SDK again, so it does not depend on
            // this controller still existing.
            Platform::SocialSdk& social = Platform::SocialSdk::Instance();
            if (social.IsInitialized()) social.ActivateApp();
            else Engine::Log::Error(kInitFailedError);
            onFacebookInitialized().Invoke();
        },
        [](bool isGameShown) { Engine::Log::Info(isGameShown ? "Game resumed" : "Game paused"); });
}
