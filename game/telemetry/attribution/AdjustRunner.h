#pragma once
// Wires the attribution module when the scene starts: the user segmentation first (so it
// hears the first attribution), then the attribution SDK. Its own analytics calls log events
// and user properties straight to the analytics SDK once analytics has started, and drop them
// with a warning before that.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/telemetry/analytics/FirebaseAnalytics.h"
#include "game/telemetry/attribution/TarvoUserSegmentationService.h"

#include <string>
#include <vector>

namespace Tarvo::Attribution::Adjust::Bootstrap {

class AdjustRunner : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AdjustRunner";

    static void LogFirebaseEvent(const std::string& eventName, const std::vector<Parameter>& parameters = {});
    static void SetUserProperty(const std::string& propertyName, const std::string& value);
    // The text of a parameter's value, "?" when it cannot be read.
    static std::string SafeParamValue(const Parameter& parameter);
    // The segmentation's configuration as this game binds it.
    static AdjustService::Core::TarvoUserSegmentationConfig SegmentationConfig();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Tarvo::Attribution::Adjust::Bootstrap
