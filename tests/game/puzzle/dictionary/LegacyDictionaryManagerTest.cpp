// The legacy dictionary manager: its packaged table upper-cased by the language's rules, its
// readiness, and the web lookup against a loopback server (percent-encoded Turkish lower case,
// the "error" rule, "343 " removed, every failure ending in none).

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/dictionary/DictionarySettings.h"
#include "game/puzzle/dictionary/LegacyDictionaryManager.h"
#include "game/puzzle/dictionary/WordMeaningsProviderBase.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Serves the tables that a test puts into tables_, which has to happen before the world is stepped
// and the manager loads. A path without an entry gives no value, and the manager takes that as a
// failed load.
class LegacyDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        providerId_ =
            Engine::Resources::AddProvider("legacytest/", [this](std::string_view path) -> std::optional<std::string> {
                auto it = tables_.find(std::string(path));
                if (it == tables_.end()) return std::nullopt;
                return it->second;
            });
    }
    // The provider's callback holds a pointer to this fixture, so it has to be removed while the
    // fixture still exists.
    void TearDown() override { Engine::Resources::RemoveProvider(providerId_); }

    // The manager reads "{language}/dictionary"; the language names the test's table.
    DictionaryManager* Make(const std::string& language) {
        auto* localization =
            Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
        localization->language = language;
        return Engine::GameObject::Create("DictionaryManager")->AddComponent<DictionaryManager>();
    }

    Engine::World world_;
    Engine::ScopedLogCapture log_;
    std::map<std::string, std::string> tables_;
    int providerId_ = 0;
};

TEST_F(LegacyDictionaryTest, TableIsReadyOneFrameAfterStartWithTheFirstItemOfAWord) {
    // "cat" and "Cat" both become the key CAT. The first one is kept, so the definition below is
    // "a pet" and not "second".
    tables_["legacytest/dictionary"] =
        R"({"dictionary":[{"w":"cat","m":["a pet"]},{"w":"Cat","m":["second"]},{"w":"dog","m":[]}]})";
    DictionaryManager* manager = Make("legacytest");
    EXPECT_FALSE(manager->isDictionaryReady);
    world_.Step();  // Start: the loading waits one frame
    EXPECT_FALSE(manager->isDictionaryReady);
    EXPECT_FALSE(manager->LookUpDictionary(u"CAT"));
    // Before the table is ready a lookup gives an empty list and does not fail.
    EXPECT_TRUE(manager->GetDefinition(u"CAT").empty());
    world_.Step();
    ASSERT_TRUE(manager->isDictionaryReady);
    EXPECT_EQ(manager->GetDefinition(u"CAT"), std::vector<std::string>{"a pet"});
    EXPECT_TRUE(manager->LookUpDictionary(u"DOG"));
    EXPECT_FALSE(manager->LookUpDictionary(u"cat"));  // keys are upper-cased; lookups are exact
    // An unknown word gives an empty list. DOG has no meanings in the table either, so only
    // LookUpDictionary tells a known word from an unknown one.
    EXPECT_TRUE(manager->GetDefinition(u"EMU").empty());
}

TEST_F(LegacyDictionaryTest, TurkishTableKeepsTheDottedCapitalI) {
    // The casing rules follow the language name, so this test needs the real "tr". The fixture's
    // provider covers only "legacytest/", hence a second one.
    int id = Engine::Resources::AddProvider("tr/dictionary", [](std::string_view) -> std::optional<std::string> {
        return std::string(R"({"dictionary":[{"w":"istanbul","m":["a city"]},{"w":"ılık","m":["warm"]}]})");
    });
    DictionaryManager* manager = Make("tr");
    world_.StepFrames(3);
    // Removed before the ASSERT, which would leave the test on failure and skip this line.
    Engine::Resources::RemoveProvider(id);
    ASSERT_TRUE(manager->isDictionaryReady);
    // Turkish turns i into İ and ı into I, so "istanbul" is filed as İSTANBUL and "ılık" as ILIK.
    EXPECT_TRUE(manager->LookUpDictionary(u"İSTANBUL"));
    EXPECT_FALSE(manager->LookUpDictionary(u"ISTANBUL"));
    EXPECT_TRUE(manager->LookUpDictionary(u"ILIK"));
}

TEST_F(LegacyDictionaryTest, AFailedLoadIsLoggedAndTheManagerIsReadyAllTheSame) {
    DictionaryManager* manager = Make("legacytest-missing");
    world_.StepFrames(3);
    // Ready means that the loading is over, not that it worked. If the flag stayed false after a
    // failure, a caller waiting for it would never go on.
    EXPECT_TRUE(manager->isDictionaryReady);
    EXPECT_TRUE(manager->dictionary.empty());
    EXPECT_TRUE(log_.Contains("no dictionary table at 'legacytest-missing/dictionary'", Engine::LogLevel::Error));
}

TEST_F(LegacyDictionaryTest, ABadItemKeepsTheWordsBeforeIt) {
    // The second item has no "w", and reading stops there: CAT is already in the table, while dog
    // behind it is not reached.
    tables_["legacytest/dictionary"] = R"({"dictionary":[{"w":"cat","m":["a pet"]},{"m":["no word"]},{"w":"dog"}]})";
    DictionaryManager* manager = Make("legacytest");
    world_.StepFrames(3);
    EXPECT_TRUE(manager->isDictionaryReady);
    EXPECT_TRUE(manager->LookUpDictionary(u"CAT"));
    EXPECT_FALSE(manager->LookUpDictionary(u"DOG"));
    EXPECT_TRUE(log_.Contains("a dictionary item has no word", Engine::LogLevel::Error));
}

// A loopback web service that records the query it was asked and answers from a table.
class LoopbackDictionaryService {
public:
    LoopbackDictionaryService() {
        server_.Get("/gts", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on a server thread while the test fills the answers and reads the
            // queries, so both containers are used under the mutex.
            std::lock_guard lock(mutex_);
            // The target keeps the percent-encoding as it was sent, while get_param_value returns
            // the decoded word. Tests can thus check the exact encoding and still key their
            // answers by plain text.
            queries_.push_back(request.target);
            auto it = answers_.find(request.get_param_value("ara"));
            if (it == answers_.end()) {
                response.status = 404;
                return;
            }
            response.set_content(it->second, "application/json");
        });
        // Bound here and not in the thread, so port_ is known before Address() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackDictionaryService() {
        // stop() makes listen_after_bind return; without it the join would wait forever. The join
        // is needed because destroying a thread that is still joinable ends the program.
        server_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Answer(std::string query, std::string body) {
        std::lock_guard lock(mutex_);
        answers_[std::move(query)] = std::move(body);
    }
    std::vector<std::string> Queries() {
        std::lock_guard lock(mutex_);
        return queries_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<std::string> queries_;
};

// Each round waits for the HTTP work and then steps the world, which lets waiting code go on. The
// limit is 10 s of real time, not world time, and it passes without a word, so the caller has to
// check the task.
template <typename T>
void Await(Engine::World& world, const Engine::Task<T>& task) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        Platform::Net::Http::WaitForIdle();
        world.Step();
    }
}

// Points the dictionary address at the loopback service and gives the manager an empty table, so
// any meaning a test sees must have come from the service.
class LegacyWebLookupTest : public LegacyDictionaryTest {
protected:
    void SetUp() override {
        LegacyDictionaryTest::SetUp();
        DictionarySettings settings;
        settings.turkishDictionaryUrl = service_.Address();
        DictionarySettings::OverrideForTests(settings);
        tables_["legacytest/dictionary"] = R"({"dictionary":[]})";
        manager_ = Make("legacytest");
    }
    void TearDown() override {
        // The override lives outside the fixture, so it is taken back here and does not reach
        // later tests.
        DictionarySettings::OverrideForTests(std::nullopt);
        LegacyDictionaryTest::TearDown();
    }
    std::optional<std::vector<std::string>> Lookup(std::u16string word) {
        auto task = manager_->GetMeaningsAsync(std::move(word));
        Await(world_, task);
        // None can mean that nothing was found or that the task did not succeed. This check marks
        // the second case as a failure, so a test that expects none cannot pass because of a
        // time-out.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : std::nullopt;
    }

    LoopbackDictionaryService service_;
    DictionaryManager* manager_ = nullptr;
};

TEST_F(LegacyWebLookupTest, AsksForTheTurkishLowerCaseWordPercentEncoded) {
    EXPECT_EQ(manager_->ProviderUrl(), service_.Address() + "/gts?ara=");
    service_.Answer(
        "ışık", R"([{"anlamlarListe":[{"anlam":"343 Aydınlık"},{"anlam":"Lamba 343 ışığı"}]},{"anlamlarListe":[]}])");
    // IŞIK becomes ışık by the Turkish rules, with ı and not i. The second entry has an empty
    // list, which adds nothing and does not spoil the first.
    EXPECT_EQ(Lookup(u"IŞIK"), (std::vector<std::string>{"Aydınlık", "Lamba ışığı"}));
    ASSERT_EQ(service_.Queries().size(), 1u);
    // In UTF-8 ı is C4 B1 and ş is C5 9F, so the three Turkish letters take two escapes each and k
    // stays as it is.
    EXPECT_EQ(service_.Queries()[0], "/gts?ara=%C4%B1%C5%9F%C4%B1k");
    // A word with characters that mean something in an address travels as itself.
    service_.Answer("a&b c", R"([{"anlamlarListe":[{"anlam":"x"}]}])");
    // Sent as it is, the & would end the parameter after "a" and the service would find no answer.
    // The match shows that the whole word arrived.
    EXPECT_EQ(Lookup(u"A&B C"), std::vector<std::string>{"x"});
}

TEST_F(LegacyWebLookupTest, AnAnswerContainingErrorGivesAnEmptyList) {
    service_.Answer("kedi", R"({"error":"Sonuç bulunamadı"})");
    // Expects a list that is present but empty; none would not compare equal.
    EXPECT_EQ(Lookup(u"KEDİ"), std::vector<std::string>{});
}

TEST_F(LegacyWebLookupTest, EveryOtherFailureGivesNoneSilently) {
    service_.Answer("bos", "[]");                                       // no answer
    service_.Answer("yalnz", R"([{"anlamlarListe":[]}])");              // no meanings
    service_.Answer("nesne", R"({"anlamlarListe":[{"anlam":"x"}]})");   // not an array
    service_.Answer("bozuk", R"([{"anlamlarListe":[{"anlam":)");        // not JSON
    service_.Answer("sekl", R"([{"anlamlarListe":[{"baska":"x"}]}])");  // a meaning without text
    // The first five words have a body set above. YOK has none, so the service answers it with
    // 404.
    for (const char16_t* word : {u"BOS", u"YALNZ", u"NESNE", u"BOZUK", u"SEKL", u"YOK"}) {
        EXPECT_FALSE(Lookup(word).has_value());
    }
    auto entries = log_.Sink().Entries();
    // The log covers the whole test, so loading the empty table during the first lookups must not
    // leave an error entry either.
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                             [](const Engine::LogEntry& e) { return e.level == Engine::LogLevel::Error; }));
}

TEST_F(LegacyWebLookupTest, GetResultAsJsonAsyncGivesTheBodyNoneOrAnError) {
    service_.Answer("cat", "{\"ok\":1}");
    auto found = WordMeaningsProviderBase::GetResultAsJsonAsync(service_.Address() + "/gts?ara=", "cat");
    Await(world_, found);
    EXPECT_EQ(found.Result(), std::optional<std::string>("{\"ok\":1}"));
    // No answer is set for "dog", so the service returns 404. That completes the task with none,
    // whereas the refused connection below makes the task itself fail.
    auto missing = WordMeaningsProviderBase::GetResultAsJsonAsync(service_.Address() + "/gts?ara=", "dog");
    Await(world_, missing);
    EXPECT_EQ(missing.Result(), std::nullopt);
    // Nothing listens on port 9 of the loopback address.
    auto refused = WordMeaningsProviderBase::GetResultAsJsonAsync("http://127.0.0.1:9/gts?ara=", "cat");
    Await(world_, refused);
    EXPECT_TRUE(refused.IsFaulted());
}

TEST(PercentEncodeTest, KeepsUnreservedCharactersOnly) {
    EXPECT_EQ(WordMeaningsProviderBase::PercentEncode("abcXYZ019-._~"), "abcXYZ019-._~");
    EXPECT_EQ(WordMeaningsProviderBase::PercentEncode("a b&c=d/e?f#g%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25");
    // ç lies outside ASCII and is encoded byte by byte: two UTF-8 bytes give two escapes.
    EXPECT_EQ(WordMeaningsProviderBase::PercentEncode("ç"), "%C3%A7");
}

}  // namespace
