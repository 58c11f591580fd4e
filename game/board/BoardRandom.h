#pragma once
// The board's random choices: unseeded, as nothing on the board is meant to repeat.

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace Board {

std::mt19937& RandomEngine();

// A uniform index from 0 to count - 1 (0 for an empty range).
inline size_t RandomIndex(size_t count) {
    if (count == 0) return 0;
    return std::uniform_int_distribution<size_t>(0, count - 1)(RandomEngine());
}

template <typename T>
void Shuffle(std::vector<T>& items) {
    std::shuffle(items.begin(), items.end(), RandomEngine());
}

}  // namespace Board
