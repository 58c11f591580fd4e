#include "game/puzzle/progress/PuzzleStateMap.h"

const PuzzleStateMap::Letters* PuzzleStateMap::Find(std::u16string_view word) const {
    for (const Entry& entry : entries_) {
        if (entry.first == word) return &entry.second;
    }
    return nullptr;
}

PuzzleStateMap::Letters* PuzzleStateMap::Find(std::u16string_view word) {
    return const_cast<Letters*>(static_cast<const PuzzleStateMap*>(this)->Find(word));
}

void PuzzleStateMap::Set(std::u16string_view word, Letters letters) {
    if (Letters* existing = Find(word)) {
        *existing = std::move(letters);
    } else {
        entries_.emplace_back(std::u16string(word), std::move(letters));
    }
}

bool PuzzleStateMap::Add(std::u16string_view word, Letters letters) {
    if (Contains(word)) return false;
    entries_.emplace_back(std::u16string(word), std::move(letters));
    return true;
}
