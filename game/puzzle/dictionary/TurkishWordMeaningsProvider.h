#pragma once
// The Turkish word meanings: the game server's two meaning calls with the language code "tr".
// Its address names the public Turkish dictionary web service (a setting), which nothing in
// the game reads.

#include "game/puzzle/dictionary/WordMeaningsProviderBase.h"

class TurkishWordMeaningsProvider : public WordMeaningsProviderBase {
public:
    static constexpr const char* kLanguage = "tr";
    static constexpr const char* kLogTag = "[TurkishWordMeaningsProvider]";
    static constexpr const char* kMultiBodyLog = "GetMeaningsMultiAsync Turkish:";

    // The search address of DictionarySettings: scheme and host, then "/gts?ara=".
    std::string ProviderUrl() const override;
    // Asks "get_dictionary_meaning" without logging the body.
    Engine::Task<std::optional<Response>> GetMeaningsAsync(std::u16string word) override;
    // Logs "GetMeaningsMultiAsync Turkish:" and the body, then asks "get_dictionary_meanings".
    Engine::Task<std::optional<ResponseMulti>> GetMeaningsMultiAsync(std::vector<std::u16string> words) override;
};
