/*
 * Checks the two look-ups behind the language suggestions, country to recommended codes and device
 * language to a single code, and that the screen's table of texts agrees with the supported codes.
 * Each check calls static functions with literal input, so the tests need no world and no stored
 * preferences.
 */
#include "game/screens/language/LanguageHelper.h"
#include "game/screens/language/SelectLanguageScreen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using ScreenManager::LanguageHelper;
using ScreenManager::SelectLanguageScreen;
using ScreenManager::SystemLanguage;
using List = std::vector<std::string>;

// The case of the country code does not matter: "de" and "DE" give the same list. A country
// without languages of its own, like an empty code, still gets English.
TEST(LanguageHelperTest, CountryRecommendations) {
    const struct {
        const char* country;
        List expected;
    } cases[] = {
        {"de", {"de", "tr", "en"}}, {"DE", {"de", "tr", "en"}}, {"ZA", {"en", "af"}}, {"US", {"en", "es"}},
        {"CH", {"de", "fr", "it", "en"}}, {"TR", {"tr", "en"}}, {"GB", {"en"}}, {"PT", {"en"}}, {"SE", {"en"}},
        {"", {"en"}}, {"en", {"en"}},  // the look-up's fallback is no country
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageHelper::GetLanguageRecommendations(c.country), c.expected) << c.country;
}

TEST(LanguageHelperTest, ChangingAResultLeavesTheTable) {
    List first = LanguageHelper::GetLanguageRecommendations("UA");
    first.clear();
    EXPECT_EQ(LanguageHelper::GetLanguageRecommendations("UA"), (List{"uk", "ru", "en"}));
}

TEST(LanguageHelperTest, DeviceLanguage) {
    // The system language wins where it settles the matter: German with culture "az" stays "de".
    // The culture counts when the system says English or Unknown, so English with "az" gives "az",
    // while English with "sv" stays "en".
    const struct {
        SystemLanguage system;
        const char* culture;
        const char* expected;
    } cases[] = {
        {SystemLanguage::Portuguese, "pt", "pt"}, {SystemLanguage::Chinese, "zh", "en"},
        {SystemLanguage::English, "az", "az"},     {SystemLanguage::SerboCroatian, "hr", "hr"},
        {SystemLanguage::German, "az", "de"},      {SystemLanguage::Ukrainian, "uk", "uk"},
        {SystemLanguage::Vietnamese, "vi", "en"},  {SystemLanguage::Unknown, "kk", "kk"},
        {SystemLanguage::English, "sv", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageHelper::GetDeviceLanguage(c.system, c.culture), c.expected) << c.culture;
    EXPECT_EQ(LanguageHelper::SystemLanguageFromIso("nb"), SystemLanguage::Norwegian);
    EXPECT_EQ(LanguageHelper::SystemLanguageFromIso("xx"), SystemLanguage::Unknown);
}

TEST(LanguageHelperTest, TheScreenTableCoversEverySupportedLanguageOnce) {
    // The set counts distinct codes. As each must also be supported, 30 of them against a
    // supported list of 30 leave no language without texts.
    std::set<std::string> codes;
    for (const auto& texts : SelectLanguageScreen::LanguageTable()) {
        EXPECT_TRUE(LanguageHelper::IsSupported(texts.code)) << texts.code;
        codes.insert(texts.code);
    }
    EXPECT_EQ(codes.size(), 30u);
    EXPECT_EQ(LanguageHelper::SupportedLanguages().size(), 30u);
    EXPECT_STREQ(SelectLanguageScreen::TextsFor("tr")->title, "DİL SEÇİMİ");
    EXPECT_STREQ(SelectLanguageScreen::TextsFor("ja")->name, "日本語");
    // An unknown code gives null and no fallback row, so a caller has to check before reading a
    // field.
    EXPECT_EQ(SelectLanguageScreen::TextsFor("xx"), nullptr);
}

}  // namespace
