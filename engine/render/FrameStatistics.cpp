/*
 * Collects per-frame timings in seconds and reports them in milliseconds as averages, percentiles,
 * a line of text or a CSV. Nothing is totalled as frames arrive: each summary walks and sorts the
 * stored list again, so its cost grows with the run. The text line is built from the summary,
 * while the CSV is written straight from the frames.
 */
#include "engine/render/FrameStatistics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

namespace Engine {

// The steady clock never goes backwards, but its zero point is arbitrary, so only the difference
// between two readings means anything.
double FrameStatistics::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameStatistics::Add(const FrameTiming& times, bool drawn) {
    frames_.push_back(times);
    drawn_.push_back(drawn);
}

FrameSummary FrameStatistics::Summarise() const {
    FrameSummary s;
    s.frames = frames_.size();
    // Leaving here with all zeros avoids dividing by zero and calling back() on an empty list
    // below.
    if (frames_.empty()) return s;
    std::vector<double> totals;
    totals.reserve(frames_.size());
    for (size_t i = 0; i < frames_.size(); ++i) {
        const FrameTiming& f = frames_[i];
        s.meanUpdate += f.update;
        s.meanDraw += f.draw;
        s.meanPresent += f.present;
        totals.push_back(f.Total());
        if (f.Total() > kBudgetSeconds) ++s.over;
        if (drawn_[i]) ++s.drawn;
    }
    const double n = static_cast<double>(frames_.size());
    s.meanUpdate = s.meanUpdate / n * 1e3;
    s.meanDraw = s.meanDraw / n * 1e3;
    s.meanPresent = s.meanPresent / n * 1e3;
    s.meanTotal = s.meanUpdate + s.meanDraw + s.meanPresent;
    std::sort(totals.begin(), totals.end());
    // The nearest-rank percentile: the value at or below which that share of frames lies.
    auto rank = [&](double share) {
        // With 10 frames, 0.5 gives rank 5 (index 4) and 0.99 gives ceil(9.9) = 10, the slowest.
        // The clamp keeps the rank at 1 or more, so subtracting 1 cannot wrap.
        const size_t k = static_cast<size_t>(std::ceil(share * n));
        return totals[std::clamp<size_t>(k, 1, totals.size()) - 1] * 1e3;
    };
    s.p50 = rank(0.5);
    s.p99 = rank(0.99);
    s.worst = totals.back() * 1e3;
    return s;
}

std::string FrameStatistics::SummaryLine() const {
    const FrameSummary s = Summarise();
    return fmt::format("{} frames ({} drawn): update {:.2f} ms, draw {:.2f} ms, present {:.2f} ms, total {:.2f} ms "
                       "(median {:.2f}, p99 {:.2f}, worst {:.2f}), {} over {:.1f} ms",
                       s.frames, s.drawn, s.meanUpdate, s.meanDraw, s.meanPresent, s.meanTotal, s.p50, s.p99,
                       s.worst, s.over, kBudgetSeconds * 1e3);
}

bool FrameStatistics::WriteCsv(const std::string& path, std::string* error) const {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    std::fputs("frame,update_ms,draw_ms,present_ms,total_ms,drawn\n", f);
    for (size_t i = 0; i < frames_.size(); ++i) {
        const FrameTiming& t = frames_[i];
        std::fputs(fmt::format("{},{:.3f},{:.3f},{:.3f},{:.3f},{}\n", i + 1, t.update * 1e3, t.draw * 1e3,
                               t.present * 1e3, t.Total() * 1e3, drawn_[i] ? 1 : 0)
                       .c_str(),
                   f);
    }
    const bool ok = std::ferror(f) == 0;
    // Closing flushes what is still buffered and so can fail by itself; it stands first in the
    // test so that the file is closed even after an earlier write error.
    if (std::fclose(f) != 0 || !ok) {
        if (error) *error = "write failed";
        return false;
    }
    return true;
}

}  // namespace Engine
