#pragma once
// The progress of the level in play: one entry per puzzle word with progress, in the order of
// first recording. An entry without letters means the word is found; an entry with letters
// holds the revealed letters of the word as 0-based indexes within it, in the order revealed.
// Replacing an entry's value keeps its place; entries are removed only all at once. An index
// by word sits beside the ordered list, so reading long saved progress stays linear.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class PuzzleStateMap {
public:
    // None: the word is found.
    using Letters = std::optional<std::vector<int32_t>>;
    using Entry = std::pair<std::u16string, Letters>;

    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool Contains(std::u16string_view word) const { return Find(word) != nullptr; }
    // The entry's value, or null when the word has no entry.
    const Letters* Find(std::u16string_view word) const;
    Letters* Find(std::u16string_view word);

    // Sets the word's value: in its place when it has an entry, else at the end.
    void Set(std::u16string_view word, Letters letters);
    // Adds a new entry; false, changing nothing, when the word has one already.
    bool Add(std::u16string_view word, Letters letters);
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    friend bool operator==(const PuzzleStateMap& a, const PuzzleStateMap& b) { return a.entries_ == b.entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::u16string, size_t> index_;  // word -> its place in entries_
};
