/*
 * These tests pin down culture-dependent text and the culture-free string helpers by comparing
 * results with fixed expected values. The first group fetches a culture by its tag, or the
 * invariant one, and checks case mapping, month names and number formats. The second group checks
 * UTF conversion, strict parsing, splitting, ASCII case folding and file reading, where bad input
 * yields a replacement character or an empty optional. The tests share no state, so they can run
 * in any order.
 */
#include "engine/system/CultureInfo.h"
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
using namespace Engine;

// Turkish and Azeri pair i with dotted İ and ı with plain I, while English pairs i with I. Upper
// case can also change the length: the German ß becomes SS. The invariant culture still maps
// non-ASCII letters, and sends ı to I.
TEST(CultureInfo, CaseFollowsTheLanguage) {
    const auto& tr = CultureInfo::Get("tr-TR");
    const auto& en = CultureInfo::Get("en-US");
    EXPECT_EQ(tr.ToUpper(std::string("i")), "İ");
    EXPECT_EQ(tr.ToLower(std::string("I")), "ı");
    EXPECT_EQ(en.ToUpper(std::string("i")), "I");
    EXPECT_EQ(CultureInfo::Get("az-AZ").ToUpper(std::string("i")), "İ");
    EXPECT_EQ(CultureInfo::Get("de-DE").ToUpper(std::string("straße")), "STRASSE");
    EXPECT_EQ(CultureInfo::Invariant().ToUpper(std::u16string(u"çğüşöı")), u"ÇĞÜŞÖI");
}

// Months count from 1, and the Russian name is in the form used within a date. N groups the digits
// and rounds, so 1234567.891 with no decimals becomes 1.234.568 in German.
TEST(CultureInfo, NamesAndNumbers) {
    EXPECT_EQ(CultureInfo::Get("tr-TR").MonthName(1), "Ocak");
    EXPECT_EQ(CultureInfo::Get("ru-RU").MonthName(3), "марта");
    EXPECT_EQ(CultureInfo::Invariant().MonthName(12), "December");
    EXPECT_EQ(CultureInfo::Get("en-US").FormatNumber(1234567.891, "N2"), "1,234,567.89");
    EXPECT_EQ(CultureInfo::Get("de-DE").FormatNumber(1234567.891, "N0"), "1.234.568");
    EXPECT_EQ(CultureInfo::Invariant().FormatNumber(2.5, "F0"), "3") << "midpoints round away from zero";
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(CultureInfo::Invariant().FormatNumber(-0.004, "F2"), "0.00");
    EXPECT_EQ(CultureInfo::Invariant().FormatInteger(7, "D2"), "07");
    // The D width counts digits alone, so the sign comes on top: -7 at width 3 is -007.
    EXPECT_EQ(CultureInfo::Invariant().FormatInteger(-7, "D3"), "-007");
}

// P multiplies by 100 before it rounds, so 0.925 shows as 92.50 and 12.5 as 1,250. The place of
// the sign and the decimal separator come from the culture.
TEST(CultureInfo, PercentFollowsTheCulturesSignAndSeparators) {
    EXPECT_EQ(CultureInfo::Get("en-US").FormatNumber(0.925, "P2"), "92.50%");
    EXPECT_EQ(CultureInfo::Get("tr-TR").FormatNumber(0.925, "P2"), "%92,50");
    // German keeps a no-break space before the sign.
    EXPECT_EQ(CultureInfo::Get("de-DE").FormatNumber(0.998, "P2"), "99,80\u00a0%");
    EXPECT_EQ(CultureInfo::Get("en-US").FormatNumber(12.5, "P0"), "1,250%");
}

// The mixed text has four characters of one UTF-16 unit each plus an emoji of two, hence six
// units. Bad input never fails the conversion: a lone lead byte gives one U+FFFD, the two overlong
// bytes give one each, and an unpaired surrogate becomes the three UTF-8 bytes of U+FFFD.
TEST(Strings, Utf8AndUtf16ConvertBothWaysAndRepairBadInput) {
    const std::string mixed = "Aç日本😀";
    std::u16string wide = Strings::ToUtf16(mixed);
    EXPECT_EQ(wide.size(), 6u) << "the emoji takes two UTF-16 units";
    EXPECT_EQ(Strings::ToUtf8(wide), mixed);
    EXPECT_EQ(Strings::ToUtf16("\xC3"), u"\uFFFD") << "a cut sequence";
    EXPECT_EQ(Strings::ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD") << "an overlong form";
    EXPECT_EQ(Strings::ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD") << "a lone surrogate";
}

// Spaces around the number and a leading plus are accepted, but the rest of the text must be a
// decimal integer that fits an int: 2147483647 passes and 2147483648 gives nothing. A bare sign,
// trailing letters and a hex prefix are refused too.
TEST(Strings, ParsesNumbersStrictly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"42", 42},   {" -7 ", -7},  {"+3", 3},      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt}, {"12a", std::nullopt},
        {"-", std::nullopt},          {"0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Strings::ParseInt(c.text), c.value) << c.text;
    EXPECT_EQ(Strings::ParseFloat("1.25"), 1.25f);
    EXPECT_EQ(Strings::ParseFloat("1,25"), std::nullopt);
    // 1e40 is above the largest float, about 3.4e38, and gives nothing rather than infinity.
    EXPECT_EQ(Strings::ParseFloat("1e40"), std::nullopt);
    EXPECT_EQ(Strings::ParseBool("True"), true);
    // The text is the short form that reads back as the same float, not the longer 0.100000001.
    EXPECT_EQ(Strings::FormatFloat(0.1f), "0.1");
    // Plain Split keeps the empty piece between two separators, unlike SplitDroppingEmpty below.
    EXPECT_EQ(Strings::Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
}

// Leading, trailing and doubled separators leave no pieces behind. The pieces are views that own
// no text, so the text they point into must outlive them; the literals here do.
TEST(Strings, SplitDroppingEmptyKeepsOnlyTheFilledPieces) {
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(Strings::SplitDroppingEmpty(",,a,,b,", ","), (Pieces{"a", "b"}));
    // A separator of several characters is matched as a whole.
    EXPECT_EQ(Strings::SplitDroppingEmpty("k=>v=>", "=>"), (Pieces{"k", "v"}));
    EXPECT_TRUE(Strings::SplitDroppingEmpty("", ",").empty());
    EXPECT_TRUE(Strings::SplitDroppingEmpty(",,,", ",").empty());
    // An empty separator cannot cut anything, so the whole text comes back as one piece.
    EXPECT_EQ(Strings::SplitDroppingEmpty("abc", ""), (Pieces{"abc"}));
    // The UTF-16 form cuts at a single character: the commas stay, even the doubled pair.
    EXPECT_EQ(Strings::SplitDroppingEmpty(u"--CAT:-DOG:0,,2", u'-'),
              (std::vector<std::u16string_view>{u"CAT:", u"DOG:0,,2"}));
}

// The bytes of letters outside ASCII pass through unchanged, so ç and Ç keep the case they had
// while the letters around them change.
TEST(Strings, AsciiCaseFoldsLettersOnly) {
    EXPECT_EQ(Strings::ToLowerAscii("TR-Çay 9Z"), "tr-Çay 9z");
    EXPECT_EQ(Strings::ToUpperAscii("tr-çay 9z"), "TR-çAY 9Z");
    EXPECT_TRUE(Strings::EqualsIgnoreCase("Content-Type", "content-TYPE"));
    EXPECT_FALSE(Strings::EqualsIgnoreCase("Content-Type", "Content-Typ"));
    EXPECT_FALSE(Strings::EqualsIgnoreCase("İ", "i"));  // no folding beyond ASCII
    EXPECT_FALSE(Strings::EqualsIgnoreCase("[", "{"));  // 0x5B and 0x7B differ by the case bit only
}

// The process id in the name keeps test processes that run at the same time from sharing a file.
TEST(Strings, ReadFileGivesTheBytesOrNothing) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("lexora-strings-" + std::to_string(::getpid()) + ".bin");
    {
        // The inner block closes the stream, which flushes the bytes to disk before ReadFile opens
        // the file. Binary mode keeps the line ending as written.
        std::ofstream out(path, std::ios::binary);
        // The length is given because the text holds a zero byte; without it the string would stop
        // after the first letter.
        out << std::string("a\0b\r\n", 5);
    }
    EXPECT_EQ(Strings::ReadFile(path), std::string("a\0b\r\n", 5));
    std::filesystem::remove(path);
    EXPECT_EQ(Strings::ReadFile(path), std::nullopt);
}

}  // namespace
