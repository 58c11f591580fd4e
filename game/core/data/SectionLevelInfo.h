#pragma once
// The levels of a city: its first and last level numbers, counted from 1.

#include <cstdint>

struct SectionLevelInfo {
    int32_t SectionLevelStart = 0;
    int32_t SectionLevelEnd = 0;

    friend bool operator==(const SectionLevelInfo&, const SectionLevelInfo&) = default;
};
