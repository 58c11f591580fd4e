/*
 * Forwards both requests to the base class's shared server calls with the English language code,
 * with logging on for each.
 */
#include "game/puzzle/dictionary/EnglishWordMeaningsProvider.h"

Engine::Task<std::optional<WordMeaningsProviderBase::Response>> EnglishWordMeaningsProvider::GetMeaningsAsync(
    std::u16string word) {
    return RequestMeaningAsync(kLanguage, std::move(word), true, kLogTag);
}

Engine::Task<std::optional<WordMeaningsProviderBase::ResponseMulti>> EnglishWordMeaningsProvider::GetMeaningsMultiAsync(
    std::vector<std::u16string> words) {
    // The empty prefix makes the log line the bare request body.
    return RequestMeaningsAsync(kLanguage, std::move(words), "", kLogTag);
}
