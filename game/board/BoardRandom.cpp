/*
 * Keeps one generator, seeded on first use, for all callers.
 */
#include "game/board/BoardRandom.h"

namespace Board {

std::mt19937& RandomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace Board
