// Sort keys order words exactly as the language's comparison does, for known languages and
// for a code without rules of its own.

#include "game/puzzle/supply/WordCollation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(WordCollation, SortKeysOrderWordsAsCompareDoes) {
    const std::vector<std::u16string> words = {u"CAN", u"ÇAY", u"can", u"ÄNG", u"ANG", u"ARM", u"ZON", u"İKİ",
                                               u"IKI", u"ıkı", u"ÉTÉ", u"ETE", u"A",   u"AA",  u""};
    for (const char* code : {"en", "tr", "sv", "de", "zz"}) {
        for (const auto& a : words) {
            for (const auto& b : words) {
                const int byCompare = Sign(WordCollation::Compare(code, a, b));
                const int byKeys = Sign(WordCollation::SortKey(code, a).compare(WordCollation::SortKey(code, b)));
                EXPECT_EQ(byKeys, byCompare) << code;
            }
        }
    }
}

}  // namespace
