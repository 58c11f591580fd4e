#pragma once
// Keeps the puzzle provider of each language and makes the provider of the interface
// language the current one, choosing again whenever the language changes. PuzzleMetaData
// asks it for the puzzles of regular, hard and daily levels; each request goes to the current
// provider unchanged.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/puzzle/model/Puzzle.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class PuzzleWordsProviderBase;

namespace Lexora {

// A request made while no provider is current; it ends the caller's level start.
class NoPuzzleProviderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PuzzleProviderManager : public SingletonBehaviour<PuzzleProviderManager> {
public:
    static constexpr const char* kReadyLog = "PuzzleWordsProvider ready:";
    static constexpr const char* kLanguageChangedLog = "OnLanguageChanged ";
    static constexpr const char* kProviderChangedLog = "OnLanguageChanged puzzleWordsProvider ";

    struct PuzzleWordsProvider {
        // A language code as the localization names it ("en", "tr").
        std::string language;
        // The provider asset of that language; the manager does not own it.
        std::shared_ptr<PuzzleWordsProviderBase> puzzleWordsProvider;
    };

    // One entry per language; by default the 30 loaded provider assets in the game's
    // language order. Set it before the manager wakes (an inactive object) to change it.
    std::vector<PuzzleWordsProvider> puzzleWordsProviders;

    // The current provider (class-wide); none until the manager has been created.
    static std::shared_ptr<PuzzleWordsProviderBase> puzzleWordsProvider();

    PuzzleProviderManager();

    // The current provider's answers; with no current provider they throw NoPuzzleProviderError.
    std::shared_ptr<const Puzzle> GetPuzzle(int32_t puzzleNo);
    std::shared_ptr<const Puzzle> GetHardPuzzle(int32_t puzzleNo);
    std::shared_ptr<const Puzzle> GetDailyPuzzle(int32_t puzzleNo);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The first entry whose code equals `code` exactly, or null.
    const PuzzleWordsProvider* Find(const std::string& code) const;
    void OnLanguageChanged(const std::string& code);
    static std::shared_ptr<PuzzleWordsProviderBase> Current();

    Engine::EventToken languageSubscription_;
};

// Adds the manager to its object (the main scene's creation order calls it). It must come
// after LocalizationManager, whose language it reads when it wakes.
void AddPuzzleProviderManager(Engine::GameObject* object);

}  // namespace Lexora
