#include "game/puzzle/dictionary/DictionaryInfoAsset.h"

#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "game/core/data/GameConstants.h"

#include <algorithm>
#include <fmt/format.h>

#include <vector>

DictionaryInfoAsset::DictionaryInfoAsset(std::string name, std::string dictionaryAsset,
                                         std::shared_ptr<WordMeaningsProviderBase> wordMeaningsProvider)
    : name_(std::move(name)),
      _dictionaryAsset(std::move(dictionaryAsset)),
      _wordMeaningsProvider(std::move(wordMeaningsProvider)) {}

void DictionaryInfoAsset::Init() {
    std::optional<std::string> text = Engine::Resources::LoadText(_dictionaryAsset);
    if (!text) throw MissingWordListError(fmt::format("no word list at '{}' for {}", _dictionaryAsset, name_));
    AddWordsFromText(*text);
}

void DictionaryInfoAsset::AddWordsFromText(std::string_view text) {
    const std::u16string units = Engine::Strings::ToUtf16(text);
    const auto maxLength = static_cast<size_t>(GameConstants::MAX_WORD_LENGTH_SIZE);
    // Room for every piece at once, so a first fill never regrows. A later fill (the language
    // chosen again) mostly finds its words present and reserves nothing.
    const size_t separators = static_cast<size_t>(
        std::count_if(units.begin(), units.end(), [](char16_t c) { return c == kLineFeed || c == kComma; }));
    if (WordDict_.Empty()) WordDict_.Reserve(separators + 1);
    const std::u16string_view all(units);
    std::vector<std::u16string_view> pieces;
    pieces.reserve(separators + 1);
    size_t start = 0;
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != kLineFeed && all[i] != kComma) continue;
        std::u16string_view piece = all.substr(start, i - start);
        if (piece.size() <= maxLength) pieces.push_back(piece);
        start = i + 1;
    }
    WordDict_.AddAll(pieces);
}
