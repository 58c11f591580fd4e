#pragma once
// The three frame-time providers that the ready-made routines take. Each is made on first
// request and the same object is handed out ever after, so starting a routine allocates none.

#include <functional>

namespace Tarvo::Utilities {

// A function without arguments that returns a number of seconds.
using DeltaTimeFunction = std::function<float()>;

class TimeHelper {
public:
    // The engine's last frame duration in scaled time (0 while the time scale is 0).
    static const DeltaTimeFunction& DeltaTimeFunc();
    // The last frame duration in real time, ignoring the time scale.
    static const DeltaTimeFunction& UnscaledDeltaTimeFunc();
    // The engine's fixed physics step interval.
    static const DeltaTimeFunction& FixedDeltaTimeFunc();
};

}  // namespace Tarvo::Utilities
