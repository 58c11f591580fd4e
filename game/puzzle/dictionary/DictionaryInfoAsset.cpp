/*
 * Turns a word-list text into the set of valid words of one language. Init does this at once;
 * LoadAsync builds a separate set on a worker and joins it to WordDict_ afterwards, so the live
 * set is not touched off the main thread. Both go through ReadList and AddWords, and so cut the
 * text alike.
 */
#include "game/puzzle/dictionary/DictionaryInfoAsset.h"

#include "engine/async/Tasks.h"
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

namespace {

std::string ReadList(const std::string& path, const std::string& name) {
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) throw MissingWordListError(fmt::format("no word list at '{}' for {}", path, name));
    return std::move(*text);
}

// Adds the words of a word-list text to a set by the cutting rules of the header.
void AddWords(WordSet& set, std::string_view text) {
    const std::u16string units = Engine::Strings::ToUtf16(text);
    const auto maxLength = static_cast<size_t>(GameConstants::MAX_WORD_LENGTH_SIZE);
    // Room for every piece at once, so a first fill never regrows. A later fill (the language
    // chosen again) mostly finds its words present and reserves nothing.
    const size_t separators = static_cast<size_t>(
        std::count_if(units.begin(), units.end(), [](char16_t c) { return c == DictionaryInfoAsset::kLineFeed || c == DictionaryInfoAsset::kComma; }));
    if (set.Empty()) set.Reserve(separators + 1);
    const std::u16string_view all(units);
    std::vector<std::u16string_view> pieces;
    // One more piece than separators: "at,be" and a line feed hold two separators and give "at",
    // "be" and the empty word. The pieces are views into units, which has to live until AddAll is
    // done.
    pieces.reserve(separators + 1);
    size_t start = 0;
    // The loop runs one step past the end, so the last piece is taken without a separator after
    // it.
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != DictionaryInfoAsset::kLineFeed && all[i] != DictionaryInfoAsset::kComma) continue;
        std::u16string_view piece = all.substr(start, i - start);
        if (piece.size() <= maxLength) pieces.push_back(piece);
        start = i + 1;
    }
    set.AddAll(pieces);
}

}  // namespace

void DictionaryInfoAsset::Init() {
    // A missing text throws here, before any word is added, and loaded_ stays false.
    AddWordsFromText(ReadList(_dictionaryAsset, name_));
    loaded_ = true;
}

void DictionaryInfoAsset::AddWordsFromText(std::string_view text) { AddWords(WordDict_, text); }

Engine::Task<void> DictionaryInfoAsset::LoadAsync(std::shared_ptr<DictionaryInfoAsset> asset) {
    if (!asset || asset->loaded_ || asset->loading_) co_return;
    asset->loading_ = true;
    // The job takes copies of the path and name, so the worker needs nothing from the asset
    // itself.
    auto build = [path = asset->_dictionaryAsset, name = asset->name_] {
        auto set = std::make_shared<WordSet>();
        AddWords(*set, ReadList(path, name));
        return set;
    };
    Engine::Task<std::shared_ptr<WordSet>> building = Engine::Tasks::RunOnWorker(std::move(build));
    std::shared_ptr<WordSet> built;
    try {
        built = co_await building;
    } catch (...) {
        // Clearing the mark lets a later LoadAsync try again after a failure.
        asset->loading_ = false;
        throw;
    }
    asset->loading_ = false;
    // Words may have come in through Init or AddWordsFromText during the wait; they are kept and
    // the built set is merged into them.
    if (asset->WordDict_.Empty()) {
        asset->WordDict_ = std::move(*built);
    } else {
        for (const std::u16string& word : built->Words()) asset->WordDict_.Add(word);
    }
    asset->loaded_ = true;
}
