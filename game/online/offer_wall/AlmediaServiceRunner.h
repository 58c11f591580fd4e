#pragma once
// The offer-wall integration's start-up: the start-up scene calls Bootstrap once; when the
// integration is enabled it makes a hidden runner object, kept across scene changes, whose
// start runs the offer-wall service's bootstrap without waiting for it. The integration is
// enabled when the build's switch is on and the build has an integration key
// (assets/settings/build.json).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AlmediaServiceRunner : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AlmediaServiceRunner";
    static constexpr const char* kNoKeyLog = "[Almedia] Disabled: no integration key; not starting.";
    static constexpr const char* kKillSwitchLog = "[Almedia] Disabled by the compile-time kill switch; not starting.";
    static constexpr const char* kNoServiceLog = "[Almedia] The offer-wall service is not part of this build; not starting.";

    // Returns at once. Makes no second runner.
    static void Bootstrap();
    static bool IsEnabled();
    static AlmediaServiceRunner* Instance() { return s_instance.Get(); }

protected:
    // Runs the offer-wall service's bootstrap. The service itself comes with the online
    // services; until then the runner says so and does nothing else.
    void Start() override;

private:
    static inline Engine::Ref<AlmediaServiceRunner> s_instance;
};
