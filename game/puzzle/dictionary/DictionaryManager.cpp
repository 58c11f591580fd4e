/*
 * Keeps one dictionary asset current for the language in use and answers word checks and meaning
 * requests from it. Awake and OnLanguageChanged look the language code up in the table and pass
 * the entry to MakeCurrent, which swaps s_current and starts the load without waiting. The static
 * queries read s_current alone, so they need no manager object and follow each change of language
 * at once.
 */
#include "game/puzzle/dictionary/DictionaryManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/dictionary/EnglishWordMeaningsProvider.h"
#include "game/puzzle/dictionary/TurkishWordMeaningsProvider.h"

#include <fmt/format.h>

namespace Lexora {
namespace {

// Class-wide, for the run of the engine.
Engine::WorldLocal<std::shared_ptr<DictionaryInfoAsset>> s_current;

std::string AssetName(const std::shared_ptr<DictionaryInfoAsset>& asset) {
    return asset ? asset->name() : std::string("null");
}

}  // namespace

DictionaryManager::DictionaryManager() : dictionaryInfos(DefaultDictionaryInfos()) {}

// Builds one entry per interface language: the code "en" gives the asset "DictionaryInfo_en" with
// its words at "en/words". A language other than English and Turkish gets a null provider, which
// HasMeaningProvider reports as false. No word list is read here; that waits until MakeCurrent
// picks the entry.
std::vector<DictionaryManager::DictionaryInfo> DictionaryManager::DefaultDictionaryInfos() {
    auto english = std::make_shared<EnglishWordMeaningsProvider>();
    auto turkish = std::make_shared<TurkishWordMeaningsProvider>();
    std::vector<DictionaryInfo> infos;
    for (const Manager::LanguageInfo& language : Manager::LocalizationManager::Languages()) {
        std::string code(language.code);
        std::shared_ptr<WordMeaningsProviderBase> provider;
        if (code == EnglishWordMeaningsProvider::kLanguage) provider = english;
        if (code == TurkishWordMeaningsProvider::kLanguage) provider = turkish;
        auto asset = std::make_shared<DictionaryInfoAsset>(fmt::format("DictionaryInfo_{}", code),
                                                           fmt::format(kWordListPathFormat, code), provider);
        infos.push_back({code, std::move(asset)});
    }
    return infos;
}

std::shared_ptr<DictionaryInfoAsset> DictionaryManager::CurrentDictionaryInfoAsset() { return *s_current; }

bool DictionaryManager::CheckIfWordIsValid(std::u16string_view word) {
    const std::shared_ptr<DictionaryInfoAsset>& asset = *s_current;
    return asset && asset->CheckIfWordPrefixIsValid(word);
}

bool DictionaryManager::HasMeaningProvider() {
    const std::shared_ptr<DictionaryInfoAsset>& asset = *s_current;
    return asset && asset->WordMeaningsProvider() != nullptr;
}

Engine::Task<std::optional<TarvoWordMeaningsProviderResponse>> DictionaryManager::GetMeaningsOfAWordAsync(
    std::u16string word) {
    // The question goes to the provider of the language that is current at the call; a later
    // change of language does not redirect it. Without a provider the caller gets a finished task
    // with no value, so it can await the result in either case.
    std::shared_ptr<DictionaryInfoAsset> asset = *s_current;
    if (!asset || !asset->WordMeaningsProvider()) {
        return Engine::Tasks::FromResult(std::optional<TarvoWordMeaningsProviderResponse>());
    }
    return asset->WordMeaningsProvider()->GetMeaningsAsync(std::move(word));
}

Engine::Task<std::optional<TarvoWordMeaningsProviderResponseMulti>> DictionaryManager::GetMeaningsOfAWordMultiAsync(
    std::vector<std::u16string> words) {
    std::shared_ptr<DictionaryInfoAsset> asset = *s_current;
    if (!asset || !asset->WordMeaningsProvider()) {
        return Engine::Tasks::FromResult(std::optional<TarvoWordMeaningsProviderResponseMulti>());
    }
    return asset->WordMeaningsProvider()->GetMeaningsMultiAsync(std::move(words));
}

// The answer points into dictionaryInfos and holds until that vector is changed; null means the
// code has no entry.
const DictionaryManager::DictionaryInfo* DictionaryManager::Find(const std::string& code) const {
    for (const DictionaryInfo& entry : dictionaryInfos) {
        if (entry.language == code) return &entry;
    }
    return nullptr;
}

void DictionaryManager::MakeCurrent(const DictionaryInfo& entry, const char* log) {
    *s_current = entry.dictionaryInfoAsset;
    // Load gets its own share of the asset, which therefore outlives a change of language during
    // the load. Choosing a language whose list is already in, or on its way, starts no second
    // read.
    if (*s_current) Engine::Tasks::Forget(Load(*s_current));
    Engine::Log::Info(log + AssetName(*s_current));
}

// MakeCurrent forgets this task, so a load failure has to be caught and logged here; no caller
// waits for it.
Engine::Task<void> DictionaryManager::Load(std::shared_ptr<DictionaryInfoAsset> asset) {
    std::string error;
    try {
        co_await DictionaryInfoAsset::LoadAsync(std::move(asset));
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The data stays current with the words it has: without any, every word is rejected.
    if (!error.empty()) Engine::Log::Error(error);
}

void DictionaryManager::Awake() {
    SingletonBehaviour::Awake();
    // A second manager stops here and leaves the shared current dictionary alone.
    if (instance().Get() != this) return;
    try {
        const std::string& code = Manager::LocalizationManager::instance()->language;
        // With no entry at start-up the current dictionary is cleared and CheckIfWordIsValid
        // refuses every word, unlike a later change to an unknown code, which keeps the old list.
        // The exception serves to reach the log call below and does not leave Awake.
        const DictionaryInfo* entry = Find(code);
        if (!entry) {
            *s_current = nullptr;
            throw std::runtime_error(fmt::format("No dictionary for the language \"{}\"", code));
        }
        MakeCurrent(*entry, kReadyLog);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

void DictionaryManager::OnEnable() {
    if (instance().Get() != this) return;  // a second manager is being removed
    languageSubscription_ = Manager::LocalizationManager::LanguageChanged().Subscribe(
        [this](const std::string& code) { OnLanguageChanged(code); });
}

// The handler holds a plain pointer to this manager, so the subscription must not outlast the
// enabled time.
void DictionaryManager::OnDisable() { languageSubscription_.Reset(); }

void DictionaryManager::OnLanguageChanged(const std::string& code) {
    const DictionaryInfo* entry = Find(code);
    if (!entry) {
        // Every language the game offers has an entry. For any other code the current list
        // stays, as the puzzle providers keep theirs: the words still come from its puzzles.
        Engine::Log::ErrorF("DictionaryManager: no dictionary for the language \"{}\"; {} stays current", code,
                            AssetName(*s_current));
        return;
    }
    MakeCurrent(*entry, kChangedLog);
}

void AddDictionaryManager(Engine::GameObject* object) { object->AddComponent<DictionaryManager>(); }

}  // namespace Lexora
