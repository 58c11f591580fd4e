#pragma once
// Where a level stands in its block (a section, or a gift block): the block's length and the
// level's position in it, counted from 1.

#include <cstdint>

struct SectionLevelIndexInfo {
    int32_t SectionLevelCount = 0;
    int32_t SectionLevelIndex = 0;

    // The level is the last of its block (with a count of 0: when the index is 0).
    bool isFinish() const { return SectionLevelCount == 0 ? SectionLevelIndex == 0 : SectionLevelIndex % SectionLevelCount == 0; }

    friend bool operator==(const SectionLevelIndexInfo&, const SectionLevelIndexInfo&) = default;
};
