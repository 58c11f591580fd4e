#pragma once
// The daily wheel's disc, the picture the turning-disc benchmarks draw: from the library, or
// the benchmark skipped with an error (none) when it is missing.

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"

#include <benchmark/benchmark.h>

namespace Bench {

inline Engine::TexturePtr WheelDisc(Engine::TextureLibrary& textures, benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::TexturePtr disc = textures.Get("Wheel/daily_wheel");
    if (!disc->isPlaceholder()) return disc;
    state.SkipWithError("the wheel's picture is missing");
    return nullptr;
}

}  // namespace Bench
