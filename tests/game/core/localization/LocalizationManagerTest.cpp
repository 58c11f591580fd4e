/*
 * Tests how language texts are parsed, loaded, switched and shown. The first tests feed strings
 * straight to the manager's static parsers. The fixture serves small Turkish, German and "xx"
 * texts from memory, and its tests create a manager, choose a language and read the answers back
 * through the manager or a label. The saved choice sits in PlayerPrefs, which can outlast a test,
 * so the fixture wipes it before and after. A manager reads that choice while it is being added to
 * its object, so a test that wants a language at start-up saves it first.
 */
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizationSettings.h"
#include "game/core/localization/LocalizedText.h"
#include "tests/game/core/localization/LocalizationTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Strings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <stdexcept>

using Manager::LocalizationManager;

namespace {

using Table = std::unordered_map<std::string, std::string>;
using Lists = std::vector<std::vector<std::string>>;

TEST(LocalizationFormats, TranslationLinesKeepOnlyKeyAndTextPairs) {
    Table table;
    // A line counts when exactly two non-empty pieces remain after splitting on the arrow.
    // "gap=>=>kept" splits into "gap", an empty piece and "kept", so it still gives a pair, while
    // "a=>b=>c" leaves three pieces and is dropped whole instead of being cut at its first arrow.
    LocalizationManager::ParseKeyValueLines("play=>Play\n"
                                            "a=>b=>c\n"           // three pieces: ignored
                                            "=>only text\n"       // no key
                                            "only key=>\n"        // no text
                                            "gap=>=>kept\n"       // the empty piece is dropped
                                            "play=>Second\n"      // the first occurrence wins
                                            "no separator\n"
                                            "\n"
                                            "two=>lines\\nhere\n"
                                            "crlf=>ends\r\n"      // nothing is trimmed
                                            "last=>no newline",
                                            table);
    // The expected "two" text holds a backslash and the letter n, not a line break: the parser
    // leaves the escape as it is.
    EXPECT_EQ(table, (Table{{"play", "Play"}, {"gap", "kept"}, {"two", "lines\\nhere"}, {"crlf", "ends\r"},
                            {"last", "no newline"}}));
}

TEST(LocalizationFormats, CityLinesDropEmptyItemsAndKeepEmptyLines) {
    Lists cities;
    // Cities are looked up by position, so the empty line has to give an empty list; without it
    // Paris would move from index 2 to index 1. The "\r" stays on the last name because only
    // newlines and commas split the text.
    LocalizationManager::ParseCityAndSectionNames("Rome,A,B,C,D,E,F\n\nParis,A,,B,C,D,E,F\r", cities);
    ASSERT_EQ(cities.size(), 3u);
    EXPECT_EQ(cities[0], (std::vector<std::string>{"Rome", "A", "B", "C", "D", "E", "F"}));
    EXPECT_TRUE(cities[1].empty());
    // The empty item between two commas is dropped, so the names after it move up.
    EXPECT_EQ(cities[2], (std::vector<std::string>{"Paris", "A", "B", "C", "D", "E", "F\r"}));
}

TEST(LocalizationFormats, DescriptionsComeInBlocksOfSevenAndAShortLastBlockFails) {
    // Blank lines are skipped before the lines are grouped, so the one between r1 and r2 does not
    // shift anything. Fourteen lines remain and make two blocks of seven: a city name, which is
    // not stored, then its six descriptions.
    std::string text = "Rome\nr0\nr1\n\nr2\nr3\nr4\nr5\n\n\nParis\np0\np1\np2\np3\np4\np5\n";
    Lists blocks;
    LocalizationManager::ParseSectionDescriptions(text, blocks);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(blocks[1], (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4", "p5"}));

    Lists partial;
    // The three extra lines cannot fill a block of seven. The exception comes after the full
    // blocks were appended, so the caller's list still holds Rome and Paris.
    EXPECT_THROW(LocalizationManager::ParseSectionDescriptions(text + "Kyoto\nk0\nk1\n", partial), std::runtime_error);
    EXPECT_EQ(partial.size(), 2u);
}

TEST(LocalizationFormats, LanguageTableAndCultures) {
    const auto& languages = LocalizationManager::Languages();
    EXPECT_EQ(languages.front().code, "en");
    // Fixed positions pin the order of the table: a language inserted before one of these entries
    // makes the check fail.
    EXPECT_EQ(languages[13].culture, "az-Latn-AZ");
    EXPECT_EQ(languages[24].code, "no");
    // The culture cannot be built from the code alone, as "no" goes with "nb-NO".
    EXPECT_EQ(languages[24].culture, "nb-NO");
    EXPECT_EQ(languages.back().nativeName, "日本語");
    EXPECT_EQ(LocalizationManager::CultureNameOf("pt"), "pt-BR");
    // A code outside the table falls back to the English culture instead of failing.
    EXPECT_EQ(LocalizationManager::CultureNameOf("xx"), "en-US");
}

class LocalizationManagerTest : public ::testing::Test {
protected:
    // The three languages differ on purpose. Turkish has all four assets, with a second city that
    // is too short (three sections instead of six); German has translations and one city but no
    // descriptions or artwork texts; "xx" has translations only and is not in the language table.
    LocalizationManagerTest() {
        Engine::PlayerPrefs::DeleteAll();
        assets.Set("tr", "translations", "play=>Oyna\nmulti=>iki\\nsatır");
        assets.Set("tr", "city_and_section_names", "İstanbul,Galata,Balat,Karaköy,Moda,Bebek,Kuzguncuk\nAnkara,a,b,c");
        assets.Set("tr", "section_descriptions", "İstanbul\nd0\nd1\nd2\nd3\nd4\nd5");
        assets.Set("tr", "artwork_infos", "Artwork_2025_3=>Mart\\nresmi\nfrozen=>x");
        assets.Set("de", "translations", "play=>Spielen\nmulti=>zwei\\nZeilen");
        assets.Set("de", "city_and_section_names", "Berlin,a,b,c,d,e,f");
        assets.Set("xx", "translations", "play=>Xx");
    }
    ~LocalizationManagerTest() override { Engine::PlayerPrefs::DeleteAll(); }

    LocalizationManager* MakeManager() {
        // Adding the component is enough to run the manager's start-up, so its language and texts
        // can be checked without stepping the world.
        return Engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    }
    LanguageDetectController* MakeDetector() {
        return Engine::GameObject::Create("LanguageDetectController")->AddComponent<LanguageDetectController>();
    }
    // Gives a label whose text is still unset. The key is assigned after the component was added,
    // which works because the label first looks it up when the world steps. An inactive label is
    // not started by a step and gets its text from a language change instead.
    LocalizedText* MakeLabel(const std::string& key, bool active = true) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Label", nullptr, active);
        go->AddComponent<Engine::Text>();
        auto* label = go->AddComponent<LocalizedText>();
        label->key = key;
        return label;
    }
    static std::string Shown(LocalizedText* label) {
        return label->gameObject()->GetComponent<Engine::Text>()->GetText();
    }

    // Members are destroyed in reverse order, so the world outlives the log capture and the served
    // assets. It also has to exist before a test creates its first object.
    Engine::World world;
    Engine::ScopedLogCapture log;
    LocalizationTest::FakeLanguageAssets assets;
};

TEST_F(LocalizationManagerTest, WithoutAChosenLanguageNothingLoadsUntilChangeLanguage) {
    LocalizationManager* manager = MakeManager();
    EXPECT_TRUE(log.Contains("Language set : False"));
    EXPECT_EQ(manager->language, "tr");
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Not Exist");
    EXPECT_EQ(Lexora::LocalizationSettings::SelectedLocale(), nullptr);
    // Passing frames must not trigger a late load either; only ChangeLanguage does.
    world.StepFrames(3);
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Not Exist");

    manager->ChangeLanguage("de");
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Spielen");
}

TEST_F(LocalizationManagerTest, AChosenLanguageLoadsAtStartUpAndSelectsItsLocale) {
    // The choice has to be saved before the manager is created, because it is read during
    // start-up.
    LanguageDetectController::SetLanguage("de");
    LocalizationManager* manager = MakeManager();
    EXPECT_TRUE(log.Contains("Language set : True"));
    EXPECT_TRUE(log.Contains("Language set : de"));
    EXPECT_EQ(manager->language, "de");
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Spielen");
    EXPECT_EQ(manager->GetLocalizedValue("multi"), "zwei\\nZeilen");  // returned as stored
    ASSERT_NE(Lexora::LocalizationSettings::SelectedLocale(), nullptr);
    EXPECT_EQ(Lexora::LocalizationSettings::SelectedLocale()->code, "de");
    EXPECT_EQ(manager->GetCultureInfo().Name(), "de-DE");
}

TEST_F(LocalizationManagerTest, TextsReadAheadAreTakenOnceByTheirLanguageInTheirWorld) {
    LanguageDetectController::SetLanguage("de");
    // Read ahead, then changed on disk: the first load takes what was read ahead.
    LocalizationManager::ReadTranslationsAhead("de", world.Serial());
    assets.Set("de", "translations", "play=>Neu");
    EXPECT_EQ(MakeManager()->GetLocalizedValue("play"), "Spielen");
    // Taken once: a reload reads the file.
    LocalizationManager* manager = LocalizationManager::instance().Get();
    manager->LoadTranslations();
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Neu");

    // Another language's, or another world's, are not taken.
    assets.Set("de", "translations", "play=>Spielen");
    LocalizationManager::ReadTranslationsAhead("tr", world.Serial());
    // The file and the text read ahead differ here: taking the Turkish one would show "Oyna".
    manager->LoadTranslations();
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Spielen");
    // At this point the file still says "Spielen", so that is what is read ahead for the other
    // world. The file then changes to "Neu", and the answer tells which of the two the load used.
    LocalizationManager::ReadTranslationsAhead("de", world.Serial() + 1);
    assets.Set("de", "translations", "play=>Neu");
    manager->LoadTranslations();
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Neu");
    // A code that is not one of the game's languages is not read.
    LocalizationManager::ReadTranslationsAhead("xx", world.Serial());
    // The language is set directly, without ChangeLanguage, so that LoadTranslations is the only
    // step that runs. "Xx" would mean that the earlier text had been kept.
    manager->language = "xx";
    assets.Set("xx", "translations", "play=>Yy");
    manager->LoadTranslations();
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Yy");
}

TEST_F(LocalizationManagerTest, ChangeLanguageRunsItsStepsInOrder) {
    MakeDetector();
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage("de");
    // City names load on first use, so this call fills the table that the next change has to
    // clear. German has no descriptions or artwork texts, so those two tables are filled by hand.
    EXPECT_EQ(manager->GetCityName(0), "Berlin");
    manager->sectionDescriptions = {{"stale"}};
    manager->artwork_infos = {{"stale", "x"}};

    LocalizedText* active = MakeLabel("multi");
    LocalizedText* inactive = MakeLabel("play", false);
    LocalizedText* missing = MakeLabel("no such key");
    // The step starts the active labels, which only then show their text, with the stored escape
    // turned into a real line break.
    world.Step();
    EXPECT_EQ(Shown(active), "zwei\nZeilen");

    std::vector<std::string> heard;
    std::string shownWhenHeard;
    // The handler runs inside ChangeLanguage, after the new translations are loaded, the old
    // tables emptied and the labels refreshed. It looks at the fields themselves, since asking for
    // a city name would load the table again and hide whether it had been cleared.
    auto token = LocalizationManager::LanguageChanged().Subscribe([&](const std::string& code) {
        heard.push_back(code);
        shownWhenHeard = Shown(active);
        EXPECT_TRUE(manager->cityAndSectionNames.empty());
        EXPECT_TRUE(manager->sectionDescriptions.empty());
        EXPECT_TRUE(manager->artwork_infos.empty());
        EXPECT_EQ(manager->GetLocalizedValue("play"), "Oyna");
    });
    // Drops the messages of the change to German, so the log checks below can only match the
    // second change.
    log.Sink().Clear();
    manager->ChangeLanguage("tr");

    EXPECT_EQ(heard, std::vector<std::string>{"tr"});
    EXPECT_EQ(shownWhenHeard, "iki\nsatır");
    // The inactive label has never started, so this text can only come from the language change.
    EXPECT_EQ(Shown(inactive), "Oyna");
    EXPECT_EQ(Shown(missing), "Not Exist");
    EXPECT_EQ(LanguageDetectController::GetSavedLanguage(), "tr");
    EXPECT_EQ(Lexora::LocalizationSettings::SelectedLocale()->code, "tr");
    EXPECT_TRUE(log.Contains("Language set : tr newLang:tr"));
    EXPECT_TRUE(log.Contains("Language index : 1 "));
    // The names reload in the new language on their next use.
    EXPECT_EQ(manager->GetCityName(0), "İstanbul");
}

TEST_F(LocalizationManagerTest, ACodeWithoutAnEngineLocaleStillLoadsAndPersists) {
    MakeDetector();
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage("xx");
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Xx");
    EXPECT_EQ(LanguageDetectController::GetSavedLanguage(), "xx");
    // The engine's locale falls back to English, while the manager keeps "xx" for its own texts
    // and for the saved choice.
    EXPECT_EQ(Lexora::LocalizationSettings::SelectedLocale()->code, "en");
    EXPECT_EQ(manager->GetCultureInfo().Name(), "en-US");
}

TEST_F(LocalizationManagerTest, WithoutAnyEngineLocaleChangeLanguageFailsBeforeSavingOrLoading) {
    MakeDetector();
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage("de");
    Lexora::LocalizationSettings::SetAvailableLocales({});
    // The locale is selected first, and with an empty list there is none to fall back to. Because
    // the exception comes before the save and the load, the saved choice and the texts both stay
    // German.
    EXPECT_THROW(manager->ChangeLanguage("tr"), std::out_of_range);
    EXPECT_EQ(LanguageDetectController::GetSavedLanguage(), "de");
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Spielen");
}

TEST_F(LocalizationManagerTest, WithoutADetectorTheChoiceIsNotPersisted) {
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage("de");
    // The language is saved through the detector object, so without one the change lasts only as
    // long as this manager.
    EXPECT_FALSE(LanguageDetectController::IsLanguageSet());
}

TEST_F(LocalizationManagerTest, MissingAssetsLeaveEmptyTablesAndDefaultAnswers) {
    // The game ships every language: read from an empty asset folder, so "fr" has nothing.
    struct EmptyAssets {
        // This initializer runs before the constructor body, so it holds the old root. The
        // destructor puts it back however the test ends, and later tests find the shipped assets
        // again.
        std::string saved = Engine::Resources::Root();
        EmptyAssets() { Engine::Resources::SetRoot((std::filesystem::temp_directory_path() / "lexora-no-assets").string()); }
        ~EmptyAssets() { Engine::Resources::SetRoot(saved); }
    } emptyAssets;
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage("fr");  // nothing of "fr" is served or found
    EXPECT_TRUE(log.Contains("Localization asset 'fr/translations' was not found", Engine::LogLevel::Error));
    EXPECT_EQ(manager->GetLocalizedValue("play"), "Not Exist");
    // Section names and descriptions always come as six strings, empty ones when there is no data,
    // so callers can index them without checking the size. A city name has no such default and
    // throws.
    EXPECT_EQ(manager->GetSectionNames(0), std::vector<std::string>(6));
    EXPECT_EQ(manager->GetSectionDescriptions(0), std::vector<std::string>(6));
    EXPECT_EQ(manager->GetArtworkInfo("anything"), "Not Exist");
    EXPECT_THROW(manager->GetCityName(0), std::out_of_range);
}

TEST_F(LocalizationManagerTest, NamesDescriptionsAndArtworkTexts) {
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage("tr");
    EXPECT_EQ(manager->GetCityName(0), "İstanbul");
    EXPECT_EQ(manager->GetCityName(1), "Ankara");
    EXPECT_THROW(manager->GetCityName(2), std::out_of_range);
    EXPECT_EQ(manager->GetSectionNames(0),
              (std::vector<std::string>{"Galata", "Balat", "Karaköy", "Moda", "Bebek", "Kuzguncuk"}));
    // A city with fewer than six sections is an error, logged, and gives six empty names.
    log.Sink().Clear();
    EXPECT_EQ(manager->GetSectionNames(1), std::vector<std::string>(6));
    EXPECT_EQ(log.Sink().Entries().size(), 1u);
    EXPECT_EQ(manager->GetSectionDescriptions(0), (std::vector<std::string>{"d0", "d1", "d2", "d3", "d4", "d5"}));
    // Only one block of descriptions is loaded, and an index past it gives six empty strings
    // instead of an exception.
    EXPECT_EQ(manager->GetSectionDescriptions(5), std::vector<std::string>(6));

    EXPECT_EQ(manager->GetArtworkInfo("Artwork_2025_3"), "Mart\nresmi");
    // The date overload builds its key from year and month, so 9 March 2025 gives "Artwork_2025_3"
    // and the day plays no part. Unlike the overload that takes a key, it returns the escape as
    // stored.
    EXPECT_EQ(manager->GetArtworkInfo(Engine::DateTime(2025, 3, 9)), "Mart\\nresmi");
    EXPECT_EQ(manager->GetArtworkInfo(Engine::DateTime(2025, 4, 9)), "Not Exist");
}

TEST_F(LocalizationManagerTest, CultureCaseAndNamesFollowTheLanguage) {
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage("tr");
    const Engine::CultureInfo& turkish = manager->GetCultureInfo();
    EXPECT_EQ(turkish.Name(), "tr-TR");
    EXPECT_EQ(turkish.ToUpper(std::string("i")), "İ");
    EXPECT_EQ(turkish.ToLower(std::string("I")), "ı");
    EXPECT_EQ(turkish.MonthName(1), "Ocak");
    manager->ChangeLanguage("de");
    EXPECT_EQ(manager->GetCultureInfo().ToUpper(std::string("i")), "I");
    EXPECT_EQ(manager->GetCultureInfo().MonthName(3), "März");
    EXPECT_EQ(manager->GetCultureInfo().FormatNumber(1234.5, "N2"), "1.234,50");
}

TEST_F(LocalizationManagerTest, LocalizedTextShowsItsKeyWhenItStarts) {
    LocalizationManager* manager = MakeManager();
    manager->ChangeLanguage("tr");
    LocalizedText* label = MakeLabel("multi");
    // The label is still empty although the texts are loaded, because it looks up its key on its
    // first step.
    EXPECT_EQ(Shown(label), "");
    world.Step();
    EXPECT_EQ(Shown(label), "iki\nsatır");
}

TEST(ShippedEnglishTexts, ParseAndHoldTheKeysTheGameUses) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    Engine::PlayerPrefs::DeleteAll();
    // No texts are served from memory here, so the manager reads the real English files. Without
    // the fixture, the saved language has to be wiped by hand at both ends.
    LocalizationManager* manager =
        Engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    manager->ChangeLanguage("en");
    for (const char* key : {"motivation_words", "quit_popup_info", "confirm_popup_yes", "confirm_popup_no", "wait",
                            "not_found", "dictionary"})
        EXPECT_NE(manager->GetLocalizedValue(key), "Not Exist") << key;
    EXPECT_EQ(manager->GetSectionNames(0).size(), 6u);
    // A failed load also gives six strings, so the size alone proves little; a last entry with
    // text in it shows that real data was read.
    EXPECT_FALSE(manager->GetSectionNames(0)[5].empty());
    EXPECT_FALSE(manager->GetSectionDescriptions(3)[5].empty());
    EXPECT_FALSE(log.Contains("", Engine::LogLevel::Error));
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace
