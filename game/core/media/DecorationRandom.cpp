/*
 * Draws whole and fractional random numbers from one Mersenne Twister per world, so a fixed seed
 * makes the whole run of draws repeatable across both kinds.
 */
#include "game/core/media/DecorationRandom.h"

#include "engine/core/WorldLocal.h"

#include <random>

namespace Media::DecorationRandom {
namespace {

struct Generator {
    std::mt19937 engine{std::random_device{}()};
};

Engine::WorldLocal<Generator> s_generator;

}  // namespace

void SetSeed(uint32_t seed) { s_generator->engine.seed(seed); }

int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both its ends, hence the minus 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(s_generator->engine);
}

float Range(float a, float b) {
    const float t = Value();
    // Reversed bounds work because the difference keeps its sign: from 5 to -5 with t = 0.25 gives
    // 2.5.
    return a + (b - a) * t;
}

float Value() {
    // Both ends reachable, as the engine's fractional ranges are.
    return static_cast<float>(s_generator->engine() - std::mt19937::min()) /
           static_cast<float>(std::mt19937::max() - std::mt19937::min());
}

}  // namespace Media::DecorationRandom
