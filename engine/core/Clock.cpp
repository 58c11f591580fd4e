/*
 * Measures real time from the clock's construction and paces the loop by sleeping off what is left
 * of the wanted frame.
 */
#include "engine/core/Clock.h"

#include <thread>

namespace Engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double RealClock::AdvanceFrame(double targetSeconds) {
    double now = Now();
    double wanted = lastFrame_ + targetSeconds;
    if (targetSeconds > 0 && now < wanted) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wanted - now));
        // sleep_for may overrun, so the length is measured again, not assumed.
        now = Now();
    }
    double length = now - lastFrame_;
    lastFrame_ = now;
    return length;
}

}  // namespace Engine
