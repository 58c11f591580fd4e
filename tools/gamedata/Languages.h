#pragma once
// What the game-data tool knows of each of the 30 languages: the ICU locale whose case rules
// upper-case its words, the hunspell dictionary that tells its real words (none for a few),
// its letters, and the accents it drops the way its crosswords do (Spanish keeps Ñ, Turkish
// keeps Ç Ğ I İ Ö Ş Ü, French drops every accent, ...).

#include <string>
#include <vector>

namespace GameData {

enum class WordSource {
    // The frequency list, kept to the words its hunspell dictionary knows.
    FrequencyAndHunspell,
    // The frequency list filtered by the alphabet only (no dictionary in Debian).
    FrequencyOnly,
    // The frequency list read through mecab, words kept as their hiragana reading.
    FrequencyThroughMecab,
    // A hand-written list of common words (no frequency list at all).
    Curated,
};

struct Language {
    std::string code;
    // ICU locale of its case rules ("tr" for the dotted İ).
    std::string locale;
    WordSource source = WordSource::FrequencyAndHunspell;
    // The hunspell dictionary, without ".aff"/".dic" (/usr/share/hunspell/de_DE).
    std::string hunspell;
    // The letters of the language in lower case, after the accent folds (UTF-8).
    std::string alphabet;
    // Pairs of lower-case letters: a letter that is written in the first form is kept in the
    // second ("àa" makes à an a). UTF-8, two code points per pair.
    std::vector<std::string> folds;
    // Nouns are written with a capital (German): a word the dictionary knows only capitalised
    // still counts, unless it is a name.
    bool capitalisedNouns = false;
    // Shortest word kept (2 for Japanese, 3 elsewhere); the longest is 9.
    int minLength = 3;
};

// The 30 languages, in the order of the game's language list.
const std::vector<Language>& Languages();
const Language* FindLanguage(const std::string& code);

}  // namespace GameData
