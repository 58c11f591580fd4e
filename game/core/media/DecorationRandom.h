#pragma once
// The random numbers of the decorative animations (sway angles, breath lengths, flock sides
// and depths), drawn the way the engine's random ranges behave: whole numbers from the lower
// bound up to but not including the upper, fractions anywhere between both bounds. One
// generator per run of the engine, seeded from the system unless a test fixes the seed.

#include <cstdint>

namespace Media::DecorationRandom {

void SetSeed(uint32_t seed);
// min <= result < maxExclusive (min when the range is empty).
int Range(int min, int maxExclusive);
// Between the two bounds, both included, in either order.
float Range(float a, float b);
// 0..1.
float Value();

}  // namespace Media::DecorationRandom
