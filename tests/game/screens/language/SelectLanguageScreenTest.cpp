/*
 * Checks how the suggested rows come about: the merge of saved, recommended and device codes, and
 * the web look-up that supplies the country. The merge cases take their recommendations from
 * LanguageHelper, so a change to its table can fail here too. The look-up is a task awaited with a
 * World, and when it fails it ends in "en".
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/screens/language/LanguageHelper.h"
#include "game/screens/language/SelectLanguageScreen.h"
#include "tests/platform/net/LoopbackHttp.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ScreenManager::LanguageHelper;
using ScreenManager::SelectLanguageScreen;
using Codes = std::vector<std::string>;

// English first, the saved language, the country's languages, the device language; once each.
TEST(LanguageSuggestionTest, SuggestedRowsComeInTheirOrderOnce) {
    // Named variables because the cases keep pointers to them; a null pointer means that no
    // language is saved.
    const std::string it = "it", tr = "tr";
    const struct {
        const std::string* saved;
        const char* country;
        std::string device;
        Codes expected;
    } cases[] = {
        {nullptr, "DE", "en", {"en", "de", "tr"}},
        {nullptr, "TR", "tr", {"en", "tr"}},       // a Turkish device in Turkey
        {&it, "FR", "en", {"en", "it", "fr"}},     // from the settings with Italian saved
        {nullptr, "SE", "en", {"en"}},             // a country without an entry
        {&tr, "SE", "en", {"en", "tr"}},
        {nullptr, "", "pt", {"en", "pt"}},         // a failed look-up: the device still counts
        {nullptr, "en", "en", {"en"}},             // the look-up's "en" fallback is no country
        {nullptr, "ZA", "af", {"en", "af"}},
    };
    // For "DE" the helper gives de, tr, en. English moves to the front and its repeats, the
    // device's "en" among them, are dropped, which leaves en, de, tr.
    for (const auto& c : cases)
        EXPECT_EQ(SelectLanguageScreen::SuggestedOrder(c.saved, LanguageHelper::GetLanguageRecommendations(c.country), c.device),
                  c.expected)
            << c.country << " " << c.device;
}

TEST(LanguageSuggestionTest, TheCountryLookUpFallsBackToEnglish) {
    Engine::World world;
    TestNet::LoopbackHttpServer server;
    const struct {
        int status;
        const char* body;
        const char* expected;
    } cases[] = {
        {200, R"({"country":"DE","region":"Berlin"})", "DE"},
        {200, R"({"region":"Berlin"})", "en"},
        {200, R"({"country":""})", "en"},
        {200, "not json", "en"},
        {503, R"({"country":"DE"})", "en"},
    };
    for (const auto& c : cases) {
        // The answer is set before the request starts, and each task is awaited before the next
        // pass, so no look-up can meet another case's answer. A valid body under status 503 still
        // counts as a failure.
        server.Answer(c.status, c.body, "application/json");
        Engine::Task<std::string> lookUp = SelectLanguageScreen::GetCountryLanguageCode(server.Url());
        ASSERT_TRUE(TestSupport::AwaitTask(world, lookUp));
        EXPECT_EQ(lookUp.Result(), c.expected) << c.body;
    }
    // The capture starts after the loop, so the error expected below can't come from one of the
    // earlier bad answers.
    Engine::ScopedLogCapture log;
    Engine::Task<std::string> unreachable = SelectLanguageScreen::GetCountryLanguageCode("http://127.0.0.1:9/");
    ASSERT_TRUE(TestSupport::AwaitTask(world, unreachable));
    EXPECT_EQ(unreachable.Result(), "en");
    EXPECT_TRUE(log.Contains("SetCountryLanguage Exception: ", Engine::LogLevel::Error));
}

}  // namespace
