#pragma once
// Base of the word-meanings providers: a language's dictionary data may name one, and
// Lexora::DictionaryManager forwards its two meaning requests to the provider of the current
// language. The base answers every request with none; the English and Turkish providers ask
// the game server. A provider keeps no state between calls, so several requests may be in
// flight at once; every failure ends in none, never in an error to the caller.

#include "engine/async/Task.h"
#include "game/puzzle/dictionary/TarvoWordMeaningsProviderResponse.h"

#include <optional>
#include <string>
#include <vector>

class WordMeaningsProviderBase {
public:
    using Response = TarvoWordMeaningsProviderResponse;
    using ResponseMulti = TarvoWordMeaningsProviderResponseMulti;

    static constexpr const char* RPC_NAME = "get_dictionary_meaning";
    static constexpr const char* RPC_NAME_MULTI = "get_dictionary_meanings";

    WordMeaningsProviderBase() = default;
    WordMeaningsProviderBase(const WordMeaningsProviderBase&) = delete;
    WordMeaningsProviderBase& operator=(const WordMeaningsProviderBase&) = delete;
    virtual ~WordMeaningsProviderBase() = default;

    // The provider's address; nothing in the game reads it. Empty for the base.
    virtual std::string ProviderUrl() const { return {}; }
    // The meanings of one word. Called on the main thread; returns at once.
    virtual Engine::Task<std::optional<Response>> GetMeaningsAsync(std::u16string word);
    // The meanings of a list of words. Called on the main thread; returns at once.
    virtual Engine::Task<std::optional<ResponseMulti>> GetMeaningsMultiAsync(std::vector<std::u16string> words);

    // An HTTP GET of `processedUrl` followed directly by `word`, percent-encoded: the body of a
    // success, none for any other status; a connection failure ends the task with an error.
    static Engine::Task<std::optional<std::string>> GetResultAsJsonAsync(std::string processedUrl, std::string word);

    // The request bodies, compact JSON with the keys in this order: {"lang":..,"word":..} and
    // {"lang":..,"words":[..]}. Letters outside ASCII are written as they are.
    static std::string MeaningRequestBody(std::string_view language, std::u16string_view word);
    static std::string MeaningsRequestBody(std::string_view language, const std::vector<std::u16string>& words);
    // UTF-8 text with every byte outside the unreserved characters (letters, digits, "-._~")
    // written as %XX.
    static std::string PercentEncode(std::string_view text);

protected:
    // The two server calls through the game-server connection (NakamaManager), shared by the
    // providers. `tag` starts their error lines; `logSingleBody` logs the single-word body
    // before the call; the list body is always logged, after `multiBodyPrefix`.
    static Engine::Task<std::optional<Response>> RequestMeaningAsync(std::string language, std::u16string word,
                                                                     bool logSingleBody, std::string tag);
    static Engine::Task<std::optional<ResponseMulti>> RequestMeaningsAsync(std::string language,
                                                                           std::vector<std::u16string> words,
                                                                           std::string multiBodyPrefix,
                                                                           std::string tag);
};
