// The benchmarks' main: Google Benchmark's own, with a display reporter that also keeps each
// benchmark's real time per iteration for the peer ratios printed at the end.

#include "bench/support/PeerRatio.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>
#include <ostream>
#include <vector>

namespace Bench {
namespace {

struct Pair {
    std::string ours, peer, what;
};

// The list is built on the first call, so AddPeer can run from another source file's static
// initializer, before main starts.
std::vector<Pair>& Pairs() {
    static std::vector<Pair> pairs;
    return pairs;
}

// "BM_Name/iterations:1000" reads as "BM_Name".
std::string BaseName(const std::string& name) { return name.substr(0, name.find('/')); }

class PeerReporter final : public benchmark::BenchmarkReporter {
public:
    explicit PeerReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Failed runs and the aggregates of repeated runs are left out. Runs sharing a base
            // name overwrite each other: of "BM_X/860" and "BM_X/1100", the one reported last
            // counts.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            // The adjusted time is in the run's own unit and the multiplier is units per second,
            // so 8 ms becomes 8 / 1000 = 0.008 s and a pair may mix units.
            seconds_[BaseName(run.benchmark_name())] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        display_->ReportRuns(runs);
    }

    void Finalize() override {
        display_->Finalize();
        std::ostream& out = display_->GetOutputStream();
        for (const Pair& p : Pairs()) {
            auto ours = seconds_.find(p.ours);
            auto peer = seconds_.find(p.peer);
            // The time of ours is the divisor, so zero is passed over. With a peer at 0.012 s and
            // ours at 0.008 s the line reads 1.50.
            if (ours == seconds_.end() || peer == seconds_.end() || ours->second <= 0) continue;
            out << fmt::format("peer ratio, {}: {} / {} = {:.2f} (above 1: ours is faster)\n", p.what, p.peer,
                               p.ours, peer->second / ours->second);
        }
    }

private:
    benchmark::BenchmarkReporter* display_;
    std::map<std::string, double> seconds_;
};

}  // namespace

bool AddPeer(std::string ours, std::string peer, std::string what) {
    Pairs().push_back({std::move(ours), std::move(peer), std::move(what)});
    return true;
}

}  // namespace Bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the flags it knows out of argv, so whatever remains is unknown and ends
    // the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Bench::PeerReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
