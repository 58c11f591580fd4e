#pragma once
// The set of valid words of one language, built for the validity test that runs on every swipe:
// exact and case-sensitive on UTF-16 units, for words of up to 9 units (the longest word the
// game forms). Words sit inside the table itself, three to a 64-byte bucket, so a lookup reads
// one cache line in most cases and a list of 150,000 words takes about 4 MB, filled in one
// pass without an allocation per word. Words only ever join the set; nothing removes them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordSet {
public:
    // The longest word the set holds, in UTF-16 units (GameConstants::MAX_WORD_LENGTH_SIZE).
    static constexpr size_t kMaxWordLength = 9;

    WordSet() = default;

    // Adds the word unless it is present; false when it was already there or is longer than
    // kMaxWordLength.
    bool Add(std::u16string_view word);
    // Adds the words in order, as Add does one by one; returns how many were new. Faster than
    // single adds for a long list: the buckets of a few words ahead are fetched while the
    // current ones are placed.
    size_t AddAll(const std::vector<std::u16string_view>& words);
    bool Contains(std::u16string_view word) const;

    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // Prepares room for this many words in all, so a list of known size fills without regrowing.
    void Reserve(size_t words);
    // Bytes held by the table.
    size_t MemoryBytes() const { return buckets_.capacity() * sizeof(Bucket); }

    // Every word, in no particular order.
    std::vector<std::u16string> Words() const;

private:
    static constexpr size_t kSlots = 3;
    static constexpr uint8_t kFree = 0xFF;

    struct alignas(64) Bucket {
        std::array<std::array<char16_t, kMaxWordLength>, kSlots> units{};
        std::array<uint8_t, kSlots> length{kFree, kFree, kFree};
        std::array<uint8_t, kSlots> tag{};
    };
    static_assert(sizeof(Bucket) == 64);

    static uint64_t Hash(std::u16string_view word);
    // Contains and Add for a word of at most kMaxWordLength units whose hash is at hand, so a
    // word is hashed once however many steps look at it.
    bool ContainsHashed(std::u16string_view word, uint64_t hash) const;
    bool AddHashed(std::u16string_view word, uint64_t hash);
    // Places a word known to be absent, starting at its home bucket.
    void Place(std::u16string_view word, uint64_t hash);
    void Grow(size_t minimumBuckets);

    std::vector<Bucket> buckets_;  // a power of two in size, or empty
    size_t count_ = 0;
};
