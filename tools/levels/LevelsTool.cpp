/*
 * Runs one of four commands, writing its answer to out and the reason for a failure to err. Run
 * picks a handler by the first argument; the handler sorts the rest through Arguments, turns text
 * into numbers and hands them to the puzzle code. Bad input at any depth throws Usage, which
 * unwinds to Run, so the handlers need no error paths of their own for it. No state is kept
 * between calls.
 */
#include "tools/levels/LevelsTool.h"

#include "engine/core/Strings.h"
#include "game/puzzle/layout/PuzzleGenerator.h"
#include "game/puzzle/model/PuzzleGrid.h"
#include "game/puzzle/model/PuzzleJson.h"
#include "game/puzzle/supply/PuzzleWordsProviderBase.h"
#include "game/puzzle/supply/PuzzleWordsProviders.h"
#include "game/puzzle/supply/RandomWordChoice.h"
#include "game/puzzle/supply/ReadyPuzzles.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <ostream>

namespace LevelsTool {
namespace {

constexpr const char* kUsage =
    "usage: levels hash N --lines M\n"
    "         the line index level N picks in a random list of M lines\n"
    "       levels draw N [--hard]\n"
    "         the number of words the seeded draw gives level N\n"
    "       levels layout --plate P --words W1,W2,... [--level N]\n"
    "         the crossword the layout makes of the words, as JSON and grid rows\n"
    "       levels puzzle --lang L --level N [--hard | --daily]\n"
    "         the puzzle language L gives: regular level N, hard level number N (--hard)\n"
    "         or the daily puzzle of day N of the year (--daily)\n";

// Not derived from std::exception, so Run can tell it from a failure of the puzzle code: this one
// ends in exit code 2 with the usage text, the other in 1.
struct Usage {};  // bad arguments

// "--name value" options and "--flag" flags after the command and its positional arguments.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::vector<std::string> flags;

    Arguments(const std::vector<std::string>& args, const std::vector<std::string>& valued,
              const std::vector<std::string>& allowedFlags) {
        for (size_t i = 1; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a.rfind("--", 0) != 0) {
                positional.push_back(a);
            } else if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
                // An option needs a following argument and may be given once. That argument is
                // taken as the value whatever it looks like, even when it starts with "--".
                if (i + 1 >= args.size() || options.count(a)) throw Usage{};
                options[a] = args[++i];
            } else if (std::find(allowedFlags.begin(), allowedFlags.end(), a) != allowedFlags.end()) {
                flags.push_back(a);
            } else {
                throw Usage{};
            }
        }
    }
    bool Has(const std::string& flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
    // For required options: a missing one throws. The reference points into the map, so it is
    // valid only while this object lives.
    const std::string& Option(const std::string& name) const {
        auto it = options.find(name);
        if (it == options.end()) throw Usage{};
        return it->second;
    }
};

int32_t Number(const std::string& text) {
    // Digits only (an optional minus sign): "+5" or " 5" are refused like any other typo.
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) throw Usage{};
    // An empty result is refused as well, so callers either get a number or never get past the
    // call.
    std::optional<int> value = Engine::Strings::ParseInt(text);
    if (!value) throw Usage{};
    return *value;
}

void Print(const Puzzle& puzzle, std::ostream& out) {
    out << PuzzleJson::ToText(puzzle) << "\n";
    for (const std::u16string& row : PuzzleGrid::Rows(puzzle)) out << Engine::Strings::ToUtf8(row) << "\n";
}

int Hash(const std::vector<std::string>& args, std::ostream& out) {
    Arguments a(args, {"--lines"}, {});
    if (a.positional.size() != 1) throw Usage{};
    const int32_t level = Number(a.positional[0]);
    const int32_t lines = Number(a.Option("--lines"));
    // Zero lines is passed on; only a negative count is refused here.
    if (lines < 0) throw Usage{};
    out << PuzzleWordsProviderBase::FindProperIndexByLevel(level, lines) << "\n";
    return 0;
}

int Draw(const std::vector<std::string>& args, std::ostream& out) {
    Arguments a(args, {}, {"--hard"});
    if (a.positional.size() != 1) throw Usage{};
    out << RandomWordChoice::DrawWordCount(Number(a.positional[0]), a.Has("--hard")) << "\n";
    return 0;
}

int Layout(const std::vector<std::string>& args, std::ostream& out) {
    Arguments a(args, {"--plate", "--words", "--level"}, {});
    if (!a.positional.empty()) throw Usage{};
    PuzzleWordsData data;
    data.PlateLetters = Engine::Strings::ToUtf16(a.Option("--plate"));
    for (const std::string& w : Engine::Strings::Split(a.Option("--words"), ",")) {
        // Empty pieces are left out, so "CAT,,DOG" gives two words.
        if (!w.empty()) data.words.push_back(Engine::Strings::ToUtf16(w));
    }
    // Without --level, LevelNo keeps the default that PuzzleWordsData gives it.
    if (a.options.count("--level")) data.LevelNo = Number(a.Option("--level"));
    PuzzleGenerator generator;
    Print(*generator.GetPuzzle(data), out);
    return 0;
}

int PuzzleOf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments a(args, {"--lang", "--level"}, {"--hard", "--daily"});
    if (!a.positional.empty() || (a.Has("--hard") && a.Has("--daily"))) throw Usage{};
    const std::string& code = a.Option("--lang");
    const int32_t number = Number(a.Option("--level"));
    // A null provider means the language code is not served. That counts as a bad argument (exit
    // code 2), but the message names the code instead of printing the usage.
    std::unique_ptr<LanguagePuzzleWordsProvider> provider = PuzzleWordsProviders::Create(code);
    if (!provider) {
        err << "levels: no puzzle provider for the language \"" << code << "\"\n";
        return 2;
    }
    // The provider gets its generator and stored values before OnEnable, and is asked for a puzzle
    // only after that; keep this order.
    provider->PuzzleGenerator = std::make_shared<PuzzleGenerator>();
    PuzzleWordsProviders::ApplyStoredValues(*provider);
    provider->OnEnable();
    std::shared_ptr<const Puzzle> puzzle = a.Has("--hard")    ? provider->GetHardPuzzle(number)
                                           : a.Has("--daily") ? provider->GetDailyPuzzle(number)
                                                              : provider->GetPuzzle(number);
    if (!puzzle) {
        const char* format = a.Has("--daily") ? ReadyPuzzles::kDailyPathFormat : ReadyPuzzles::kRegularPathFormat;
        // The format is chosen at run time, so fmt needs fmt::runtime to skip its compile-time
        // check.
        err << "levels: no ready-made puzzle at " << fmt::format(fmt::runtime(format), code, number) << "\n";
        return 1;
    }
    Print(*puzzle, out);
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) throw Usage{};
        const std::string& command = args[0];
        if (command == "hash") return Hash(args, out);
        if (command == "draw") return Draw(args, out);
        if (command == "layout") return Layout(args, out);
        if (command == "puzzle") return PuzzleOf(args, out, err);
        throw Usage{};
    } catch (const Usage&) {
        // Handlers check their arguments before they print, so out is still empty when the usage
        // is shown.
        err << kUsage;
        return 2;
    } catch (const std::exception& e) {
        err << "levels: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace LevelsTool
