// One frame of the engine's loop with 1,000 behaviours and 1,000 routines.
// Goals: under 25 us with waking routines (half of them every frame), under 15 us when the
// routines only sleep (the loop then just has to pass over them).

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {
using namespace Engine;

constexpr int kBehaviours = 1000;

struct Ticker : Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Overrides no phase: it should cost the frame nothing.
struct Idle : Behaviour {};

Routine Sleep() {
    for (;;) co_await WaitForSeconds{3600};
}

Routine EveryFrame(int* wakes) {
    for (;;) {
        ++*wakes;
        co_await NextFrame{};
    }
}

// Wakes every `seconds`, the routines spread over a second so that a few wake in each frame.
Routine Timer(float seconds, int* wakes) {
    for (;;) {
        co_await WaitForSeconds{seconds};
        ++*wakes;
    }
}

struct Bench {
    World world;
    int wakes = 0;
    Bench() { Log::SetConsoleEnabled(false); }
};

// 1,000 updating behaviours, each with a routine that sleeps through the run.
void BM_FrameScanOnly(benchmark::State& state) {
    Bench bench;
    for (int i = 0; i < kBehaviours; ++i) {
        auto* t = GameObject::Create("t")->AddComponent<Ticker>();
        t->StartCoroutine(Sleep());
    }
    bench.world.Step();
    for (auto _ : state) bench.world.Step();
}
BENCHMARK(BM_FrameScanOnly)->Unit(benchmark::kMicrosecond);

// 1,000 updating behaviours; half their routines wake every frame, the others on timers of
// 0.5 to 1.5 s.
void BM_FrameWakingRoutines(benchmark::State& state) {
    Bench bench;
    for (int i = 0; i < kBehaviours; ++i) {
        auto* t = GameObject::Create("t")->AddComponent<Ticker>();
        if (i % 2 == 0) t->StartCoroutine(EveryFrame(&bench.wakes));
        else t->StartCoroutine(Timer(0.5f + static_cast<float>(i % 100) / 100.0f, &bench.wakes));
    }
    bench.world.Step();
    bench.wakes = 0;
    for (auto _ : state) bench.world.Step();
    state.counters["wakes_per_frame"] = static_cast<double>(bench.wakes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWakingRoutines)->Unit(benchmark::kMicrosecond);

// 1,000 behaviours that override no phase and run no routine.
void BM_FrameIdleBehaviours(benchmark::State& state) {
    Bench bench;
    for (int i = 0; i < kBehaviours; ++i) GameObject::Create("t")->AddComponent<Idle>();
    bench.world.Step();
    for (auto _ : state) bench.world.Step();
}
BENCHMARK(BM_FrameIdleBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
