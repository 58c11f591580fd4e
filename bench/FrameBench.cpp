// One frame with 1,000 active components and 1,000 waiting routines (goal: under 50 us).

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {
using namespace Engine;

struct Ticker : Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

Routine WaitLong() {
    for (;;) co_await WaitForSeconds{3600};
}

void BM_FrameWithComponentsAndRoutines(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    for (int i = 0; i < 1000; ++i) {
        auto* t = GameObject::Create("t")->AddComponent<Ticker>();
        t->StartCoroutine(WaitLong());
    }
    world.Step();
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWithComponentsAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
