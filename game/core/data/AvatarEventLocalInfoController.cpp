/*
 * Keeps the won indexes in one in-memory list backed by a comma-joined preferences text. The first
 * read parses the text and later reads use the list; an addition appends to the list and then
 * rewrites the whole text.
 */
#include "game/core/data/AvatarEventLocalInfoController.h"

#include "engine/core/Strings.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Unset means the store has not been read yet; an empty list means it was read and held no usable
// index.
std::optional<std::vector<int>>& Kept() {
    static std::optional<std::vector<int>> kept;
    return kept;
}

}  // namespace

const std::vector<int>& AvatarEventLocalInfoController::GetCollectedAvatarIndexes() {
    auto& kept = Kept();
    if (!kept) {
        kept.emplace();
        std::string text = Engine::PlayerPrefs::GetString(kCollectedAvatarsKey);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(',', start);
            if (end == std::string::npos) end = text.size();
            // A damaged entry is skipped; the others stay.
            if (auto value = Engine::Strings::ParseLong(text.substr(start, end - start))) kept->push_back(static_cast<int>(*value));
            start = end + 1;
        }
    }
    return *kept;
}

void AvatarEventLocalInfoController::AddCollectedAvatarIndex(int index) {
    // This call also makes sure the list is loaded, which the `Kept()->` below relies on.
    const std::vector<int>& won = GetCollectedAvatarIndexes();
    if (std::find(won.begin(), won.end(), index) != won.end()) return;
    Kept()->push_back(index);
    std::string text;
    for (int value : *Kept()) text += (text.empty() ? "" : ",") + std::to_string(value);
    Engine::PlayerPrefs::SetString(kCollectedAvatarsKey, text);
}

void AvatarEventLocalInfoController::ResetForTests() { Kept().reset(); }
