// gamedata: builds the game's per-language data under assets/.
//
//   gamedata words  [--lang CODE]...   word-validity lists (assets/CODE/words.txt)
//   gamedata levels [--lang CODE]...   word lines and ready-made puzzles from those lists
//   gamedata texts  [--lang CODE]...   the four text assets from tools/gamedata/texts/CODE.txt
//   gamedata check-texts               lists the text keys, names and blocks any language lacks
//   gamedata show --lang CODE --level N [--hard|--daily]
//                                      the level as the game builds it from the shipped assets
//
// Options: --assets DIR (default: the source tree's assets/), --frequency DIR (default: the
// frequency lists beside the project). Without --lang every language is built. The output
// depends only on the inputs: the same inputs give the same bytes.

#include "tools/gamedata/Languages.h"
#include "tools/gamedata/Levels.h"
#include "tools/gamedata/TextBuild.h"
#include "tools/gamedata/TextCheck.h"
#include "tools/gamedata/WordLists.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/Strings.h"
#include "game/puzzle/model/PuzzleGrid.h"
#include "game/puzzle/supply/PuzzlePack.h"
#include "game/puzzle/supply/PuzzleWordsProviders.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace GameData;

namespace {

struct Options {
    std::string command;
    std::vector<std::string> languages;
    std::string assets = LEXORA_SOURCE_ASSETS;
    std::string frequency = std::string(LEXORA_SOURCE_ASSETS) + "/../../shared/data/frequency";
    int level = 0;
    std::string kind = "regular";
};

// Prints a level the way the game gets it: through the language's puzzle provider, from the
// assets under --assets.
int Show(const Options& options) {
    if (options.languages.size() != 1 || options.level < 1) return 2;
    Engine::World world;
    Engine::Resources::SetRoot(options.assets);
    Engine::ScopedLogCapture quiet;
    auto provider = PuzzleWordsProviders::AssetFor(options.languages[0]);
    if (!provider) return 2;
    std::shared_ptr<const Puzzle> puzzle = options.kind == "hard"    ? provider->GetHardPuzzle(options.level)
                                           : options.kind == "daily" ? provider->GetDailyPuzzle(options.level)
                                                                     : provider->GetPuzzle(options.level);
    if (!puzzle) {
        std::cout << "no puzzle\n";
        return 1;
    }
    std::cout << fmt::format("{} {} level {}: plate {}, {}x{}\n", options.languages[0], options.kind, options.level,
                             Engine::Strings::ToUtf8(puzzle->letters), puzzle->rowCount, puzzle->columnCount);
    for (const std::u16string& row : PuzzleGrid::Rows(*puzzle)) std::cout << "  " << Engine::Strings::ToUtf8(row) << "\n";
    std::vector<std::string> words;
    for (const PuzzleWord& w : puzzle->puzzleWords) words.push_back(Engine::Strings::ToUtf8(w.word));
    std::cout << "  words: " << Engine::Strings::Join(words, " ") << "\n";
    return 0;
}

int Usage() {
    std::cerr << "usage: gamedata words|levels|texts|check-texts|show [--lang CODE] [--level N] [--hard|--daily]... [--assets DIR] [--frequency DIR]\n";
    return 2;
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string() + " (build the word lists first)");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines joined by line feeds. `finalLineFeed` false for the word list, where a final line feed
// would make the empty word valid.
std::string Lines(const std::vector<std::string>& lines, bool finalLineFeed) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    if (finalLineFeed && !lines.empty()) out += '\n';
    return out;
}

void Words(const Language& language, const Options& options) {
    WordListResult result = BuildWordList(language, {options.frequency, LEXORA_TOOLS_SOURCE});
    WriteFile(fs::path(options.assets) / language.code / "words.txt", Lines(result.words, false));
    std::cout << fmt::format("{}: {} words from {} tokens (not letters {}, length {}, not in dictionary {}, names {}, "
                             "blocked {})\n",
                             language.code, result.words.size(), result.tokens, result.notLetters, result.badLength,
                             result.notInDictionary, result.names, result.blocked);
}

std::string Pack(const std::string& what, const std::string& code,
                 const std::vector<std::pair<int, Puzzle>>& puzzles) {
    std::string out = fmt::format("# {} puzzles of \"{}\", one a line; made by tools/gamedata\n", what, code);
    for (const auto& [number, puzzle] : puzzles) {
        out += PuzzlePack::WriteLine(fmt::format("Level-{}", number), puzzle);
        out += '\n';
    }
    return out;
}

void Levels(const Language& language, const Options& options) {
    const fs::path folder = fs::path(options.assets) / language.code;
    std::vector<std::u16string> words;
    for (const std::string& w : Engine::Strings::Split(ReadFile(folder / "words.txt"), "\n")) {
        if (!w.empty()) words.push_back(Engine::Strings::ToUtf16(w));
    }
    auto provider = PuzzleWordsProviders::Create(language.code);
    if (!provider) throw std::runtime_error("no puzzle provider for " + language.code);
    LevelTargets targets;
    targets.readyRegular = provider->DefaultReadyRegularPuzzleCount();
    LevelOutputs out = BuildLevels(language.code, words, language.minLength, targets);

    WriteFile(folder / "RegularPuzzles.pack", Pack("Ready-made regular", language.code, out.regular));
    WriteFile(folder / "DailyPuzzles.pack", Pack("Daily", language.code, out.daily));
    WriteFile(folder / "DefinedRegularLevelWords.txt", Lines(out.definedRegular, true));
    WriteFile(folder / "RandomRegularLevelWords.txt", Lines(out.randomRegular, true));
    WriteFile(folder / "DefinedHardLevelWords.txt", Lines(out.definedHard, true));
    WriteFile(folder / "RandomHardLevelWords.txt", Lines(out.randomHard, true));
    // A language with fewer ready-made levels than its class default says so in its provider
    // asset, so the levels after them come from the word lines.
    const fs::path providerAsset = folder / "PuzzleWordsProvider.json";
    if (static_cast<int>(out.regular.size()) != targets.readyRegular) {
        WriteFile(providerAsset, fmt::format("{{\n  \"ReadyRegularPuzzleCount\": {}\n}}\n", out.regular.size()));
    } else {
        fs::remove(providerAsset);
    }
    std::cout << fmt::format("{}: {} ready-made, {} daily, lines {} defined / {} random, hard {} defined / {} random\n",
                             language.code, out.regular.size(), out.daily.size(), out.definedRegular.size(),
                             out.randomRegular.size(), out.definedHard.size(), out.randomHard.size());
    for (const std::string& note : out.notes) std::cout << "  " << language.code << ": " << note << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc < 2) return Usage();
    options.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--hard" || arg == "--daily") {
            options.kind = arg.substr(2);
            continue;
        }
        if (i + 1 >= argc) return Usage();
        if (arg == "--lang") options.languages.push_back(argv[++i]);
        else if (arg == "--assets") options.assets = argv[++i];
        else if (arg == "--frequency") options.frequency = argv[++i];
        else if (arg == "--level") options.level = Engine::Strings::ParseInt(argv[++i]).value_or(0);
        else return Usage();
    }
    std::vector<const Language*> languages;
    if (options.languages.empty()) {
        for (const Language& l : Languages()) languages.push_back(&l);
    }
    for (const std::string& code : options.languages) {
        const Language* l = FindLanguage(code);
        if (!l) {
            std::cerr << "gamedata: unknown language " << code << "\n";
            return 2;
        }
        languages.push_back(l);
    }
    try {
        if (options.command == "show") return Show(options) == 2 ? Usage() : 0;
        if (options.command == "check-texts") return ReportMissingTexts(options.assets, std::cout) ? 0 : 1;
        for (const Language* l : languages) {
            if (options.command == "words") Words(*l, options);
            else if (options.command == "levels") Levels(*l, options);
            else if (options.command == "texts") BuildTexts(l->code, LEXORA_TOOLS_SOURCE, options.assets);
            else return Usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "gamedata: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
