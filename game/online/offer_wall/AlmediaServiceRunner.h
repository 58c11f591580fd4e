#pragma once
// The offer-wall integration's start-up: the start-up scene calls Bootstrap once; when the
// integration is enabled it makes a hidden runner object, kept across scene changes, whose
// start stamps the play period and runs the offer-wall service's bootstrap without waiting for
// it. A resume from pause stamps a new play period; the runner's end cancels the service's
// waits and unsubscribes it from the SDK. The integration is enabled when the build's switch
// is on and the build has an integration key (assets/settings/build.json, LEXORA_ALMEDIA_KEY).

#include "engine/async/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AlmediaServiceRunner : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AlmediaServiceRunner";
    static constexpr const char* kNoKeyLog = "[Almedia] Disabled: no integration key; not starting.";
    static constexpr const char* kKillSwitchLog = "[Almedia] Disabled by the compile-time kill switch; not starting.";

    // Returns at once. Makes no second runner.
    static void Bootstrap();
    static bool IsEnabled();
    static AlmediaServiceRunner* Instance() { return s_instance.Get(); }
    static void ResetStatics() { s_instance = {}; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Engine::CancellationTokenSource lifetime_;
    static inline Engine::Ref<AlmediaServiceRunner> s_instance;
};
