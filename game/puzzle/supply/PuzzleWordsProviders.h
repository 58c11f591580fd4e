#pragma once
// The 30 language providers, one family: each class fixes its language code and its default
// count of ready-made regular levels; the English one also logs the random line it picks.
// Kept in one file because they differ in nothing else.
//
// The provider assets of a run (one per language, all sharing one PuzzleGenerator) are made by
// Assets(): each starts with its class defaults, then takes the values its language stores in
// the optional file "{code}/PuzzleWordsProvider.json" (a JSON object with any of
// "ReadyRegularPuzzleCount", "DefinedRegularLevelWordAsset", "RandomRegularLevelWordAsset",
// "DefinedHardLevelWordAsset", "RandomHardLevelWordAsset"), and is enabled as the engine loads it.

#include "game/puzzle/supply/LanguagePuzzleWordsProvider.h"

#include <memory>
#include <string>
#include <vector>

#define LEXORA_PUZZLE_WORDS_PROVIDER(ClassName, code, readyCount)                               \
    class ClassName : public LanguagePuzzleWordsProvider {                                   \
    public:                                                                                  \
        static constexpr const char* kCode = code;                                           \
        static constexpr int32_t kDefaultReadyRegularPuzzleCount = readyCount;               \
        ClassName() : LanguagePuzzleWordsProvider(#ClassName, kCode, kDefaultReadyRegularPuzzleCount) {} \
    };

LEXORA_PUZZLE_WORDS_PROVIDER(AfrikaansPuzzleWordsProvider, "af", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(AlbanianPuzzleWordsProvider, "sq", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(AzerbaijaniPuzzleWordsProvider, "az", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(BulgarianPuzzleWordsProvider, "bg", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(CrotianPuzzleWordsProvider, "hr", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(CzechPuzzleWordsProvider, "cs", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(DanishPuzzleWordsProvider, "da", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(DutchPuzzleWordsProvider, "nl", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(FinnishPuzzleWordsProvider, "fi", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(FrenchPuzzleWordsProvider, "fr", 250)
LEXORA_PUZZLE_WORDS_PROVIDER(GermanPuzzleWordsProvider, "de", 2340)
LEXORA_PUZZLE_WORDS_PROVIDER(GreekPuzzleWordsProvider, "el", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(HungarianPuzzleWordsProvider, "hu", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(IndonesianPuzzleWordsProvider, "id", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(ItalianPuzzleWordsProvider, "it", 2340)
LEXORA_PUZZLE_WORDS_PROVIDER(JapanesePuzzleWordsProvider, "ja", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(KazakhPuzzleWordsProvider, "kk", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(LithuanianPuzzleWordsProvider, "lt", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(NorwegianPuzzleWordsProvider, "no", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(PolishPuzzleWordsProvider, "pl", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(PortuguesePuzzleWordsProvider, "pt", 2340)
LEXORA_PUZZLE_WORDS_PROVIDER(RomanianPuzzleWordsProvider, "ro", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(RussianPuzzleWordsProvider, "ru", 2340)
LEXORA_PUZZLE_WORDS_PROVIDER(SlovakPuzzleWordsProvider, "sk", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(SlovenianPuzzleWordsProvider, "sl", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(SpanishPuzzleWordsProvider, "es", 2340)
LEXORA_PUZZLE_WORDS_PROVIDER(SwedishPuzzleWordsProvider, "sv", 100)
LEXORA_PUZZLE_WORDS_PROVIDER(TurkishPuzzleWordsProvider, "tr", 2340)
LEXORA_PUZZLE_WORDS_PROVIDER(UkrainianPuzzleWordsProvider, "uk", 100)

#undef LEXORA_PUZZLE_WORDS_PROVIDER

class EnglishPuzzleWordsProvider : public LanguagePuzzleWordsProvider {
public:
    static constexpr const char* kCode = "en";
    static constexpr int32_t kDefaultReadyRegularPuzzleCount = 2340;
    static constexpr const char* kRegularIndexLog = "GetRandomRegularPuzzleWordsData->FindProperIndexByLevel({0})={1}";
    static constexpr const char* kHardIndexLog = "GetRandomHardPuzzleWordsData->FindProperIndexByLevel({0})={1}";

    EnglishPuzzleWordsProvider()
        : LanguagePuzzleWordsProvider("EnglishPuzzleWordsProvider", kCode, kDefaultReadyRegularPuzzleCount) {}

protected:
    void OnRandomIndexFound(bool hard, int32_t puzzleNumber, int32_t index) override;
};

namespace PuzzleWordsProviders {

inline constexpr const char* kProviderAssetFormat = "{0}/PuzzleWordsProvider.json";

// A new provider of the language's class, with its class defaults; null for an unknown code.
std::unique_ptr<LanguagePuzzleWordsProvider> Create(std::string_view code);
// The 30 codes, in the order of the game's languages (English first).
const std::vector<std::string>& Codes();

struct Asset {
    std::string code;
    std::shared_ptr<LanguagePuzzleWordsProvider> provider;
};
// The loaded provider assets of this run, one per code in Codes() order, made on first use.
const std::vector<Asset>& Assets();
// The asset of a code, or null.
std::shared_ptr<LanguagePuzzleWordsProvider> AssetFor(std::string_view code);
// Applies the values a stored provider asset holds (see above); a malformed one is logged
// and leaves the class defaults.
void ApplyStoredValues(LanguagePuzzleWordsProvider& provider);
// Reads and parses every language's stored provider asset on the calling thread (the
// start-up's warm-up), for Assets() in the world with this serial to take instead of reading
// them itself.
void ReadStoredValuesAhead(uint64_t worldSerial);

}  // namespace PuzzleWordsProviders
