#pragma once
// What every language's provider shares: its four word-list text assets, its count of
// ready-made regular levels and its language code, and the rules of the regular, hard and
// daily requests. The 30 language classes (PuzzleWordsProviders.h) differ only in their
// constants and in one log line of the English class.

#include "game/puzzle/layout/PuzzleWordsData.h"
#include "game/puzzle/supply/PuzzleWordsProviderBase.h"

#include <string>
#include <string_view>

class LanguagePuzzleWordsProvider : public PuzzleWordsProviderBase {
public:
    // Resource paths of the four word-list text assets; by default "{code}/DefinedRegularLevelWords"
    // and so on. An empty path is an asset that was never set.
    std::string DefinedRegularLevelWordAsset;
    std::string RandomRegularLevelWordAsset;
    std::string DefinedHardLevelWordAsset;
    std::string RandomHardLevelWordAsset;
    // How many ready-made regular levels the language has; the class default until the asset
    // stores another value.
    int32_t ReadyRegularPuzzleCount = 0;

    static constexpr const char* kDefinedRegularAssetFormat = "{0}/DefinedRegularLevelWords";
    static constexpr const char* kRandomRegularAssetFormat = "{0}/RandomRegularLevelWords";
    static constexpr const char* kDefinedHardAssetFormat = "{0}/DefinedHardLevelWords";
    static constexpr const char* kRandomHardAssetFormat = "{0}/RandomHardLevelWords";

    // The two-letter code the class puts into its resource paths.
    const std::string& LanguageCode() const { return code_; }
    int32_t DefaultReadyRegularPuzzleCount() const { return defaultReadyCount_; }

    std::shared_ptr<const Puzzle> GetPuzzle(int32_t puzzleNumber) override;
    std::shared_ptr<const Puzzle> GetHardPuzzle(int32_t puzzleNumber) override;
    std::shared_ptr<const Puzzle> GetDailyPuzzle(int32_t puzzleNumber) override;

    // Each replaces its list by the lines of its text asset. The defined regular one swallows
    // every error (the list stays empty); the others throw for a missing asset.
    void InitDefinedRegularLevelWords();
    void InitRandomRegularLevelWords();
    void InitDefinedHardLevelWords();
    void InitRandomHardLevelWords();

    // Line ProvidedPuzzleNumber - 1 of the defined list, all its words.
    PuzzleWordsData GetDefinedRegularPuzzleWordsData(int32_t ProvidedPuzzleNumber) const;
    PuzzleWordsData GetDefinedHardPuzzleWordsData(int32_t ProvidedPuzzleNumber) const;
    // The random path: line FindProperIndexByLevel(n, lines), words by the seeded draw.
    PuzzleWordsData GetRandomRegularPuzzleWordsData(int32_t puzzleNumber);
    PuzzleWordsData GetRandomHardPuzzleWordsData(int32_t puzzleNumber);

protected:
    LanguagePuzzleWordsProvider(std::string className, std::string code, int32_t defaultReadyCount);
    // Called right after a random line index is computed; the English class logs it.
    virtual void OnRandomIndexFound(bool hard, int32_t puzzleNumber, int32_t index);

private:
    std::shared_ptr<const Puzzle> Lay(const PuzzleWordsData& data) const;
    PuzzleWordsData RandomData(const std::vector<std::u16string>& lines, int32_t puzzleNumber, bool hard);

    std::string code_;
    int32_t defaultReadyCount_ = 0;
};
