#pragma once
// Frame time as the game reads it: sampled once at the start of each frame, so everything in
// one frame sees the same values.

#include <cstdint>

namespace Engine {

struct TimeState {
    double time = 0;                 // scaled seconds since start-up
    double unscaledTime = 0;         // real seconds since start-up (frame start)
    double realtimeSinceStartup = 0; // real seconds since start-up
    float deltaTime = 0;             // scaled length of the last frame
    float unscaledDeltaTime = 0;     // real length of the last frame
    float fixedDeltaTime = 0.02f;    // the fixed step
    double fixedTime = 0;            // scaled time of the last fixed step
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace Engine
