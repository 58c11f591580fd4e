#pragma once
// DictionaryManager (global namespace): the older dictionary service beside
// Lexora::DictionaryManager (DictionaryManager.h). It holds a packaged table of words with
// their meanings for the current language ("{code}/dictionary", JSON) and can fetch a word's
// meanings from the public Turkish dictionary web service (DictionarySettings). Nothing in the
// game reaches it except DictionaryScreenManager::StylizedDefinitionAsync, which nothing calls;
// its loading runs only when a scene holds one (the game's scenes do not).

#include "engine/async/Task.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DictionaryManager : public SingletonBehaviour<DictionaryManager> {
public:
    // The packaged table of a language; {} is the language code.
    static constexpr const char* kTablePathFormat = "{}/dictionary";
    // Removed from every meaning the web service returns.
    static constexpr const char* kMeaningNoise = "343 ";
    // A body that contains this text anywhere yields an empty array.
    static constexpr const char* kErrorMarker = "error";

    // One item of the packaged table, whose JSON form is
    // {"dictionary":[{"w":word,"m":[meaning,...]},...]}.
    struct DictionaryItem {
        std::string w;
        std::vector<std::string> m;
    };
    // The web service's answer: a JSON array of {"anlamlarListe":[{"anlam":meaning},...]}.
    struct MeaningInfo {
        std::string Meaning;
    };
    struct Response {
        std::vector<MeaningInfo> Meanings;
    };

    // True once loading has ended, with or without success.
    bool isDictionaryReady = false;
    // Upper-cased word (culture of the current language) to its meanings.
    std::map<std::u16string, std::vector<std::string>> dictionary;

    // False while loading; otherwise whether the word is a key (exact; keys are upper-cased).
    bool LookUpDictionary(std::u16string_view word) const;
    // The stored meanings when LookUpDictionary is true, otherwise an empty list.
    std::vector<std::string> GetDefinition(std::u16string_view word) const;
    // The search address of the Turkish dictionary web service.
    std::string ProviderUrl() const;
    // The word's meanings from the web service: the word is lower-cased by Turkish rules; an
    // answer containing "error" gives an empty array; no meanings, or any failure, gives none.
    // Nothing is logged.
    Engine::Task<std::optional<std::vector<std::string>>> GetMeaningsAsync(std::u16string word) const;
    // The same operation as WordMeaningsProviderBase::GetResultAsJsonAsync.
    static Engine::Task<std::optional<std::string>> GetResultAsJsonAsync(std::string processedUrl, std::string word);

    // Reads a table text into `dictionary`, item by item: the first item of a word wins. A
    // text or an item of another shape throws std::runtime_error; the words entered before it
    // stay.
    void Fill(std::string_view tableText);
    // An answer body: nothing when it is not a JSON array; throws std::runtime_error when an
    // element is not of the answer's shape.
    static std::optional<std::vector<Response>> ParseResponses(std::string_view body);

protected:
    void Start() override;

private:
    static Engine::Routine LoadDictionary(Engine::Ref<DictionaryManager> self);
    static Engine::Task<std::optional<std::vector<std::string>>> FetchMeaningsAsync(std::string address,
                                                                                    std::u16string word);
};
