/*
 * Fills a table from the seed, then draws by subtracting one entry from another 21 places on. Each
 * Sample overwrites an entry it used, so a draw depends on how many came before it. Next passes
 * its sample to Scale, which maps it linearly into the range.
 */
#include "game/puzzle/supply/SubtractiveRandom.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

namespace {

constexpr int32_t kBig = 2147483647;
constexpr int32_t kSeed = 161803398;

// Signed 32-bit two's-complement wrap-around of a wider result.
constexpr int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
constexpr int32_t Sub(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) - b); }

}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // Negating the smallest int32 would overflow, so it becomes kBig. Seeds 5 and -5 give the same
    // draws.
    const int32_t d = seed == std::numeric_limits<int32_t>::min() ? kBig : (seed < 0 ? -seed : seed);
    int32_t mj = Sub(kSeed, d);
    table_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // As 21 and 55 share no factor, this visits slots 1 to 54 once each; slot 0 stays unused.
        const int ii = (21 * i) % 55;
        table_[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Wrap(static_cast<int64_t>(mk) + kBig);
        mj = table_[ii];
    }
    for (int pass = 1; pass < 5; ++pass) {
        for (int i = 1; i < 56; ++i) {
            table_[i] = Sub(table_[i], table_[1 + (i + 30) % 55]);
            if (table_[i] < 0) table_[i] = Wrap(static_cast<int64_t>(table_[i]) + kBig);
        }
    }
    first_ = 0;
    second_ = 21;
}

int32_t SubtractiveRandom::Sample() {
    if (++first_ >= 56) first_ = 1;
    if (++second_ >= 56) second_ = 1;
    int32_t v = Sub(table_[first_], table_[second_]);
    // Keeps the sample below kBig, so that Scale does not reach hi.
    if (v == kBig) --v;
    if (v < 0) v = Wrap(static_cast<int64_t>(v) + kBig);
    table_[first_] = v;
    return v;
}

int32_t SubtractiveRandom::Next(int32_t lo, int32_t hi) {
    if (lo > hi) throw std::invalid_argument(fmt::format("the lower bound {} is above the upper bound {}", lo, hi));
    return Scale(Sample(), lo, hi);
}

int32_t SubtractiveRandom::Scale(int32_t sample, int32_t lo, int32_t hi) {
    if (lo > hi) throw std::invalid_argument(fmt::format("the lower bound {} is above the upper bound {}", lo, hi));
    const int64_t range = static_cast<int64_t>(hi) - lo;
    if (range > kBig) throw std::invalid_argument(fmt::format("the range {}..{} is too wide", lo, hi));
    // Two double products in this order; the truncation then fits 32 bits.
    const double scaled = (static_cast<double>(sample) * (1.0 / kBig)) * static_cast<double>(range);
    // For example, sample 1073741823 with bounds 10 and 17 scales to about 3.5, truncates to 3 and
    // gives 13.
    return static_cast<int32_t>(static_cast<int64_t>(scaled) + lo);
}
