/*
 * Finds the provider of the language in use and forwards puzzle requests to it. The choice lives
 * in class-wide state: Awake makes it first, and the subscription held between OnEnable and
 * OnDisable renews it. An unknown language is treated differently in the two places: at waking it
 * leaves no current provider, so later requests throw, while a later change keeps the provider
 * already chosen.
 */
#include "game/puzzle/model/PuzzleProviderManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/supply/PuzzleWordsProviders.h"

#include <fmt/format.h>

namespace Lexora {
namespace {

// Class-wide, for the run of the engine.
Engine::WorldLocal<std::shared_ptr<PuzzleWordsProviderBase>> s_current;

// A null provider gives the text "null", so a log line can be built in either case.
std::string AssetName(const std::shared_ptr<PuzzleWordsProviderBase>& provider) {
    return provider ? provider->name : std::string("null");
}

}  // namespace

PuzzleProviderManager::PuzzleProviderManager() {
    for (const PuzzleWordsProviders::Asset& asset : PuzzleWordsProviders::Assets()) {
        puzzleWordsProviders.push_back({asset.code, asset.provider});
    }
}

std::shared_ptr<PuzzleWordsProviderBase> PuzzleProviderManager::puzzleWordsProvider() { return *s_current; }

// The caller gets a shared pointer of its own, so the provider stays alive until the request has
// returned, even if the current one is replaced meanwhile.
std::shared_ptr<PuzzleWordsProviderBase> PuzzleProviderManager::Current() {
    std::shared_ptr<PuzzleWordsProviderBase> current = *s_current;
    if (!current) throw NoPuzzleProviderError("No puzzle provider for the current language");
    return current;
}

// The result points into the vector and is valid only until the vector changes; the callers here
// use it at once.
const PuzzleProviderManager::PuzzleWordsProvider* PuzzleProviderManager::Find(const std::string& code) const {
    for (const PuzzleWordsProvider& entry : puzzleWordsProviders) {
        if (entry.language == code) return &entry;
    }
    return nullptr;
}

void PuzzleProviderManager::Awake() {
    SingletonBehaviour::Awake();
    // An object that is not the registered instance must not touch the class-wide choice.
    if (instance().Get() != this) return;
    try {
        const std::string& code = Manager::LocalizationManager::instance()->language;
        const PuzzleWordsProvider* entry = Find(code);
        *s_current = entry ? entry->puzzleWordsProvider : nullptr;
        // The assignment comes before this test, so after a failure no older provider stays
        // current. An entry that holds a null provider counts as missing too.
        if (!*s_current) throw NoPuzzleProviderError(fmt::format("No puzzle provider for the language \"{}\"", code));
        Engine::Log::Info(kReadyLog + AssetName(*s_current));
    } catch (const std::exception& e) {
        // The error ends here, so waking completes; the lack of a provider shows again as
        // NoPuzzleProviderError at the first request.
        Engine::Log::Error(e.what());
    }
}

void PuzzleProviderManager::OnEnable() {
    // The handler captures `this`, so the token must be reset in OnDisable, before the manager can
    // go away.
    languageSubscription_ = Manager::LocalizationManager::LanguageChanged().Subscribe(
        [this](const std::string& code) { OnLanguageChanged(code); });
}

void PuzzleProviderManager::OnDisable() { languageSubscription_.Reset(); }

void PuzzleProviderManager::OnLanguageChanged(const std::string& code) {
    const PuzzleWordsProvider* entry = Find(code);
    if (!entry) {
        // Every language the game offers has an entry; for any other code the current provider
        // stays, so a level can still start.
        Engine::Log::ErrorF("OnLanguageChanged: no puzzle provider for the language \"{}\"; {} stays current", code,
                            AssetName(*s_current));
        return;
    }
    Engine::Log::Info(kLanguageChangedLog + code + " " + entry->language);
    *s_current = entry->puzzleWordsProvider;
    Engine::Log::Info(kProviderChangedLog + AssetName(*s_current));
}

std::shared_ptr<const Puzzle> PuzzleProviderManager::GetPuzzle(int32_t puzzleNo) { return Current()->GetPuzzle(puzzleNo); }

std::shared_ptr<const Puzzle> PuzzleProviderManager::GetHardPuzzle(int32_t puzzleNo) {
    return Current()->GetHardPuzzle(puzzleNo);
}

std::shared_ptr<const Puzzle> PuzzleProviderManager::GetDailyPuzzle(int32_t puzzleNo) {
    return Current()->GetDailyPuzzle(puzzleNo);
}

void AddPuzzleProviderManager(Engine::GameObject* object) { object->AddComponent<PuzzleProviderManager>(); }

}  // namespace Lexora
