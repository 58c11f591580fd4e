/*
 * Builds the table of languages once and finds entries in it by code. Each row goes through Make,
 * which splits the fold pairs and completes the dictionary path; Build then sets by hand the few
 * fields that Make does not take. The finished table lives as long as the program, so callers
 * share it and may keep pointers into it. The order of the rows in Build is the order callers see.
 */
#include "tools/gamedata/Languages.h"

#include <sstream>

namespace GameData {
namespace {

const std::string kDictionaries = "/usr/share/hunspell/";
const std::string kLatin = "abcdefghijklmnopqrstuvwxyz";

// "àa éa" -> {"àa", "éa"}
std::vector<std::string> Folds(const std::string& pairs) {
    std::vector<std::string> out;
    std::istringstream in(pairs);
    // Reading with >> splits on any run of white space, so an empty text gives no pairs. A pair is
    // two code points but more than two bytes ("àa" takes three in UTF-8), so it must not be split
    // by byte index.
    for (std::string pair; in >> pair;) out.push_back(pair);
    return out;
}

Language Make(std::string code, std::string locale, WordSource source, std::string dictionary, std::string alphabet,
              std::string folds = "") {
    Language l;
    l.code = std::move(code);
    l.locale = std::move(locale);
    l.source = source;
    // Without a dictionary the path stays empty instead of becoming the bare folder, so an empty
    // path still means "none". "de_DE" becomes "/usr/share/hunspell/de_DE".
    l.hunspell = dictionary.empty() ? std::string() : kDictionaries + dictionary;
    l.alphabet = std::move(alphabet);
    l.folds = Folds(folds);
    return l;
}

std::vector<Language> Build() {
    using S = WordSource;
    const std::string frenchFolds = "àa âa äa ée èe êe ëe îi ïi ôo öo ùu ûu üu ÿy çc";
    std::vector<Language> v;
    v.push_back(Make("en", "en", S::FrequencyAndHunspell, "en_US", kLatin));
    // A letter belongs either in the alphabet or on the left of a fold: "kâğıt" becomes "kağıt",
    // where â is folded but ğ and ı stay letters of their own.
    v.push_back(Make("tr", "tr", S::FrequencyAndHunspell, "tr_TR", "abcçdefgğhıijklmnoöprsştuüvyz", "âa îi ûu"));
    v.push_back(Make("es", "es", S::FrequencyAndHunspell, "es_ES", kLatin + "ñ", "áa ée íi óo úu üu"));
    Language de = Make("de", "de", S::FrequencyAndHunspell, "de_DE", kLatin + "äöüß");
    // Make has no parameter for this, so the entry is changed before it is copied into the list.
    de.capitalisedNouns = true;
    v.push_back(de);
    v.push_back(Make("fr", "fr", S::FrequencyAndHunspell, "fr", kLatin, frenchFolds));
    v.push_back(Make("it", "it", S::FrequencyAndHunspell, "it_IT", kLatin, "àa èe ée ìi íi òo óo ùu úu"));
    v.push_back(Make("pt", "pt", S::FrequencyAndHunspell, "pt_BR", kLatin, "áa âa ãa àa ée êe íi óo ôo õo úu üu çc"));
    v.push_back(Make("ru", "ru", S::FrequencyAndHunspell, "ru_RU", "абвгдежзийклмнопрстуфхцчшщъыьэюя", "ёе"));
    v.push_back(Make("pl", "pl", S::FrequencyAndHunspell, "pl_PL", "aąbcćdeęfghijklłmnńoóprsśtuwyzźż"));
    v.push_back(Make("id", "id", S::FrequencyAndHunspell, "id_ID", kLatin));
    v.push_back(Make("cs", "cs", S::FrequencyAndHunspell, "cs_CZ", "aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž"));
    // The folds turn the cedilla letters ş and ţ into the comma-below ș and ț that the alphabet
    // holds. They look alike but are different code points, so keep them apart when editing.
    v.push_back(Make("ro", "ro", S::FrequencyAndHunspell, "ro_RO", "aăâbcdefghiîjklmnopqrsștțuvwxyz", "şș ţț"));
    v.push_back(Make("nl", "nl", S::FrequencyAndHunspell, "nl", kLatin));
    v.push_back(Make("az", "az", S::Curated, "", "abcçdeəfgğhxıijkqlmnoöprsştuüvyz"));
    v.push_back(Make("hu", "hu", S::FrequencyAndHunspell, "hu_HU", "aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz"));
    v.push_back(Make("kk", "kk", S::FrequencyAndHunspell, "kk_KZ", "аәбвгғдеёжзийкқлмнңоөпрстуұүфхһцчшщъыіьэюя"));
    v.push_back(Make("uk", "uk", S::FrequencyAndHunspell, "uk_UA", "абвгґдеєжзиіїйклмнопрстуфхцчшщьюя"));
    v.push_back(Make("bg", "bg", S::FrequencyAndHunspell, "bg_BG", "абвгдежзийклмнопрстуфхцчшщъьюя"));
    // Both σ and the word-final ς are listed, since no fold turns one into the other.
    v.push_back(Make("el", "el", S::FrequencyAndHunspell, "el_GR", "αβγδεζηθικλμνξοπρσςτυφχψω",
                     "άα έε ήη ίι ϊι ΐι όο ύυ ϋυ ΰυ ώω"));
    v.push_back(Make("sv", "sv", S::FrequencyAndHunspell, "sv_SE", kLatin + "åäö"));
    v.push_back(Make("da", "da", S::FrequencyAndHunspell, "da_DK", kLatin + "æøå"));
    v.push_back(Make("fi", "fi", S::FrequencyOnly, "", "abcdefghijklmnopqrstuvwxyzäö"));
    v.push_back(Make("hr", "hr", S::FrequencyAndHunspell, "hr_HR", "abcčćdđefghijklmnoprsštuvzž"));
    v.push_back(Make("sk", "sk", S::FrequencyAndHunspell, "sk_SK", "aáäbcčdďeéfghiíjklĺľmnňoóôpqrŕsštťuúvwxyýzž"));
    // The code and the locale differ here: a lookup needs "no", while "nb" only picks the case
    // rules.
    v.push_back(Make("no", "nb", S::FrequencyAndHunspell, "nb_NO", kLatin + "æøå"));
    v.push_back(Make("sq", "sq", S::FrequencyOnly, "", "abcçdeëfghijklmnopqrstuvxyz"));
    v.push_back(Make("sl", "sl", S::FrequencyAndHunspell, "sl_SI", "abcčdefghijklmnoprsštuvzž"));
    v.push_back(Make("af", "af", S::FrequencyAndHunspell, "af_ZA", kLatin + "êëôïéû"));
    v.push_back(Make("lt", "lt", S::FrequencyAndHunspell, "lt_LT", "aąbcčdeęėfghiįyjklmnoprsštuųūvzž"));
    Language ja = Make("ja", "ja", S::FrequencyThroughMecab, "", "");
    // With the default of 3, a word of two kana such as ねこ would be dropped.
    ja.minLength = 2;
    v.push_back(ja);
    return v;
}

}  // namespace

const std::vector<Language>& Languages() {
    // Built on the first call; later calls return the same vector, and simultaneous first calls
    // wait for the one build.
    static const std::vector<Language> languages = Build();
    return languages;
}

// The match is exact, so "EN" finds nothing. The result is null for an unknown code; otherwise it
// points into the shared table and must not be deleted.
const Language* FindLanguage(const std::string& code) {
    for (const Language& l : Languages()) {
        if (l.code == code) return &l;
    }
    return nullptr;
}

}  // namespace GameData
