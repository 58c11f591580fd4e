// The word validity dictionary: the word-list cutting rules, the exact lookup, and the choice
// of the current language's list on creation and on a language change.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/Strings.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/dictionary/DictionaryInfoAsset.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/puzzle/dictionary/EnglishWordMeaningsProvider.h"
#include "game/puzzle/dictionary/WordSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::Strings::ToUtf16;
using Lexora::DictionaryManager;

// Texts are UTF-8 and are converted before each lookup. The count stands apart from the two word
// lists so that an extra entry, such as a stray empty word, is noticed even when neither list
// mentions it.
struct CuttingCase {
    const char* name;
    const char* text;
    std::vector<const char*> valid;
    std::vector<const char*> invalid;
    size_t count;
};
void PrintTo(const CuttingCase& c, std::ostream* os) { *os << c.name; }

class WordListCuttingTest : public ::testing::TestWithParam<CuttingCase> {};

// The words go straight in from the text. Init is not called, so the resource path "unused" is
// never read.
TEST_P(WordListCuttingTest, CutsAtLineFeedsAndCommasKeepingEverythingElse) {
    const CuttingCase& c = GetParam();
    DictionaryInfoAsset asset("test", "unused");
    asset.AddWordsFromText(c.text);
    for (const char* word : c.valid) EXPECT_TRUE(asset.CheckIfWordPrefixIsValid(ToUtf16(word))) << word;
    for (const char* word : c.invalid) EXPECT_FALSE(asset.CheckIfWordPrefixIsValid(ToUtf16(word))) << word;
    // Counts distinct stored words: repeated pieces and pieces that are too long do not add to it.
    EXPECT_EQ(asset.WordDict().Count(), c.count);
}

// A text with n separators gives n + 1 pieces. "CAT\nDOG\n" has two, so there are three pieces and
// the last is the empty word. Pieces over nine units are dropped whole, not cut down to nine, and
// a repeated piece counts once, so "CAT\nCAT,CAT\nDOG" gives four pieces but two words.
INSTANTIATE_TEST_SUITE_P(
    Rules, WordListCuttingTest,
    ::testing::Values(
        CuttingCase{"LinesAndCommasMix", "CAT\nDOG,EMU\nFOX", {"CAT", "DOG", "EMU", "FOX"}, {"DOG,EMU", ""}, 4},
        // A carriage return stays on the last word of its line; words before a comma still work.
        CuttingCase{
            "CarriageReturnStays", "CAT\r\nDOG,EMU\r\nFOX", {"CAT\r", "DOG", "EMU\r", "FOX"}, {"CAT", "EMU", "\r"}, 4},
        CuttingCase{"FinalLineFeedGivesTheEmptyWord", "CAT\nDOG\n", {"CAT", "DOG", ""}, {"\n"}, 3},
        CuttingCase{"EmptyLineGivesTheEmptyWord", "CAT\n\nDOG", {""}, {}, 3},
        CuttingCase{"TwoCommasGiveTheEmptyWord", "CAT,,DOG", {"CAT", "", "DOG"}, {}, 3},
        CuttingCase{"EmptyTextIsTheEmptyWord", "", {""}, {"CAT"}, 1},
        CuttingCase{"NothingTrimmed", " CAT ,DOG\t", {" CAT ", "DOG\t"}, {"CAT", "DOG"}, 2},
        CuttingCase{"NineUnitsEnterTenDoNot",
                    "ABCDEFGHI\nABCDEFGHIJ\nABCDEFGHIJKLMNOP",
                    {"ABCDEFGHI"},
                    {"ABCDEFGHIJ", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
                    1},
        // Lengths count UTF-16 units, not bytes: nine Cyrillic letters are eighteen bytes.
        CuttingCase{"LengthInUtf16Units", "ДОСТОПРИМ\nİSTANBULU", {"ДОСТОПРИМ", "İSTANBULU"}, {}, 2},
        // A letter outside the basic plane counts two units: eight letters and one such letter
        // make ten.
        CuttingCase{"AstralLetterCountsTwo",
                    "ABCDEFGH\xF0\x9D\x90\x80\nABCDEFG\xF0\x9D\x90\x80",
                    {"ABCDEFG\xF0\x9D\x90\x80"},
                    {"ABCDEFGH\xF0\x9D\x90\x80"},
                    1},
        CuttingCase{"RepeatedWordStoredOnce", "CAT\nCAT,CAT\nDOG", {"CAT", "DOG"}, {}, 2}),
    [](const ::testing::TestParamInfo<CuttingCase>& info) { return info.param.name; });

// No case folding takes place on either side, so the caller must ask for a word in the same
// letters the list uses.
TEST(WordValidityTest, LookupIsExactOnCaseAndForm) {
    DictionaryInfoAsset asset("test", "unused");
    asset.AddWordsFromText("CAT\nşeker\nİZMİR");
    EXPECT_TRUE(asset.CheckIfWordPrefixIsValid(u"CAT"));
    EXPECT_FALSE(asset.CheckIfWordPrefixIsValid(u"cat"));
    EXPECT_FALSE(asset.CheckIfWordPrefixIsValid(u"Cat"));
    EXPECT_TRUE(asset.CheckIfWordPrefixIsValid(u"şeker"));
    EXPECT_FALSE(asset.CheckIfWordPrefixIsValid(u"ŞEKER"));
    EXPECT_TRUE(asset.CheckIfWordPrefixIsValid(u"İZMİR"));
    // Dotless capital I is another letter.
    EXPECT_FALSE(asset.CheckIfWordPrefixIsValid(u"IZMIR"));
    // Whole words only, despite the name.
    EXPECT_FALSE(asset.CheckIfWordPrefixIsValid(u"CA"));
}

// The numbers are multiples of 7919, so all 5000 words differ. The largest is 4999 * 7919 =
// 39587081, which with the leading W makes nine units, the longest word the set takes.
TEST(WordValidityTest, SetHoldsManyWordsAcrossRegrowth) {
    WordSet set;
    std::vector<std::u16string> words;
    for (int i = 0; i < 5000; ++i) words.push_back(ToUtf16("W" + std::to_string(i * 7919)));
    for (const auto& w : words) EXPECT_TRUE(set.Add(w));
    // Add tells whether the word was new, so the second round must answer false each time and
    // leave the count as it was.
    for (const auto& w : words) EXPECT_FALSE(set.Add(w));
    EXPECT_EQ(set.Count(), words.size());
    for (const auto& w : words) ASSERT_TRUE(set.Contains(w));
    // W0 and W7919 are in the set, but W1 is not. The empty word must not be found either until it
    // is added, however many free places the set has.
    EXPECT_FALSE(set.Contains(u"W1"));
    EXPECT_FALSE(set.Contains(u""));
    std::vector<std::u16string> held = set.Words();
    // The order in which the set returns its words is not relied on, so both sides are sorted
    // before they are compared.
    std::sort(held.begin(), held.end());
    std::sort(words.begin(), words.end());
    EXPECT_EQ(held, words);
    // Longer words cannot be held.
    EXPECT_FALSE(set.Add(u"ABCDEFGHIJ"));
    // Asking for a word that is too long is allowed and answers false; its first nine units are
    // not looked up instead.
    EXPECT_FALSE(set.Contains(u"ABCDEFGHIJ"));
    EXPECT_TRUE(set.Add(u""));
    EXPECT_TRUE(set.Contains(u""));
}

TEST(WordValidityTest, InitAgainAddsNothingNew) {
    // Serves the same two words for any path under the prefix. The provider is registered for the
    // whole process, so the id is kept to remove it again further down.
    int id = Engine::Resources::AddProvider(
        "dicttest-init/", [](std::string_view) -> std::optional<std::string> { return std::string("CAT\nDOG"); });
    DictionaryInfoAsset asset("test", "dicttest-init/words");
    asset.Init();
    // The second call must leave the count at 2, whether or not it reads the text again, because a
    // word is stored once.
    asset.Init();
    EXPECT_EQ(asset.WordDict().Count(), 2u);
    Engine::Resources::RemoveProvider(id);

    DictionaryInfoAsset missing("missing", "dicttest-nothing-here/words");
    // A path that no provider serves throws, and the set stays empty instead of being filled with
    // something partial.
    EXPECT_THROW(missing.Init(), MissingWordListError);
    EXPECT_TRUE(missing.WordDict().Empty());
}

// A world with a LocalizationManager on a given language and word lists served from memory.
class DictionaryManagerTest : public ::testing::Test {
protected:
    // The provider answers from lists_ by full path, and a path without an entry gives nothing,
    // which is how a missing word list is played. It may run on a worker thread, so lists_ may be
    // changed only while no list is being read.
    void SetUp() override {
        providerId_ =
            Engine::Resources::AddProvider("dicttest/", [this](std::string_view path) -> std::optional<std::string> {
                // A held list is read only once the test lets it go (gate_).
                if (gate_.valid() && path == "dicttest/en/words") gate_.wait();
                auto it = lists_.find(std::string(path));
                if (it == lists_.end()) return std::nullopt;
                return it->second;
            });
        lists_["dicttest/en/words"] = "CAT\nDOG\nEMU";
        lists_["dicttest/tr/words"] = "KEDİ\nKÖPEK";
        lists_["dicttest/de/words"] = "HUND";
    }
    // The provider's lambda holds a pointer to this fixture, so it has to be removed before the
    // fixture goes away.
    void TearDown() override { Engine::Resources::RemoveProvider(providerId_); }

    // Call this before MakeManager: the manager picks its first list from the language it finds
    // when it starts.
    void MakeLocalization(const std::string& language) {
        auto* localization =
            Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
        localization->language = language;
    }

    // The manager's lists load on a worker: this lets them finish and be taken in.
    void Settle() {
        // Waiting comes first in each round, so the step that follows finds the finished work and
        // can take it in on the main thread. Further rounds cover work that is started by a step.
        for (int i = 0; i < 3; ++i) {
            Engine::Tasks::WaitForWorkers();
            world_.Step();
        }
    }

    // The object is created inactive so that the manager does not start before its entries are in
    // place. Pass false for settle when a word list is being held back, since settling waits for
    // the workers.
    DictionaryManager* MakeManager(bool settle = true) {
        Engine::GameObject* object = Engine::GameObject::Create("DictionaryManager", nullptr, false);
        auto* manager = object->AddComponent<DictionaryManager>();
        english_ = std::make_shared<EnglishWordMeaningsProvider>();
        // The entries are chosen to tell mistakes apart. The second German one points to the
        // English list, so a wrong choice would make CAT valid, and the French one has a path that
        // serves nothing.
        manager->dictionaryInfos = {
            {"en", std::make_shared<DictionaryInfoAsset>("English", "dicttest/en/words", english_)},
            {"tr", std::make_shared<DictionaryInfoAsset>("Turkish", "dicttest/tr/words")},
            {"de", std::make_shared<DictionaryInfoAsset>("German", "dicttest/de/words")},
            {"de", std::make_shared<DictionaryInfoAsset>("SecondGerman", "dicttest/en/words")},
            {"fr", std::make_shared<DictionaryInfoAsset>("FrenchWithoutList", "dicttest/fr/words")},
        };
        // Starts the manager, which now finds the entries above and picks the one for the current
        // language.
        object->SetActive(true);
        if (settle) Settle();
        return manager;
    }

    // Raises the event without touching the language stored in the localization manager, so what
    // the manager does next follows from the code passed here.
    void ChangeLanguage(const std::string& code) {
        Manager::LocalizationManager::LanguageChanged().Invoke(code);
        Settle();
    }

    Engine::World world_;
    Engine::ScopedLogCapture log_;
    std::map<std::string, std::string> lists_;
    // Not valid by default, and then nothing waits. A test that sets it must do so before the
    // manager starts reading and must release it before settling.
    std::shared_future<void> gate_;
    int providerId_ = 0;
    std::shared_ptr<EnglishWordMeaningsProvider> english_;
};

TEST_F(DictionaryManagerTest, CurrentLanguageChosenOnCreationAndOnEveryChange) {
    MakeLocalization("en");
    MakeManager();
    EXPECT_TRUE(log_.Contains("DictionaryManager ready:English", Engine::LogLevel::Info));
    EXPECT_TRUE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    EXPECT_FALSE(DictionaryManager::CheckIfWordIsValid(u"KEDİ"));
    EXPECT_TRUE(DictionaryManager::HasMeaningProvider());
    // Kept to compare with the size after coming back to English: choosing a list again must not
    // add to it.
    const size_t englishSize = DictionaryManager::CurrentDictionaryInfoAsset()->WordDict().Count();

    ChangeLanguage("tr");
    EXPECT_TRUE(log_.Contains("DictionaryManager changed:Turkish", Engine::LogLevel::Info));
    EXPECT_TRUE(DictionaryManager::CheckIfWordIsValid(u"KEDİ"));
    EXPECT_FALSE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    // No provider: no meanings, but the validity test still works.
    EXPECT_FALSE(DictionaryManager::HasMeaningProvider());

    ChangeLanguage("en");
    EXPECT_TRUE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    EXPECT_EQ(DictionaryManager::CurrentDictionaryInfoAsset()->WordDict().Count(), englishSize);

    // Two entries for one code: the first serves.
    ChangeLanguage("de");
    EXPECT_EQ(DictionaryManager::CurrentDictionaryInfoAsset()->name(), "German");
    // CAT is in the second entry's list, so this also shows that the two entries for one code are
    // not merged.
    EXPECT_FALSE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
}

// Loading has three stages that are checked in turn: the list is current but still being read, it
// has been taken in, and it is chosen again later without a new read.
TEST_F(DictionaryManagerTest, AWordIsInvalidUntilItsListHasLoadedOffTheMainThread) {
    MakeLocalization("en");
    std::promise<void> release;
    gate_ = release.get_future().share();
    // Must not settle here: the worker is blocked on the gate, and waiting for it on this thread
    // would never end.
    MakeManager(false);
    // The list is current at once and being read on a worker; the main thread did not wait.
    EXPECT_EQ(DictionaryManager::CurrentDictionaryInfoAsset()->name(), "English");
    world_.Step();
    // A list that is still loading rejects its words with a plain false. The query neither waits
    // nor fails.
    EXPECT_FALSE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    EXPECT_FALSE(DictionaryManager::CurrentDictionaryInfoAsset()->Loaded());
    // Opens the gate. It has to come before Settle, which waits for the worker that stands behind
    // it.
    release.set_value();
    Settle();
    EXPECT_TRUE(DictionaryManager::CurrentDictionaryInfoAsset()->Loaded());
    EXPECT_TRUE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    // Chosen again, a loaded list is not read again.
    lists_["dicttest/en/words"] = "OWL";
    // Goes away and back, so that English is really chosen a second time. The new text "OWL" is
    // not seen because the words already loaded are kept.
    ChangeLanguage("tr");
    ChangeLanguage("en");
    EXPECT_TRUE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    EXPECT_FALSE(DictionaryManager::CheckIfWordIsValid(u"OWL"));
}

// "EN" does not match the entry "en", so no list becomes current. The static queries have to cope
// with that and answer false, not fail on the null asset.
TEST_F(DictionaryManagerTest, CodesCompareExactly) {
    MakeLocalization("EN");
    MakeManager();
    EXPECT_EQ(DictionaryManager::CurrentDictionaryInfoAsset(), nullptr);
    EXPECT_FALSE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    EXPECT_FALSE(DictionaryManager::HasMeaningProvider());
    EXPECT_TRUE(log_.Contains("No dictionary for the language \"EN\"", Engine::LogLevel::Error));
    // With no provider the meaning requests answer none at once.
    auto single = DictionaryManager::GetMeaningsOfAWordAsync(u"CAT");
    ASSERT_TRUE(single.IsCompletedSuccessfully());
    EXPECT_FALSE(single.Result().has_value());
    auto multi = DictionaryManager::GetMeaningsOfAWordMultiAsync({u"CAT"});
    ASSERT_TRUE(multi.IsCompletedSuccessfully());
    EXPECT_FALSE(multi.Result().has_value());
}

// The manager starts with no localization manager to ask. Any line at Error level is enough here,
// as the wording is not part of the check.
TEST_F(DictionaryManagerTest, WithoutLocalizationTheErrorIsLoggedAndEveryWordRejected) {
    MakeManager();
    EXPECT_EQ(DictionaryManager::CurrentDictionaryInfoAsset(), nullptr);
    EXPECT_FALSE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    bool loggedError = false;
    for (const auto& e : log_.Sink().Entries()) loggedError |= e.level == Engine::LogLevel::Error;
    EXPECT_TRUE(loggedError);
}

// A failed load does not undo the choice: the entry stays current with an empty set, so lookups
// answer false, and the ready line is logged as well as the error.
TEST_F(DictionaryManagerTest, AnEntryWithoutWordListStaysCurrentAndRejectsEverything) {
    MakeLocalization("fr");
    MakeManager();
    ASSERT_NE(DictionaryManager::CurrentDictionaryInfoAsset(), nullptr);
    EXPECT_EQ(DictionaryManager::CurrentDictionaryInfoAsset()->name(), "FrenchWithoutList");
    EXPECT_FALSE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    EXPECT_TRUE(log_.Contains("no word list at 'dicttest/fr/words'", Engine::LogLevel::Error));
    EXPECT_TRUE(log_.Contains("DictionaryManager ready:FrenchWithoutList", Engine::LogLevel::Info));
}

// Differs from a first choice that finds no entry, which leaves nothing current. Here the player
// keeps the English list, and the error names both the unknown code and the list that stays.
TEST_F(DictionaryManagerTest, ChangeToALanguageWithoutEntryKeepsTheCurrentList) {
    MakeLocalization("en");
    MakeManager();
    ChangeLanguage("xx");
    EXPECT_TRUE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    EXPECT_TRUE(log_.Contains("no dictionary for the language \"xx\"; English stays current", Engine::LogLevel::Error));
}

// While its object is inactive the manager does not react to the event, so English stays current.
// Once active again it must react to the next event, which KÖPEK from the Turkish list proves.
TEST_F(DictionaryManagerTest, InactiveManagerIgnoresLanguageChanges) {
    MakeLocalization("en");
    DictionaryManager* manager = MakeManager();
    manager->gameObject()->SetActive(false);
    ChangeLanguage("tr");
    EXPECT_TRUE(DictionaryManager::CheckIfWordIsValid(u"CAT"));
    manager->gameObject()->SetActive(true);
    ChangeLanguage("tr");
    EXPECT_TRUE(DictionaryManager::CheckIfWordIsValid(u"KÖPEK"));
}

TEST(DictionaryManagerDefaults, TheShippedEnglishListJudgesItsOwnWords) {
    std::optional<std::string> text = Engine::Resources::LoadText("en/words");
    // Without the shipped list there is nothing to judge, so the test is skipped, not failed.
    if (!text) GTEST_SKIP() << "no English word list shipped";
    // Takes the text up to the first line feed, or all of it if there is none. This relies on the
    // first line being one word of at most nine units without a comma. A carriage return at its
    // end would do no harm, as the list keeps it too.
    std::string first = text->substr(0, text->find('\n'));
    Engine::World world;
    Engine::ScopedLogCapture log;
    Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>()->language = "en";
    // Created active, unlike in MakeManager, so the manager starts with its own default entries.
    // The localization manager and its language have to be there before this line.
    Engine::GameObject::Create("DictionaryManager")->AddComponent<DictionaryManager>();
    // The ready line appears when the entry is chosen, before its words have been taken in, so it
    // is checked ahead of the settling loop.
    EXPECT_TRUE(log.Contains("DictionaryManager ready:DictionaryInfo_en", Engine::LogLevel::Info));
    for (int i = 0; i < 3; ++i) {
        Engine::Tasks::WaitForWorkers();
        world.Step();
    }
    EXPECT_TRUE(DictionaryManager::CheckIfWordIsValid(ToUtf16(first))) << first;
    EXPECT_TRUE(DictionaryManager::HasMeaningProvider());
}

// Needs no world, since it looks at the default entries without loading any words. The equal sizes
// make a language added without an entry, or an entry too many, fail here.
TEST(DictionaryManagerDefaults, EveryInterfaceLanguageHasAnEntryWithItsWordList) {
    auto infos = DictionaryManager::DefaultDictionaryInfos();
    ASSERT_EQ(infos.size(), Manager::LocalizationManager::Languages().size());
    for (const auto& info : infos) {
        EXPECT_EQ(info.dictionaryInfoAsset->DictionaryAsset(), info.language + "/words");
        bool hasProvider = info.dictionaryInfoAsset->WordMeaningsProvider() != nullptr;
        // Comparing two truth values checks both directions: English and Turkish must have a
        // provider, and no other language may have one.
        EXPECT_EQ(hasProvider, info.language == "en" || info.language == "tr") << info.language;
    }
}

}  // namespace
