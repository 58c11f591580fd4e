#include "tools/gamedata/Levels.h"

#include "engine/core/Strings.h"
#include "game/puzzle/layout/PuzzleGenerator.h"
#include "game/puzzle/supply/WordCollation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

namespace GameData {
namespace {

constexpr size_t kAll = std::numeric_limits<size_t>::max();

// What one level asks for.
struct Spec {
    int plate = 4;          // letters on the plate
    size_t minWords = 2;    // fewer and the root is not used
    size_t maxWords = 4;    // more are left out (the most common are kept)
    size_t rankLimit = kAll;  // only words this common
    int maxSide = 12;       // the grid's rows and columns at most
};

// The ramp of the ready-made regular levels.
Spec RegularSpec(int level) {
    if (level <= 5) return {3, 2, 3, 1000, 8};
    if (level <= 15) return {4, 3, 4, 2000, 9};
    if (level <= 40) return {5, 4, 5, 3000, 10};
    if (level <= 100) return {5, 4, 6, 5000, 10};
    if (level <= 250) return {6, 5, 7, 8000, 11};
    if (level <= 700) return {6, 6, 8, 12000, 12};
    if (level <= 1500) return {7, 7, 9, 20000, 12};
    return {7, 8, 10, kAll, 12};
}

Spec DailySpec(int day) { return {day % 3 == 0 ? 6 : 5, 4, 7, 8000, 11}; }

class Builder {
public:
    Builder(std::string code, const std::vector<std::u16string>& words, int minLength)
        : code_(std::move(code)), words_(words), minLength_(minLength) {
        for (size_t i = 0; i < words_.size(); ++i) {
            const std::u16string& w = words_[i];
            if (static_cast<int>(w.size()) < minLength_) continue;
            bySignature_[Signature(w)].push_back(i);
            byLength_[static_cast<int>(w.size())].push_back(i);
        }
    }

    // The plate and words of one level, laid out, or nothing when no root is left for it.
    struct Found {
        std::u16string plate;
        std::vector<std::u16string> words;
        Puzzle puzzle;
    };

    // Roots already taken by one kind of output (the daily puzzles, a word-line list): a kind
    // may reuse a root another kind took once its own fresh roots run out, never its own.
    using Kind = std::set<std::u16string>;

    // With `kind`, roots of other kinds may be reused when no fresh one is left.
    std::optional<Found> Level(const Spec& spec, uint32_t seed, Kind* kind) {
        const int plates[] = {spec.plate, spec.plate + 1, spec.plate - 1};
        const size_t limits[] = {spec.rankLimit, spec.rankLimit == kAll ? kAll : spec.rankLimit * 2, kAll};
        for (int pass = 0; pass < (kind ? 2 : 1); ++pass) {
            for (size_t limit : limits) {
                for (int plate : plates) {
                    if (plate <= minLength_ - 1 || plate < 3 || plate > 9) continue;
                    if (auto f = TryPlate(spec, plate, limit, seed, kind, pass == 1)) return f;
                }
            }
        }
        return std::nullopt;
    }

    // A word line: the root's plate and every word it forms (up to `maxWords`), kept only when
    // each of the draws the game may make from it (the first n words in the game's order, for
    // every n in [firstDraw, lastDraw]) lays out within `maxSide`.
    std::optional<Found> Line(int plate, size_t minWords, size_t maxWords, int firstDraw, int lastDraw, int maxSide,
                              uint32_t seed, Kind& kind, bool reuseOthers) {
        auto& roots = byLength_[plate];
        for (size_t& cursor = lineCursor_[{&kind, plate, minWords, reuseOthers}]; cursor < roots.size(); ++cursor) {
            size_t root = roots[cursor];
            std::u16string signature = Signature(words_[root]);
            if (kind.count(signature) || (!reuseOthers && usedRoots_.count(signature))) continue;
            std::vector<size_t> subs = SubWords(signature, kAll);
            if (subs.size() < minWords) continue;
            if (subs.size() > maxWords) subs.resize(maxWords);
            std::vector<std::u16string> words;
            for (size_t i : subs) words.push_back(words_[i]);
            std::vector<std::u16string> ordered = GameOrder(words);
            bool good = true;
            Puzzle last;
            for (int n = firstDraw; n <= lastDraw && good; ++n) {
                if (static_cast<size_t>(n) > ordered.size() && n != firstDraw) break;
                std::vector<std::u16string> draw(ordered.begin(), ordered.begin() + std::min<size_t>(ordered.size(), n));
                auto laid = Lay(words_[root], draw, maxSide);
                good = laid.has_value();
                if (laid) last = *laid;
            }
            std::u16string plate = Shuffle(words_[root], seed, words);
            if (!good || std::find(words.begin(), words.end(), plate) != words.end()) continue;
            usedRoots_.insert(signature);
            kind.insert(signature);
            ++cursor;
            return Found{plate, words, last};
        }
        return std::nullopt;
    }

    // A defined line: all its words are used, so the whole set must lay out.
    std::optional<Found> DefinedLine(int plate, size_t minWords, size_t maxWords, int maxSide, uint32_t seed, Kind& kind) {
        return Level(Spec{plate, minWords, maxWords, kAll, maxSide}, seed, &kind);
    }

private:
    static std::u16string Signature(std::u16string w) {
        std::sort(w.begin(), w.end());
        return w;
    }

    // The words whose letters the signature holds, most common first.
    std::vector<size_t> SubWords(const std::u16string& signature, size_t rankLimit) {
        auto key = std::make_pair(signature, rankLimit);
        if (auto it = subCache_.find(key); it != subCache_.end()) return it->second;
        std::vector<std::pair<char16_t, int>> letters;
        for (char16_t c : signature) {
            if (letters.empty() || letters.back().first != c) letters.push_back({c, 0});
            ++letters.back().second;
        }
        std::vector<size_t> out;
        std::u16string current;
        auto visit = [&](auto&& self, size_t i) -> void {
            if (i == letters.size()) {
                if (static_cast<int>(current.size()) < minLength_) return;
                if (auto it = bySignature_.find(current); it != bySignature_.end()) {
                    for (size_t w : it->second) {
                        if (w < rankLimit) out.push_back(w);
                    }
                }
                return;
            }
            size_t before = current.size();
            for (int k = 0; k <= letters[i].second; ++k) {
                self(self, i + 1);
                current.push_back(letters[i].first);
            }
            current.resize(before);
        };
        visit(visit, 0);
        std::sort(out.begin(), out.end());
        subCache_.emplace(key, out);
        return out;
    }

    std::optional<Found> TryPlate(const Spec& spec, int plate, size_t limit, uint32_t seed, Kind* kind, bool reuseOthers) {
        auto& roots = byLength_[plate];
        for (size_t root : roots) {
            if (root >= limit) break;
            std::u16string signature = Signature(words_[root]);
            if ((kind && kind->count(signature)) || (!reuseOthers && usedRoots_.count(signature))) continue;
            std::vector<size_t> subs = SubWords(signature, limit);
            if (subs.size() < spec.minWords) continue;
            // The root first, so the longest word uses every letter; then the most common.
            std::vector<std::u16string> words{words_[root]};
            for (size_t i : subs) {
                if (words.size() >= spec.maxWords) break;
                if (i != root) words.push_back(words_[i]);
            }
            // A plate every order of which spells one of its words (EEN, ENE, NEE) cannot hide them.
            std::u16string plateLetters = Shuffle(words_[root], seed, words);
            if (std::find(words.begin(), words.end(), plateLetters) != words.end()) continue;
            auto laid = Lay(words_[root], words, spec.maxSide);
            if (!laid) continue;
            usedRoots_.insert(signature);
            if (kind) kind->insert(signature);
            laid->letters = plateLetters;
            return Found{plateLetters, words, *laid};
        }
        return std::nullopt;
    }

    std::optional<Puzzle> Lay(const std::u16string& root, const std::vector<std::u16string>& words, int maxSide) {
        if (words.size() < 2) return std::nullopt;
        PuzzleWordsData data;
        data.PlateLetters = root;
        data.words = words;
        try {
            std::shared_ptr<Puzzle> puzzle = generator_.GetPuzzle(data);
            if (puzzle->rowCount > maxSide || puzzle->columnCount > maxSide) return std::nullopt;
            return *puzzle;
        } catch (const PuzzleLayoutError&) {
            return std::nullopt;
        }
    }

    // The order of the game's random word choice: longest first, then the language's text order.
    std::vector<std::u16string> GameOrder(std::vector<std::u16string> words) const {
        std::stable_sort(words.begin(), words.end(), [this](const std::u16string& a, const std::u16string& b) {
            return WordCollation::Compare(code_, a, b) < 0;
        });
        std::stable_sort(words.begin(), words.end(),
                         [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });
        return words;
    }

    // The root's letters in an order of their own: the plate never spells one of the level's
    // words.
    static std::u16string Shuffle(const std::u16string& root, uint32_t seed, const std::vector<std::u16string>& words) {
        std::u16string plate = root;
        uint32_t state = seed * 2654435761u + 0x9E3779B9u;
        for (int attempt = 0; attempt < 64; ++attempt) {
            for (size_t i = plate.size(); i > 1; --i) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                std::swap(plate[i - 1], plate[state % i]);
            }
            if (std::find(words.begin(), words.end(), plate) == words.end()) break;
        }
        return plate;
    }

    std::string code_;
    const std::vector<std::u16string>& words_;
    int minLength_;
    std::unordered_map<std::u16string, std::vector<size_t>> bySignature_;
    std::map<int, std::vector<size_t>> byLength_;
    std::map<std::pair<std::u16string, size_t>, std::vector<size_t>> subCache_;
    std::set<std::u16string> usedRoots_;
    std::map<std::tuple<const Kind*, int, size_t, bool>, size_t> lineCursor_;
    PuzzleGenerator generator_;
};

std::string LineText(const std::u16string& plate, const std::vector<std::u16string>& words) {
    std::string line = Engine::Strings::ToUtf8(plate) + "#";
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) line += ",";
        line += Engine::Strings::ToUtf8(words[i]);
    }
    return line;
}

}  // namespace

LevelOutputs BuildLevels(const std::string& languageCode, const std::vector<std::u16string>& words, int minLength,
                         const LevelTargets& targets) {
    Builder builder(languageCode, words, minLength);
    LevelOutputs out;

    for (int level = 1; level <= targets.readyRegular; ++level) {
        auto found = builder.Level(RegularSpec(level), static_cast<uint32_t>(level), nullptr);
        if (!found) {
            out.notes.push_back(fmt::format("ready-made regular levels stop at {}: no unused plate left", level - 1));
            break;
        }
        out.regular.emplace_back(level, std::move(found->puzzle));
    }

    Builder::Kind dailyRoots, definedRegularRoots, definedHardRoots, randomRegularRoots, randomHardRoots;
    for (int day = 1; day <= targets.daily; ++day) {
        auto found = builder.Level(DailySpec(day), 0x10000u + static_cast<uint32_t>(day), &dailyRoots);
        if (!found) {
            out.notes.push_back(fmt::format("daily puzzles stop at day {}", day - 1));
            break;
        }
        out.daily.emplace_back(day, std::move(found->puzzle));
    }
    // A language with too few plates for a year repeats its daily puzzles in order.
    for (size_t made = out.daily.size(), day = made + 1; made > 0 && day <= static_cast<size_t>(targets.daily); ++day) {
        out.daily.emplace_back(static_cast<int>(day), out.daily[(day - 1) % made].second);
    }

    for (int i = 1; i <= targets.definedRegular; ++i) {
        auto found = builder.DefinedLine(7, 8, 12, 12, 0x20000u + static_cast<uint32_t>(i), definedRegularRoots);
        if (!found) break;
        out.definedRegular.push_back(LineText(found->plate, found->words));
    }
    for (int i = 1; i <= targets.definedHard; ++i) {
        auto found = builder.DefinedLine(8, 12, 15, 13, 0x30000u + static_cast<uint32_t>(i), definedHardRoots);
        if (!found) break;
        out.definedHard.push_back(LineText(found->plate, found->words));
    }

    // Random lines: lines with a full draw's worth of words first, then, where a language has
    // too few of those, lines of at least the smallest draw.
    auto random = [&](std::vector<std::string>& lines, Builder::Kind& kind, int target, const std::vector<int>& plates,
                      size_t full, size_t least, int firstDraw, int lastDraw, int maxSide, uint32_t seedBase) {
        // The last, smallest size only serves a language with few words (a line of fewer words
        // than the draw gives all its words).
        for (bool reuseOthers : {false, true}) {
            for (size_t wanted : {full, least, size_t{6}}) {
                for (int plate : plates) {
                    while (static_cast<int>(lines.size()) < target) {
                        auto found = builder.Line(plate, wanted, 24, firstDraw, lastDraw, maxSide,
                                                  seedBase + static_cast<uint32_t>(lines.size()), kind, reuseOthers);
                        if (!found) break;
                        lines.push_back(LineText(found->plate, found->words));
                    }
                }
            }
        }
    };
    random(out.randomRegular, randomRegularRoots, targets.randomRegular, {7, 8, 6}, 16, 10, 10, 16, 13, 0x40000u);
    random(out.randomHard, randomHardRoots, targets.randomHard, {8, 9, 7}, 19, 15, 15, 19, 14, 0x50000u);

    auto note = [&](const char* what, size_t got, int target) {
        if (static_cast<int>(got) < target) out.notes.push_back(fmt::format("{}: {} of {}", what, got, target));
    };
    note("defined regular lines", out.definedRegular.size(), targets.definedRegular);
    note("defined hard lines", out.definedHard.size(), targets.definedHard);
    note("random regular lines", out.randomRegular.size(), targets.randomRegular);
    note("random hard lines", out.randomHard.size(), targets.randomHard);
    return out;
}

}  // namespace GameData
