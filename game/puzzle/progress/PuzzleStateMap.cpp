/*
 * Keeps an ordered list of entries and a word-to-position index in step, so that lookups go
 * through the index while the list keeps the recording order.
 */
#include "game/puzzle/progress/PuzzleStateMap.h"

const PuzzleStateMap::Letters* PuzzleStateMap::Find(std::u16string_view word) const {
    auto it = index_.find(std::u16string(word));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

PuzzleStateMap::Letters* PuzzleStateMap::Find(std::u16string_view word) {
    return const_cast<Letters*>(static_cast<const PuzzleStateMap*>(this)->Find(word));
}

void PuzzleStateMap::Set(std::u16string_view word, Letters letters) {
    if (Letters* existing = Find(word)) {
        *existing = std::move(letters);
    } else {
        Add(word, std::move(letters));
    }
}

bool PuzzleStateMap::Add(std::u16string_view word, Letters letters) {
    // The list's size before the append is the new entry's position: the third word gets 2.
    auto [it, added] = index_.try_emplace(std::u16string(word), entries_.size());
    if (!added) return false;
    entries_.emplace_back(it->first, std::move(letters));
    return true;
}
