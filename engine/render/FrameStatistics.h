#pragma once
// How long frames take, split into the three parts a player's frame spends its time on: the
// update (behaviours, routines, tweens, layout), the draw (rasterizing the frame) and the
// present (showing it in the window). The game's --frame-stats and the window benchmark read
// the same figures; a frame over 16.7 ms misses a 60 Hz screen's refresh.

#include <cstdio>
#include <string>
#include <vector>

namespace Engine {

struct FrameTiming {
    double update = 0, draw = 0, present = 0;  // seconds
    double Total() const { return update + draw + present; }
};

struct FrameSummary {
    size_t frames = 0;
    double meanUpdate = 0, meanDraw = 0, meanPresent = 0, meanTotal = 0;  // milliseconds
    double p50 = 0, p99 = 0, worst = 0;                                   // total, milliseconds
    size_t over = 0;                                                      // frames over the budget
    size_t drawn = 0;                                                     // frames that drew anything
};

class FrameStatistics {
public:
    // One 60 Hz refresh.
    static constexpr double kBudgetSeconds = 1.0 / 60.0;
    // The wall clock frames are timed on, in seconds.
    static double Now();

    void Add(const FrameTiming& times, bool drawn = true);
    void Clear() { frames_.clear(); }
    const std::vector<FrameTiming>& Frames() const { return frames_; }
    FrameSummary Summarise() const;
    // "N frames: update .. ms, draw .. ms, present .. ms, total .. ms (p99 .., worst ..), K over 16.7 ms".
    std::string SummaryLine() const;
    // One line per frame, "frame,update_ms,draw_ms,present_ms,total_ms,drawn", after a header.
    bool WriteCsv(const std::string& path, std::string* error = nullptr) const;

private:
    std::vector<FrameTiming> frames_;
    std::vector<bool> drawn_;
};

}  // namespace Engine
