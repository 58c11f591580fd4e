/*
 * Turns ranked tokens or hand-made lists into one language's playable words, keeping the order in
 * which they are first met. BuildWordList picks the route: Japanese tokens go through mecab and
 * come out as readings, and the other languages share one chain of letter, length, block list and
 * dictionary tests. Curated words skip the dictionary tests but pass the rest. A rejected token
 * raises one counter in the result, while an accepted one goes through Keep, which drops repeats.
 * Dictionaries and the English data are loaded on first use and stay in memory for the languages
 * that follow.
 */
#include "tools/gamedata/WordLists.h"

#include "engine/system/CultureInfo.h"
#include "engine/core/Strings.h"

#include <hunspell/hunspell.hxx>
#include <mecab.h>
#include <unicode/unistr.h>

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace GameData {
namespace {

// Counted in UTF-16 units, as Utf16Length does.
constexpr int kMaxLength = 9;
// Words of the English list this common are taken for English when a language without a
// dictionary shows them (subtitles quote a lot of English).
constexpr size_t kCommonEnglishWords = 20000;
// A language without a dictionary keeps only tokens seen this often, which drops most typos.
constexpr long kMinCountWithoutDictionary = 30;
const char* kMecabDictionary = "/var/lib/mecab/dic/ipadic-utf8";

// Steps by whole code points, so a letter stored as a surrogate pair stays one element.
std::u32string CodePoints(const std::string& utf8) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    std::u32string out;
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) out.push_back(static_cast<char32_t>(u.char32At(i)));
    return out;
}

std::string Utf8(const std::u32string& text) {
    icu::UnicodeString u;
    for (char32_t c : text) u.append(static_cast<UChar32>(c));
    std::string out;
    u.toUTF8String(out);
    return out;
}

std::vector<std::pair<std::string, long>> ReadFrequencies(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::pair<std::string, long>> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The count follows the last space, so "a b 12" gives the token "a b" and 12. Lines
        // without a token or a readable count are skipped, and the file's order is kept because it
        // is the ranking.
        size_t space = line.rfind(' ');
        if (space == std::string::npos || space == 0) continue;
        auto count = Engine::Strings::ParseLong(std::string_view(line).substr(space + 1));
        if (!count) continue;
        out.emplace_back(line.substr(0, space), *count);
    }
    return out;
}

// A hunspell dictionary that takes UTF-8 words whatever its own encoding.
class Dictionary {
public:
    explicit Dictionary(const std::string& base) : hunspell_((base + ".aff").c_str(), (base + ".dic").c_str()) {
        // Hunspell's constructor does not report a missing file, so the word file is opened
        // separately to fail with a clear message.
        std::ifstream probe(base + ".dic");
        if (!probe) throw std::runtime_error("no hunspell dictionary at " + base + " (run scripts/build-assets)");
        encoding_ = hunspell_.get_dict_encoding();
        // Hunspell and ICU spell encoding names differently: "ISO8859-2" has to become
        // "ISO-8859-2" before ICU can convert with it.
        if (encoding_.rfind("ISO8859", 0) == 0) encoding_ = "ISO-8859" + encoding_.substr(7);
        if (encoding_ == "microsoft-cp1251") encoding_ = "windows-1251";
        utf8_ = encoding_ == "UTF-8" || encoding_ == "utf-8";
    }

    bool Knows(const std::string& utf8) {
        if (utf8_) return hunspell_.spell(utf8);
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
        // Room for four bytes per UTF-16 unit and a little more; the string is then cut to the
        // length ICU returns.
        std::string encoded(static_cast<size_t>(u.length()) * 4 + 8, '\0');
        int32_t n = u.extract(0, u.length(), encoded.data(), static_cast<uint32_t>(encoded.size()), encoding_.c_str());
        encoded.resize(static_cast<size_t>(n));
        // A letter the dictionary's encoding cannot hold comes out as a substitute: not a word.
        icu::UnicodeString back(encoded.data(), n, encoding_.c_str());
        if (back != u) return false;
        return hunspell_.spell(encoded);
    }

private:
    Hunspell hunspell_;
    std::string encoding_;
    bool utf8_ = true;
};

// A lower-case token's letters with the language's folds applied, or nothing when a letter is
// not the language's.
bool FoldToAlphabet(const Language& language, const std::string& lower, std::u32string& folded) {
    // Filled once per language code; an empty alphabet marks an entry that is not filled yet.
    static std::map<std::string, std::pair<std::u32string, std::map<char32_t, char32_t>>> cache;
    auto& entry = cache[language.code];
    if (entry.first.empty()) {
        entry.first = CodePoints(language.alphabet);
        for (const std::string& pair : language.folds) {
            std::u32string p = CodePoints(pair);
            // A fold is two code points, the letter to replace and its replacement; an entry of
            // another length is ignored.
            if (p.size() == 2) entry.second[p[0]] = p[1];
        }
    }
    folded.clear();
    for (char32_t c : CodePoints(lower)) {
        // The fold comes before the alphabet test, so an accented letter passes if its replacement
        // is in the alphabet. On a false return `folded` holds just the letters before the bad
        // one.
        if (auto it = entry.second.find(c); it != entry.second.end()) c = it->second;
        if (entry.first.find(c) == std::u32string::npos) return false;
        folded.push_back(c);
    }
    return true;
}

// Capitalises the first code point by the culture's rules and leaves the rest alone.
std::string Titlecase(const std::string& lower, const Engine::CultureInfo& culture) {
    std::u32string cps = CodePoints(lower);
    if (cps.empty()) return lower;
    std::string first = culture.ToUpper(Utf8(std::u32string(1, cps[0])));
    return first + Utf8(cps.substr(1));
}

// English, for telling names and quoted English words apart.
struct English {
    Dictionary dictionary{"/usr/share/hunspell/en_US"};
    std::unordered_set<std::string> common;
    const Engine::CultureInfo& culture = Engine::CultureInfo::Get("en-US");

    explicit English(const WordListInputs& inputs) {
        auto list = ReadFrequencies(inputs.frequencyFolder + "/en.txt");
        for (size_t i = 0; i < list.size() && i < kCommonEnglishWords; ++i) common.insert(list[i].first);
    }
    // Known to English only with a capital: a name (Paris, Peter, Maria).
    bool IsName(const std::string& lower) {
        return !dictionary.Knows(lower) && dictionary.Knows(Titlecase(lower, culture));
    }
    // Being frequent is not enough, because a subtitle list also ranks names and fragments highly;
    // the dictionary has to know the word too.
    bool IsCommonEnglish(const std::string& lower) { return common.count(lower) && dictionary.Knows(lower); }
};

// Built on the first call, so the inputs of later calls have no effect. Curated lists and Japanese
// do not come here and need no English data.
English& TheEnglish(const WordListInputs& inputs) {
    static English english(inputs);
    return english;
}

size_t Utf16Length(const std::string& utf8) { return Engine::Strings::ToUtf16(utf8).size(); }

// The first token to yield a word sets its rank. A later one that folds to the same word is
// dropped without raising a rejection counter.
void Keep(WordListResult& result, std::unordered_set<std::string>& seen, const std::string& upper) {
    if (seen.insert(upper).second) result.words.push_back(upper);
}

// Blank lines and lines starting with "#" are left out, so a returned line is never empty. A file
// that cannot be opened gives an empty list.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view trimmed = Engine::Strings::Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        out.emplace_back(trimmed);
    }
    return out;
}

// The two kana blocks lie 0x60 apart: 0x30A1 becomes 0x3041. Characters outside the range come
// back unchanged, among them the long vowel mark 0x30FC.
char32_t Hiragana(char32_t katakana) {
    return (katakana >= 0x30A1 && katakana <= 0x30F6) ? katakana - 0x60 : katakana;
}

// Japanese: a token that mecab reads as one known content word becomes its reading in
// hiragana.
WordListResult BuildJapanese(const Language& language, const WordListInputs& inputs, const BlockList& blocked) {
    std::unique_ptr<MeCab::Tagger> tagger(MeCab::createTagger(fmt::format("-d {}", kMecabDictionary).c_str()));
    if (!tagger) throw std::runtime_error("mecab with mecab-ipadic-utf8 is missing (run scripts/build-assets)");
    WordListResult result;
    std::unordered_set<std::string> seen;
    for (const auto& [token, count] : ReadFrequencies(inputs.frequencyFolder + "/ja.txt")) {
        ++result.tokens;
        // The nodes belong to the tagger and hold until its next parse, so they are used up within
        // this pass of the loop.
        const MeCab::Node* node = tagger->parseToNode(token.c_str());
        std::vector<const MeCab::Node*> words;
        for (; node; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
            words.push_back(node);
        }
        // Takes a token only if mecab sees one word from its dictionary covering the whole token.
        // The surface is not null-terminated, hence the explicit length.
        if (words.size() != 1 || words[0]->stat != MECAB_NOR_NODE ||
            std::string(words[0]->surface, words[0]->length) != token) {
            ++result.notInDictionary;
            continue;
        }
        std::vector<std::string> feature = Engine::Strings::Split(words[0]->feature, ",");
        // Field 7 is the reading; an entry with fewer than eight fields has none to use.
        if (feature.size() < 8) {
            ++result.notInDictionary;
            continue;
        }
        const std::string& pos = feature[0];
        const std::string& detail = feature[1];
        // Verbs and adjectives count in their base form only. Nouns exclude proper nouns, numbers,
        // dependent nouns, suffixes and pronouns.
        bool content = (pos == "名詞" && detail != "固有名詞" && detail != "数" && detail != "非自立" &&
                        detail != "接尾" && detail != "代名詞") ||
                       ((pos == "動詞" || pos == "形容詞") && feature[5] == "基本形") || pos == "副詞";
        if (!content) {
            if (detail == "固有名詞") ++result.names;
            else ++result.notInDictionary;
            continue;
        }
        std::u32string reading;
        bool kana = true;
        for (char32_t c : CodePoints(feature[7])) {
            c = Hiragana(c);
            // The range holds hiragana letters only, so a reading with a long vowel mark is turned
            // away here.
            kana = kana && c >= 0x3041 && c <= 0x3096;
            reading.push_back(c);
        }
        if (!kana) {
            ++result.notLetters;
            continue;
        }
        std::string word = Utf8(reading);
        size_t length = Utf16Length(word);
        if (length < static_cast<size_t>(language.minLength) || length > kMaxLength) {
            ++result.badLength;
            continue;
        }
        // The block list is matched against the reading, so its Japanese entries have to be in
        // hiragana.
        if (blocked.Blocks(word)) {
            ++result.blocked;
            continue;
        }
        // Tokens written differently but read alike become one word, at the rank of the most
        // common.
        Keep(result, seen, word);
    }
    return result;
}

// The regular endings of an Azerbaijani noun, by the harmony of its last vowel: plural,
// locative, ablative, plural locative, plural ablative.
std::vector<std::string> NounForms(const std::string& noun) {
    const std::u32string back = U"aıou";
    const std::u32string front = U"eəiöü";
    bool isBack = true;
    // Each vowel overwrites the one before, so the last decides: "kitab" ends on a and takes lar,
    // da, dan, while "ev" takes lər, də, dən. A noun without a vowel counts as back.
    for (char32_t c : CodePoints(noun)) {
        if (back.find(c) != std::u32string::npos) isBack = true;
        else if (front.find(c) != std::u32string::npos) isBack = false;
    }
    const std::string plural = isBack ? "lar" : "lər";
    const std::string locative = isBack ? "da" : "də";
    const std::string ablative = isBack ? "dan" : "dən";
    return {noun + plural, noun + locative, noun + ablative, noun + plural + locative, noun + plural + ablative};
}

}  // namespace

bool BlockList::Blocks(const std::string& lowerFolded) const {
    if (words.count(lowerFolded)) return true;
    for (const std::string& stem : stems) {
        // True only when the word begins with the stem; a stem further inside the word does not
        // block it.
        if (lowerFolded.rfind(stem, 0) == 0) return true;
    }
    return false;
}

BlockList LoadBlockList(const std::string& toolFolder, const std::string& code) {
    BlockList list;
    for (const std::string& line : ReadLines(fmt::format("{}/blocklists/{}.txt", toolFolder, code))) {
        // "abc*" is stored as the stem "abc". A line of just "*" would leave an empty stem, which
        // begins every word.
        if (line.back() == '*') list.stems.push_back(line.substr(0, line.size() - 1));
        else list.words.insert(line);
    }
    return list;
}

WordListResult BuildWordList(const Language& language, const WordListInputs& inputs) {
    const BlockList blocked = LoadBlockList(inputs.toolFolder, language.code);
    if (language.source == WordSource::FrequencyThroughMecab) return BuildJapanese(language, inputs, blocked);

    const Engine::CultureInfo& culture = Engine::CultureInfo::Get(language.locale);
    WordListResult result;
    std::unordered_set<std::string> seen;

    // Takes one raw token through the tests, and the first that fails decides which counter goes
    // up. The block list sees the folded lower-case form, the dictionary first the unfolded one,
    // and the result keeps the folded upper-case one.
    auto consider = [&](const std::string& raw, bool trusted, long count) {
        ++result.tokens;
        std::string lower = culture.ToLower(raw);
        std::u32string folded;
        if (!FoldToAlphabet(language, lower, folded)) {
            ++result.notLetters;
            return;
        }
        std::string foldedText = Utf8(folded);
        std::string upper = culture.ToUpper(foldedText);
        // Measured after upper-casing, which can change the number of letters, so the limits hold
        // for the word as it is stored.
        size_t length = Utf16Length(upper);
        if (length < static_cast<size_t>(language.minLength) || length > kMaxLength) {
            ++result.badLength;
            return;
        }
        if (blocked.Blocks(foldedText)) {
            ++result.blocked;
            return;
        }
        if (!trusted) {
            English& english = TheEnglish(inputs);
            if (language.source == WordSource::FrequencyAndHunspell) {
                // Loading a dictionary is slow, so each language's is made at its first token to
                // get this far and then reused.
                static std::map<std::string, std::unique_ptr<Dictionary>> dictionaries;
                auto& dictionary = dictionaries[language.code];
                if (!dictionary) dictionary = std::make_unique<Dictionary>(language.hunspell);
                // Asks with the accents still in place, because folding could turn a real word
                // into a spelling the dictionary lacks.
                bool known = dictionary->Knows(lower);
                if (!known && language.code == "ro") {
                    // The subtitles write ş and ţ with a cedilla, the dictionary with a comma.
                    known = dictionary->Knows(foldedText);
                }
                // Such a dictionary lists nouns with a capital, so a lower-case token gets a
                // second try that way. Names are capitalised too, and those English also knows
                // only with a capital are dropped.
                if (!known && language.capitalisedNouns && dictionary->Knows(Titlecase(lower, culture))) {
                    if (english.IsName(lower)) {
                        ++result.names;
                        return;
                    }
                    known = true;
                }
                if (!known) {
                    ++result.notInDictionary;
                    return;
                }
            } else {
                // A token seen 30 times stays and one seen 29 times goes.
                if (count < kMinCountWithoutDictionary) {
                    ++result.notInDictionary;
                    return;
                }
                if (english.IsName(lower)) {
                    ++result.names;
                    return;
                }
                if (english.IsCommonEnglish(lower)) {
                    ++result.notInDictionary;
                    return;
                }
            }
        }
        Keep(result, seen, upper);
    };

    if (language.source == WordSource::Curated) {
        // The curated words come before the noun forms, so they rank as more common. The count of
        // 0 is not looked at for trusted words.
        for (const std::string& word : ReadLines(fmt::format("{}/curated/{}.txt", inputs.toolFolder, language.code))) {
            consider(word, true, 0);
        }
        for (const std::string& noun :
             ReadLines(fmt::format("{}/curated/{}-nouns.txt", inputs.toolFolder, language.code))) {
            // The bare noun is not added here, only its five forms. They still pass the length
            // test: "kitabdan" has 8 letters and fits, while "kitablardan" has 11 and is dropped.
            for (const std::string& form : NounForms(noun)) consider(form, true, 0);
        }
        return result;
    }
    for (const auto& [token, count] : ReadFrequencies(fmt::format("{}/{}.txt", inputs.frequencyFolder, language.code))) {
        consider(token, false, count);
    }
    return result;
}

}  // namespace GameData
