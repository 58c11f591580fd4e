/*
 * Answers a request for a numbered puzzle by loading a ready-made one or by picking words from a
 * text list and passing them to the puzzle generator. Regular levels try the ready-made puzzles,
 * then the defined lines, then the random ones; hard levels start at the defined lines, and daily
 * puzzles are ready-made. A word list is read when a request first needs it and stays in the
 * object until OnEnable clears it, so an empty list counts as not yet read.
 */
#include "game/puzzle/supply/LanguagePuzzleWordsProvider.h"

#include "engine/core/Resources.h"
#include "game/puzzle/layout/PuzzleGenerator.h"
#include "game/puzzle/supply/RandomWordChoice.h"
#include "game/puzzle/supply/ReadyPuzzles.h"
#include "game/puzzle/supply/WordLines.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// A text asset that is missing (never set, or no resource at its path) is an error.
std::vector<std::u16string> ReadList(const std::string& assetPath) {
    if (assetPath.empty()) throw std::runtime_error("a word-list text asset is not set");
    std::optional<std::string> text = Engine::Resources::LoadText(assetPath);
    if (!text) throw std::runtime_error(fmt::format("the word-list text asset {} is missing", assetPath));
    return WordLines::Split(*text);
}

PuzzleWordsData DefinedData(const std::vector<std::u16string>& lines, int32_t number) {
    // Numbers count from 1 and list elements from 0, so number 3 reads element 2 while the result
    // still carries 3.
    WordLines::Line line = WordLines::At(lines, number - 1);
    return PuzzleWordsData{number, std::move(line.plate), std::move(line.words)};
}

}  // namespace

// Members are set in declaration order, with code_ after the four paths, so code is moved from
// only after the last format call has read it.
LanguagePuzzleWordsProvider::LanguagePuzzleWordsProvider(std::string className, std::string code, int32_t defaultReadyCount)
    : DefinedRegularLevelWordAsset(fmt::format(kDefinedRegularAssetFormat, code)),
      RandomRegularLevelWordAsset(fmt::format(kRandomRegularAssetFormat, code)),
      DefinedHardLevelWordAsset(fmt::format(kDefinedHardAssetFormat, code)),
      RandomHardLevelWordAsset(fmt::format(kRandomHardAssetFormat, code)),
      ReadyRegularPuzzleCount(defaultReadyCount),
      code_(std::move(code)),
      defaultReadyCount_(defaultReadyCount) {
    name = std::move(className);
}

std::shared_ptr<const Puzzle> LanguagePuzzleWordsProvider::GetPuzzle(int32_t puzzleNumber) {
    if (ReadyRegularPuzzleCount >= puzzleNumber) {
        return ReadyPuzzles::Load(fmt::format(ReadyPuzzles::kRegularPathFormat, code_, puzzleNumber));
    }
    if (DefinedRegularLevelWords.empty()) InitDefinedRegularLevelWords();
    // The defined lines are numbered from the end of the ready-made levels: with 100 of those,
    // level 103 gives k = 3, the third line. The random path below takes the full 103.
    const int32_t k = puzzleNumber - ReadyRegularPuzzleCount;
    // After a failed read the list has size 0 while k is at least 1, so the request falls through
    // to the random lines; the next one tries the read again.
    if (static_cast<int64_t>(DefinedRegularLevelWords.size()) >= k) return Lay(GetDefinedRegularPuzzleWordsData(k));
    if (RandomRegularLevelWords.empty()) InitRandomRegularLevelWords();
    return Lay(GetRandomRegularPuzzleWordsData(puzzleNumber));
}

std::shared_ptr<const Puzzle> LanguagePuzzleWordsProvider::GetHardPuzzle(int32_t puzzleNumber) {
    if (DefinedHardLevelWords.empty()) InitDefinedHardLevelWords();
    // Hard levels have no ready-made share, so the number is used as it is: with 50 lines, 50
    // takes the last defined line and 51 goes to the random list.
    if (static_cast<int64_t>(DefinedHardLevelWords.size()) >= puzzleNumber) {
        return Lay(GetDefinedHardPuzzleWordsData(puzzleNumber));
    }
    if (RandomHardLevelWords.empty()) InitRandomHardLevelWords();
    return Lay(GetRandomHardPuzzleWordsData(puzzleNumber));
}

std::shared_ptr<const Puzzle> LanguagePuzzleWordsProvider::GetDailyPuzzle(int32_t puzzleNumber) {
    return ReadyPuzzles::Load(fmt::format(ReadyPuzzles::kDailyPathFormat, code_, puzzleNumber));
}

void LanguagePuzzleWordsProvider::InitDefinedRegularLevelWords() {
    try {
        DefinedRegularLevelWords = ReadList(DefinedRegularLevelWordAsset);
    } catch (const std::exception&) {
        // Kept silent on purpose: without defined lines every level past the ready-made ones
        // takes the random path.
    }
}

void LanguagePuzzleWordsProvider::InitRandomRegularLevelWords() { RandomRegularLevelWords = ReadList(RandomRegularLevelWordAsset); }

void LanguagePuzzleWordsProvider::InitDefinedHardLevelWords() { DefinedHardLevelWords = ReadList(DefinedHardLevelWordAsset); }

void LanguagePuzzleWordsProvider::InitRandomHardLevelWords() { RandomHardLevelWords = ReadList(RandomHardLevelWordAsset); }

PuzzleWordsData LanguagePuzzleWordsProvider::GetDefinedRegularPuzzleWordsData(int32_t ProvidedPuzzleNumber) const {
    return DefinedData(DefinedRegularLevelWords, ProvidedPuzzleNumber);
}

PuzzleWordsData LanguagePuzzleWordsProvider::GetDefinedHardPuzzleWordsData(int32_t ProvidedPuzzleNumber) const {
    return DefinedData(DefinedHardLevelWords, ProvidedPuzzleNumber);
}

PuzzleWordsData LanguagePuzzleWordsProvider::GetRandomRegularPuzzleWordsData(int32_t puzzleNumber) {
    return RandomData(RandomRegularLevelWords, puzzleNumber, false);
}

PuzzleWordsData LanguagePuzzleWordsProvider::GetRandomHardPuzzleWordsData(int32_t puzzleNumber) {
    return RandomData(RandomHardLevelWords, puzzleNumber, true);
}

PuzzleWordsData LanguagePuzzleWordsProvider::RandomData(const std::vector<std::u16string>& lines, int32_t puzzleNumber,
                                                       bool hard) {
    // A level picks the same line as long as the line count stays the same; adding lines to the
    // asset moves levels to other lines. For level 12 the hash is 2 * 12 = 24, and with 10 lines
    // the remainder 4 is the index, already 0-based.
    const int32_t index = FindProperIndexByLevel(puzzleNumber, static_cast<int32_t>(lines.size()));
    OnRandomIndexFound(hard, puzzleNumber, index);
    WordLines::Line line = WordLines::At(lines, index);
    // The word order of a level uses the collation of the provider's own language, which is
    // the game language whenever this provider is the current one.
    std::vector<std::u16string> words = RandomWordChoice::Choose(line.words, puzzleNumber, hard, code_);
    return PuzzleWordsData{puzzleNumber, std::move(line.plate), std::move(words)};
}

void LanguagePuzzleWordsProvider::OnRandomIndexFound(bool, int32_t, int32_t) {}

std::shared_ptr<const Puzzle> LanguagePuzzleWordsProvider::Lay(const PuzzleWordsData& data) const {
    // Needed just for puzzles built from words; ready-made ones load without a generator.
    if (!PuzzleGenerator) throw std::runtime_error(fmt::format("{} has no puzzle generator", name));
    return PuzzleGenerator->GetPuzzle(data);
}
