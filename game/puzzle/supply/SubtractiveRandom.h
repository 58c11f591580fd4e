#pragma once
// The seeded pseudo-random generator of the level supply: Knuth's subtractive method over a
// 55-entry lagged table, seeded per use. Random levels draw their word count from it and the
// crossword layout its reshuffles, so its arithmetic is reproduced exactly (signed 32-bit with
// wrap-around, double-precision products in a fixed order): the same seed gives the same draws
// on every device.

#include <array>
#include <cstdint>

class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);

    // The next raw sample, 0 <= v < 2147483647.
    int32_t Sample();
    // lo <= result < hi from one sample. hi - lo may be at most 2147483647; lo > hi throws
    // std::invalid_argument.
    int32_t Next(int32_t lo, int32_t hi);
    // The bounded draw that a given sample makes (the arithmetic of Next).
    static int32_t Scale(int32_t sample, int32_t lo, int32_t hi);

private:
    std::array<int32_t, 56> table_{};
    int32_t first_ = 0;
    int32_t second_ = 21;
};
