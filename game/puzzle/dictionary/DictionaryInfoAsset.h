#pragma once
// One language's dictionary data: its packaged word list (a text resource) and, optionally,
// the word-meanings provider of that language, which several languages may share. The set of
// valid words is filled by Init (at once) or LoadAsync (read and built on a worker thread,
// taken in on the main thread) and only ever grows for the life of the asset.
//
// The word-list text is cut in one pass at every line feed and every comma. Nothing is
// trimmed and empty pieces are kept: a carriage return before a line feed stays at the end of
// the last word of the line, and two separators in a row, or one at the end of the text, give
// the empty word. A piece longer than GameConstants::MAX_WORD_LENGTH_SIZE (9) UTF-16 units is
// dropped. No case change or normalisation is applied.

#include "engine/async/Task.h"
#include "game/puzzle/dictionary/WordSet.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class WordMeaningsProviderBase;

// Init found no word-list text for the asset.
class MissingWordListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DictionaryInfoAsset {
public:
    static constexpr char16_t kLineFeed = u'\n';
    static constexpr char16_t kComma = u',';

    // `dictionaryAsset`: the resource path of the word-list text ("en/words").
    DictionaryInfoAsset(std::string name, std::string dictionaryAsset,
                        std::shared_ptr<WordMeaningsProviderBase> wordMeaningsProvider = nullptr);
    DictionaryInfoAsset(const DictionaryInfoAsset&) = delete;
    DictionaryInfoAsset& operator=(const DictionaryInfoAsset&) = delete;

    const std::string& name() const { return name_; }
    const std::string& DictionaryAsset() const { return _dictionaryAsset; }

    // Reads the word-list text and adds its words; words already present are kept once. Throws
    // MissingWordListError, adding nothing, when the resource has no text.
    void Init();
    // Init off the main thread: the text is read and a set built on a worker, then the words
    // join this asset's set on the main thread. Until then lookups see only the words the
    // asset already had (none the first time), so a word is invalid until its list is in. Does
    // nothing when the list is already in or on its way. Fails with MissingWordListError.
    static Engine::Task<void> LoadAsync(std::shared_ptr<DictionaryInfoAsset> asset);
    // Whether a load (Init or LoadAsync) has put the list in.
    bool Loaded() const { return loaded_; }
    // Adds the words of a word-list text by the cutting rules above.
    void AddWordsFromText(std::string_view text);

    const WordSet& WordDict() const { return WordDict_; }
    const std::shared_ptr<WordMeaningsProviderBase>& WordMeaningsProvider() const { return _wordMeaningsProvider; }
    // True when the word is in the set. Despite the name the test is on whole words only.
    bool CheckIfWordPrefixIsValid(std::u16string_view word) const { return WordDict_.Contains(word); }

private:
    std::string name_;
    std::string _dictionaryAsset;
    std::shared_ptr<WordMeaningsProviderBase> _wordMeaningsProvider;
    WordSet WordDict_;
    bool loaded_ = false;
    bool loading_ = false;
};
