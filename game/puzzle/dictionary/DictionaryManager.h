#pragma once
// The judge of formed words and the door to word meanings: keeps a table from language code to
// dictionary data, makes the data of the current language the current one when it is created
// and on every language change (its word list loads on a worker thread meanwhile, so the main
// scene's build does not wait for it), and offers the validity test, whether meanings exist, and the
// two meaning requests, which go to the current language's provider.
//
// Not to be confused with the legacy ::DictionaryManager (LegacyDictionaryManager.h).

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/puzzle/dictionary/DictionaryInfoAsset.h"
#include "game/puzzle/dictionary/TarvoWordMeaningsProviderResponse.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lexora {

class DictionaryManager : public SingletonBehaviour<DictionaryManager> {
public:
    static constexpr const char* kReadyLog = "DictionaryManager ready:";
    static constexpr const char* kChangedLog = "DictionaryManager changed:";
    // The resource path of a language's word list; {} is the language code.
    static constexpr const char* kWordListPathFormat = "{}/words";

    struct DictionaryInfo {
        // A language code as the localization names it ("en", "tr").
        std::string language;
        std::shared_ptr<DictionaryInfoAsset> dictionaryInfoAsset;
    };

    // The language table; by default one entry per interface language, each with its word list
    // at kWordListPathFormat, English and Turkish with their meanings providers. Set it before
    // the manager wakes (an inactive object) to change it.
    std::vector<DictionaryInfo> dictionaryInfos;

    DictionaryManager();

    // The table the game ships: the 30 interface languages in their order.
    static std::vector<DictionaryInfo> DefaultDictionaryInfos();

    // Whether the word is an entry of the current language's list, compared unit by unit with
    // the unchanged word. False while there is no current dictionary.
    static bool CheckIfWordIsValid(std::u16string_view word);
    // Whether the current language has a meanings provider.
    static bool HasMeaningProvider();
    // The current provider's answers, unchanged; none at once when there is no provider.
    static Engine::Task<std::optional<TarvoWordMeaningsProviderResponse>> GetMeaningsOfAWordAsync(std::u16string word);
    static Engine::Task<std::optional<TarvoWordMeaningsProviderResponseMulti>> GetMeaningsOfAWordMultiAsync(
        std::vector<std::u16string> words);

    // The current language's dictionary data (class-wide), or null.
    static std::shared_ptr<DictionaryInfoAsset> CurrentDictionaryInfoAsset();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const DictionaryInfo* Find(const std::string& code) const;
    void OnLanguageChanged(const std::string& code);
    // Makes the entry's data current and starts filling it off the main thread (words are
    // invalid until the list is in); a missing word list is logged and the data stays current
    // with the words it has.
    static void MakeCurrent(const DictionaryInfo& entry, const char* log);
    static Engine::Task<void> Load(std::shared_ptr<DictionaryInfoAsset> asset);

    Engine::EventToken languageSubscription_;
};

// Adds the manager to its object; in the main scene it comes after LocalizationManager, whose
// language it reads when it wakes.
void AddDictionaryManager(Engine::GameObject* object);

}  // namespace Lexora
