// Which language's provider serves the requests, and how it follows language changes.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Strings.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/model/PuzzleProviderManager.h"
#include "game/puzzle/supply/PuzzleWordsProviderBase.h"
#include "game/puzzle/supply/PuzzleWordsProviders.h"

#include <gtest/gtest.h>

namespace {

using Lexora::PuzzleProviderManager;

// A provider that answers with a puzzle named after itself and remembers what was asked.
class RecordingProvider : public PuzzleWordsProviderBase {
public:
    // The name is inherited from the base class. The manager writes it to its log, and Answer
    // turns it into the plate.
    explicit RecordingProvider(std::string assetName) { name = std::move(assetName); }
    std::shared_ptr<const Puzzle> GetPuzzle(int32_t n) override { return Answer("regular", n); }
    std::shared_ptr<const Puzzle> GetHardPuzzle(int32_t n) override { return Answer("hard", n); }
    std::shared_ptr<const Puzzle> GetDailyPuzzle(int32_t n) override { return Answer("daily", n); }
    std::vector<std::string> requests;

private:
    // Builds a new puzzle for each request, with the provider's name as its letters, so a test can
    // tell from the result alone who answered.
    std::shared_ptr<const Puzzle> Answer(const std::string& kind, int32_t n) {
        requests.push_back(kind + " " + std::to_string(n));
        auto p = std::make_shared<Puzzle>();
        p->letters = Engine::Strings::ToUtf16(name);
        return p;
    }
};

// Every test starts with German as the interface language and three providers that differ only by
// name. Tests choose which of them to register, and under which codes, through MakeManager.
class ProviderManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* loc = GameObject::Create("LocalizationManager", nullptr, false);
        localization = loc->AddComponent<Manager::LocalizationManager>();
        localization->language = "de";
        loc->SetActive(true);
    }

    // The object stays inactive until the entries are in place, because the manager looks for its
    // provider when it starts and would otherwise search an empty list.
    PuzzleProviderManager* MakeManager(std::vector<PuzzleProviderManager::PuzzleWordsProvider> entries) {
        GameObject* object = GameObject::Create("PuzzleProviderManager", nullptr, false);
        auto* manager = object->AddComponent<PuzzleProviderManager>();
        manager->puzzleWordsProviders = std::move(entries);
        object->SetActive(true);
        return manager;
    }

    // This is a real request and adds "regular 1" to the provider's list, so tests that compare
    // whole request lists call GetPuzzle themselves.
    static std::u16string Served(PuzzleProviderManager* manager) { return manager->GetPuzzle(1)->letters; }

    using GameObject = Engine::GameObject;
    Engine::World world;
    Manager::LocalizationManager* localization = nullptr;
    std::shared_ptr<RecordingProvider> english = std::make_shared<RecordingProvider>("English");
    std::shared_ptr<RecordingProvider> german = std::make_shared<RecordingProvider>("German");
    std::shared_ptr<RecordingProvider> french = std::make_shared<RecordingProvider>("French");
};

// German is chosen although English comes first in the list, so the code decides and not the
// position. Requests of all three kinds then go to that provider with their numbers unchanged, and
// the other one receives nothing.
TEST_F(ProviderManagerTest, InterfaceLanguageChoosesTheProviderWhenCreated) {
    // Capturing starts before the manager is made, since the ready message is written while it
    // starts.
    Engine::ScopedLogCapture log;
    auto* manager = MakeManager({{"en", english}, {"de", german}});
    EXPECT_EQ(PuzzleProviderManager::puzzleWordsProvider(), german);
    EXPECT_TRUE(log.Contains("PuzzleWordsProvider ready:German", Engine::LogLevel::Info));
    manager->GetPuzzle(12);
    manager->GetHardPuzzle(3);
    manager->GetDailyPuzzle(45);
    EXPECT_EQ(german->requests, (std::vector<std::string>{"regular 12", "hard 3", "daily 45"}));
    EXPECT_TRUE(english->requests.empty());
}

// The search stops at the first match, so a later entry with the same code is never served.
TEST_F(ProviderManagerTest, FirstOfTwoEntriesWithTheSameCodeIsUsed) {
    auto* manager = MakeManager({{"de", german}, {"de", french}});
    EXPECT_EQ(Served(manager), u"German");
}

// Only the event is raised here; the test does not set the language field. Each provider must end
// up with exactly one request, which shows that the old one gets nothing more after a switch.
TEST_F(ProviderManagerTest, FollowsLanguageChangesAndBack) {
    auto* manager = MakeManager({{"en", english}, {"de", german}, {"fr", french}});
    Engine::ScopedLogCapture log;
    Manager::LocalizationManager::LanguageChanged().Invoke("fr");
    EXPECT_TRUE(log.Contains("OnLanguageChanged fr fr", Engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("OnLanguageChanged puzzleWordsProvider French", Engine::LogLevel::Info));
    manager->GetPuzzle(7);
    Manager::LocalizationManager::LanguageChanged().Invoke("en");
    manager->GetPuzzle(7);
    EXPECT_EQ(french->requests, std::vector<std::string>{"regular 7"});
    EXPECT_EQ(english->requests, std::vector<std::string>{"regular 7"});
}

// "EN" does not match "en". Starting the manager without a match only logs an error and leaves the
// current provider null; the exception comes with the first request.
TEST_F(ProviderManagerTest, CodesAreComparedExactlySoNoProviderIsAnErrorForRequests) {
    // Replaces the German set in SetUp, and must happen before the manager is made.
    localization->language = "en";
    Engine::ScopedLogCapture log;
    auto* manager = MakeManager({{"EN", english}});
    EXPECT_EQ(PuzzleProviderManager::puzzleWordsProvider(), nullptr);
    EXPECT_TRUE(log.Contains("No puzzle provider for the language \"en\"", Engine::LogLevel::Error));
    EXPECT_THROW(manager->GetPuzzle(1), Lexora::NoPuzzleProviderError);
    EXPECT_THROW(manager->GetDailyPuzzle(1), Lexora::NoPuzzleProviderError);
}

// Unlike a start without a match, a failed change leaves a working provider in place: the error is
// logged and German goes on answering.
TEST_F(ProviderManagerTest, ChangeToALanguageWithoutEntryKeepsTheCurrentProvider) {
    auto* manager = MakeManager({{"en", english}, {"de", german}});
    Engine::ScopedLogCapture log;
    Manager::LocalizationManager::LanguageChanged().Invoke("xx");
    EXPECT_TRUE(log.Contains("no puzzle provider for the language \"xx\"", Engine::LogLevel::Error));
    EXPECT_EQ(Served(manager), u"German");
}

// While the object is inactive, the event does not reach the manager, yet the current provider
// stays available through the static accessor. After activation it must react to the event again.
TEST_F(ProviderManagerTest, InactiveManagerIgnoresLanguageChanges) {
    auto* manager = MakeManager({{"en", english}, {"de", german}});
    manager->gameObject()->SetActive(false);
    Manager::LocalizationManager::LanguageChanged().Invoke("en");
    EXPECT_EQ(PuzzleProviderManager::puzzleWordsProvider(), german);
    manager->gameObject()->SetActive(true);
    Manager::LocalizationManager::LanguageChanged().Invoke("en");
    EXPECT_EQ(PuzzleProviderManager::puzzleWordsProvider(), english);
}

// Here the helper fills in the entries itself, so the object can be active from the start. With
// German set in SetUp, the provider is already chosen when the helper returns.
TEST_F(ProviderManagerTest, DefaultEntriesAreTheThirtyLanguageAssets) {
    GameObject* object = GameObject::Create("PuzzleProviderManager");
    Lexora::AddPuzzleProviderManager(object);
    auto* manager = object->GetComponent<PuzzleProviderManager>();
    ASSERT_EQ(manager->puzzleWordsProviders.size(), 30u);
    EXPECT_EQ(manager->puzzleWordsProviders.front().language, "en");
    EXPECT_EQ(PuzzleProviderManager::puzzleWordsProvider()->name, "GermanPuzzleWordsProvider");
    // Compares pointers: the entry holds the same shared asset that AssetFor returns, not a second
    // instance.
    EXPECT_EQ(PuzzleProviderManager::puzzleWordsProvider(), PuzzleWordsProviders::AssetFor("de"));
}

}  // namespace
