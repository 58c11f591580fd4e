#pragma once
// Where real time comes from. The virtual clock is stepped frame by frame (tests and headless
// runs); the real clock reads the machine's monotonic clock.

#include <chrono>

namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the clock was made.
    virtual double Now() const = 0;
    // Called by the frame loop at the start of each frame with the frame length it wants.
    // Returns the real length of the frame. The real clock sleeps to pace the loop.
    virtual double AdvanceFrame(double targetSeconds) = 0;
    virtual bool IsVirtual() const = 0;
};

class VirtualClock final : public Clock {
public:
    double Now() const override { return now_; }
    double AdvanceFrame(double targetSeconds) override {
        now_ += targetSeconds;
        return targetSeconds;
    }
    bool IsVirtual() const override { return true; }
    // Moves real time on without a frame (simulates a stall or time in the background).
    void Skip(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;
    double AdvanceFrame(double targetSeconds) override;
    bool IsVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point start_;
    double lastFrame_ = 0.0;
};

}  // namespace Engine
