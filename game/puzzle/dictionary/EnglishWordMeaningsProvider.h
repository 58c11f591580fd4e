#pragma once
// The English word meanings: the game server's two meaning calls with the language code "en".
// The server's answer records are kept under this provider's name, as the Turkish provider
// reads the same ones.

#include "game/puzzle/dictionary/WordMeaningsProviderBase.h"

class EnglishWordMeaningsProvider : public WordMeaningsProviderBase {
public:
    using TarvoWordMeaningsProviderResponse = ::TarvoWordMeaningsProviderResponse;
    using TarvoWordMeaningsProviderResponseMulti = ::TarvoWordMeaningsProviderResponseMulti;

    static constexpr const char* kLanguage = "en";
    static constexpr const char* kProviderUrl = "/api/v1/getWordMeaning/en/";
    static constexpr const char* kLogTag = "[EnglishWordMeaningsProvider]";

    std::string ProviderUrl() const override { return kProviderUrl; }
    // Logs the request body, then asks "get_dictionary_meaning".
    Engine::Task<std::optional<Response>> GetMeaningsAsync(std::u16string word) override;
    // Logs the request body, then asks "get_dictionary_meanings".
    Engine::Task<std::optional<ResponseMulti>> GetMeaningsMultiAsync(std::vector<std::u16string> words) override;
};
