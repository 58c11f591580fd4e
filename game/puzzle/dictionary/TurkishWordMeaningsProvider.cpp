/*
 * Forwards both requests to the base class's shared server calls with the Turkish language code,
 * and takes its address from the settings.
 */
#include "game/puzzle/dictionary/TurkishWordMeaningsProvider.h"

#include "game/puzzle/dictionary/DictionarySettings.h"

std::string TurkishWordMeaningsProvider::ProviderUrl() const {
    return DictionarySettings::Current().TurkishSearchAddress();
}

Engine::Task<std::optional<WordMeaningsProviderBase::Response>> TurkishWordMeaningsProvider::GetMeaningsAsync(
    std::u16string word) {
    // The false keeps the single-word body out of the log; errors are still logged under the tag.
    return RequestMeaningAsync(kLanguage, std::move(word), false, kLogTag);
}

Engine::Task<std::optional<WordMeaningsProviderBase::ResponseMulti>> TurkishWordMeaningsProvider::GetMeaningsMultiAsync(
    std::vector<std::u16string> words) {
    return RequestMeaningsAsync(kLanguage, std::move(words), kMultiBodyLog, kLogTag);
}
