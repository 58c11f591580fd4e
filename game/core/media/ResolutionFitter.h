#pragma once
// Chooses, once when its object is made, how the interface scales with the screen's shape:
// a phone (9:16 or narrower) blends width and height matching, anything wider (a tablet)
// expands so the whole reference resolution fits. It works on the canvas scaler of its own
// object and reads the main camera's aspect (the screen's when there is no camera).

#include "engine/core/Component.h"

class ResolutionFitter : public Engine::Behaviour {
public:
    static constexpr float kFullHdAspect = 0.5625f;
    static constexpr float kPhoneMatchWidthOrHeight = 0.46f;
    static constexpr const char* kAspectLog = "{0}:{1} full hd:{2}";
    static constexpr const char* kPhoneLog = "it's a phone";
    static constexpr const char* kModeLog = "-*-*-*{0}";

protected:
    void Awake() override;
};
