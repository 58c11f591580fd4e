#include "game/puzzle/dictionary/WordSet.h"

#include <algorithm>
#include <cstring>

namespace {

// Buckets are filled to at most 85 slots in 100 before the table doubles.
constexpr size_t kLoadNumerator = 85;
constexpr size_t kLoadDenominator = 100;
constexpr size_t kMinimumBuckets = 8;

}  // namespace

uint64_t WordSet::Hash(std::u16string_view word) {
    // The units packed into three 64-bit lanes, each multiplied by its own odd constant, then
    // mixed so that the low bits (the bucket) and the high bits (the tag) depend on all of them.
    uint64_t lanes[3] = {0, 0, 0};
    std::memcpy(lanes, word.data(), word.size() * sizeof(char16_t));
    uint64_t h = lanes[0] * 0x9E3779B97F4A7C15ull ^ lanes[1] * 0xC2B2AE3D27D4EB4Full ^
                 lanes[2] * 0x165667B19E3779F9ull ^ (word.size() + 1) * 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
    return h;
}

bool WordSet::Contains(std::u16string_view word) const {
    if (buckets_.empty() || word.size() > kMaxWordLength) return false;
    return ContainsHashed(word, Hash(word));
}

bool WordSet::ContainsHashed(std::u16string_view word, uint64_t hash) const {
    if (buckets_.empty()) return false;
    const auto tag = static_cast<uint8_t>(hash >> 56);
    const auto length = static_cast<uint8_t>(word.size());
    const size_t mask = buckets_.size() - 1;
    // Words are placed in the first bucket with room from their home bucket on, so a bucket
    // with room ends the search.
    for (size_t b = static_cast<size_t>(hash) & mask;; b = (b + 1) & mask) {
        const Bucket& bucket = buckets_[b];
        for (size_t s = 0; s < kSlots; ++s) {
            if (bucket.length[s] == kFree) return false;
            if (bucket.tag[s] == tag && bucket.length[s] == length &&
                std::memcmp(bucket.units[s].data(), word.data(), word.size() * sizeof(char16_t)) == 0) {
                return true;
            }
        }
    }
}

void WordSet::Place(std::u16string_view word, uint64_t hash) {
    const size_t mask = buckets_.size() - 1;
    for (size_t b = static_cast<size_t>(hash) & mask;; b = (b + 1) & mask) {
        Bucket& bucket = buckets_[b];
        for (size_t s = 0; s < kSlots; ++s) {
            if (bucket.length[s] != kFree) continue;
            std::copy(word.begin(), word.end(), bucket.units[s].begin());
            bucket.length[s] = static_cast<uint8_t>(word.size());
            bucket.tag[s] = static_cast<uint8_t>(hash >> 56);
            return;
        }
    }
}

bool WordSet::Add(std::u16string_view word) {
    if (word.size() > kMaxWordLength) return false;
    return AddHashed(word, Hash(word));
}

bool WordSet::AddHashed(std::u16string_view word, uint64_t hash) {
    if (ContainsHashed(word, hash)) return false;
    if ((count_ + 1) * kLoadDenominator > buckets_.size() * kSlots * kLoadNumerator) Grow(buckets_.size() * 2);
    Place(word, hash);
    ++count_;
    return true;
}

size_t WordSet::AddAll(const std::vector<std::u16string_view>& words) {
    // Each word is hashed once, kAhead words before it is added; the hash waits in a ring.
    constexpr size_t kAhead = 16;
    std::array<uint64_t, kAhead> hashes{};
    auto hashAt = [&](size_t i) {
        if (words[i].size() <= kMaxWordLength) hashes[i % kAhead] = Hash(words[i]);
    };
    for (size_t i = 0; i < std::min(kAhead, words.size()); ++i) hashAt(i);
    size_t added = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        // Room first, so the prefetched buckets are the ones the words will be placed in.
        if ((count_ + 1) * kLoadDenominator > buckets_.size() * kSlots * kLoadNumerator) Grow(buckets_.size() * 2);
        const uint64_t hash = hashes[i % kAhead];
        if (i + kAhead < words.size()) {
            hashAt(i + kAhead);
            if (words[i + kAhead].size() <= kMaxWordLength) {
                const size_t mask = buckets_.size() - 1;
                __builtin_prefetch(&buckets_[static_cast<size_t>(hashes[(i + kAhead) % kAhead]) & mask]);
            }
        }
        if (words[i].size() <= kMaxWordLength) added += AddHashed(words[i], hash) ? 1 : 0;
    }
    return added;
}

void WordSet::Reserve(size_t words) {
    size_t buckets = std::max(buckets_.size(), kMinimumBuckets);
    while (words * kLoadDenominator > buckets * kSlots * kLoadNumerator) buckets *= 2;
    if (buckets > buckets_.size()) Grow(buckets);
}

void WordSet::Grow(size_t minimumBuckets) {
    std::vector<Bucket> old = std::move(buckets_);
    buckets_ = std::vector<Bucket>(std::max(minimumBuckets, kMinimumBuckets));
    for (const Bucket& bucket : old) {
        for (size_t s = 0; s < kSlots; ++s) {
            if (bucket.length[s] == kFree) continue;
            std::u16string_view word(bucket.units[s].data(), bucket.length[s]);
            Place(word, Hash(word));
        }
    }
}

std::vector<std::u16string> WordSet::Words() const {
    std::vector<std::u16string> words;
    words.reserve(count_);
    for (const Bucket& bucket : buckets_) {
        for (size_t s = 0; s < kSlots; ++s) {
            if (bucket.length[s] != kFree) words.emplace_back(bucket.units[s].data(), bucket.length[s]);
        }
    }
    return words;
}
