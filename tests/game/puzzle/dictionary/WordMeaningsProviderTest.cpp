// The word meanings providers against a scripted game server: the request bodies and RPC ids,
// the answers read back, and every failure ending in no meaning with one error logged.

#include "ScriptedGameServer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/online/connection/NakamaManager.h"
#include "tests/support/AwaitTask.h"
#include "game/puzzle/dictionary/DictionarySettings.h"
#include "game/puzzle/dictionary/EnglishWordMeaningsProvider.h"
#include "game/puzzle/dictionary/TurkishWordMeaningsProvider.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TarvoStudio::Auth::NakamaManager;
using TestSupport::ScriptedNakamaClient;
using Kind = ScriptedNakamaClient::Kind;

// Counts the entries present at the moment of the call, at Error level alone. Info lines, such as
// the logged request bodies, do not change the number.
size_t ErrorCount(const Engine::ScopedLogCapture& log) {
    auto entries = const_cast<Engine::ScopedLogCapture&>(log).Sink().Entries();
    return static_cast<size_t>(std::count_if(
        entries.begin(), entries.end(), [](const Engine::LogEntry& e) { return e.level == Engine::LogLevel::Error; }));
}

// GoogleTest builds a new fixture for each test, so the login count, the recorded calls and the
// log start empty every time.
class WordMeaningsProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager_ = Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
        client_ = std::make_shared<ScriptedNakamaClient>();
        // Has to come before the first request, because the providers reach the server through
        // this manager and not through a client of their own.
        manager_->SetClient(client_);
    }

    // Gives the same reply to each later call, whichever provider makes it. The lambda captures by
    // value, so the payload outlives this function. The time-out length keeps its default of 10
    // seconds.
    void Answer(Kind kind, std::string payload) {
        client_->script = [kind, payload](const ScriptedNakamaClient::Call&) {
            return ScriptedNakamaClient::Reply{kind, payload};
        };
    }

    // Returns a reference into the task, so the task must be a named variable that outlives the
    // use of the result. The check is an EXPECT because a GoogleTest ASSERT cannot be used in a
    // function that returns a value.
    template <typename T>
    static const T& Done(const Engine::Task<T>& task) {
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.Result();
    }

    // Declared first so that it exists before the other members and is destroyed after them. SetUp
    // creates game objects, which need a world.
    Engine::World world_;
    Engine::ScopedLogCapture log_;
    // Does not own the component; it is kept so tests can compare the manager's session with the
    // one sent along.
    NakamaManager* manager_ = nullptr;
    std::shared_ptr<ScriptedNakamaClient> client_;
    EnglishWordMeaningsProvider english_;
    TurkishWordMeaningsProvider turkish_;
};

// Compares whole strings, so a space after a colon or a comma, or a change in key order, would
// fail here.
TEST_F(WordMeaningsProviderTest, RequestBodiesAreCompactWithTheirKeysInOrder) {
    EXPECT_EQ(WordMeaningsProviderBase::MeaningRequestBody("en", u"CAT"), R"({"lang":"en","word":"CAT"})");
    EXPECT_EQ(WordMeaningsProviderBase::MeaningsRequestBody("tr", {u"A", u"B"}), R"({"lang":"tr","words":["A","B"]})");
    // Letters outside ASCII are written as they are; only JSON's own escapes are used.
    EXPECT_EQ(WordMeaningsProviderBase::MeaningRequestBody("tr", u"ÇAYİ"), "{\"lang\":\"tr\",\"word\":\"ÇAYİ\"}");
    // The word has four characters, A, a quote, B and a backslash. The quote and the backslash
    // each gain a backslash, which makes six characters in the body.
    EXPECT_EQ(WordMeaningsProviderBase::MeaningRequestBody("en", u"A\"B\\"), R"({"lang":"en","word":"A\"B\\"})");
    // An empty list is still written as an empty array; the key is not left out.
    EXPECT_EQ(WordMeaningsProviderBase::MeaningsRequestBody("en", {}), R"({"lang":"en","words":[]})");
}

TEST_F(WordMeaningsProviderTest, SingleWordCallsTheServerFunctionWithTheBodyAndReadsTheAnswer) {
    // The key "extra" is unknown to the reader and must be passed over without an error.
    Answer(Kind::Answer, R"({"success":true,"word":"CAT","definitions":["a small animal","a jazz player"],"extra":1})");
    // No world step is needed before reading the result: the scripted login and the scripted
    // answer are both complete already, so the request runs to its end within this call.
    auto task = english_.GetMeaningsAsync(u"CAT");
    const auto& response = Done(task);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->Succes);
    EXPECT_EQ(response->Word, std::u16string(u"CAT"));
    EXPECT_EQ(response->Definitions, (std::vector<std::string>{"a small animal", "a jazz player"}));
    // A missing error key gives an empty optional, not an empty text.
    EXPECT_FALSE(response->Error.has_value());

    ASSERT_EQ(client_->calls.size(), 1u);
    EXPECT_EQ(client_->calls[0].id, "get_dictionary_meaning");
    EXPECT_EQ(client_->calls[0].payload, R"({"lang":"en","word":"CAT"})");
    // The session made by the refresh goes with the call; the English provider logs the body.
    ASSERT_NE(client_->calls[0].session, nullptr);
    // Compares pointers: the call must carry the very session the manager holds, not an equal
    // copy.
    EXPECT_EQ(client_->calls[0].session, manager_->Session());
    EXPECT_EQ(client_->logins, 1);
    EXPECT_TRUE(log_.Contains(R"({"lang":"en","word":"CAT"})", Engine::LogLevel::Info));
    EXPECT_EQ(ErrorCount(log_), 0u);
}

// The request names A and then B while the server answers B and then A, so sorting the records or
// matching them to the request would show up here.
TEST_F(WordMeaningsProviderTest, ListCallReadsOneRecordPerResultInServerOrder) {
    // The outer success and the one in each record are independent: the list as a whole succeeds
    // although the record for A does not.
    Answer(Kind::Answer, R"({"success":true,"results":[{"success":true,"word":"B","definitions":["bee"]},)"
                         R"({"success":false,"word":"A","error":"not found"}]})");
    auto task = turkish_.GetMeaningsMultiAsync({u"A", u"B"});
    const auto& response = Done(task);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->Succes);
    ASSERT_TRUE(response->TarvoWordMeaningsProviderResponses.has_value());
    const auto& results = *response->TarvoWordMeaningsProviderResponses;
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Word, std::u16string(u"B"));
    EXPECT_TRUE(results[0].Succes);
    EXPECT_EQ(results[1].Word, std::u16string(u"A"));
    EXPECT_FALSE(results[1].Succes);
    EXPECT_EQ(results[1].Error, std::string("not found"));

    ASSERT_EQ(client_->calls.size(), 1u);
    EXPECT_EQ(client_->calls[0].id, "get_dictionary_meanings");
    EXPECT_EQ(client_->calls[0].payload, R"({"lang":"tr","words":["A","B"]})");
    EXPECT_TRUE(
        log_.Contains(R"(GetMeaningsMultiAsync Turkish:{"lang":"tr","words":["A","B"]})", Engine::LogLevel::Info));
}

// A refusal that arrives as a well-formed answer is not a failure of the request. The caller gets
// a response with its flag false and nothing is logged as an error, unlike the cases below, which
// give no response at all.
TEST_F(WordMeaningsProviderTest, AnUnsuccessfulAnswerIsReturnedAsItIs) {
    Answer(Kind::Answer, R"({"success":false,"error":"no such word"})");
    auto task = turkish_.GetMeaningsAsync(u"QQQ");
    const auto& response = Done(task);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->Succes);
    EXPECT_FALSE(response->Word.has_value());
    EXPECT_FALSE(response->Definitions.has_value());
    // The Turkish provider does not log the single-word body.
    EXPECT_FALSE(log_.Contains(R"({"lang":"tr","word":"QQQ"})"));
    EXPECT_EQ(ErrorCount(log_), 0u);
}

TEST_F(WordMeaningsProviderTest, MissingKeysAndNullsLeaveFalseOrNone) {
    // There is no success key, which reads as false. A null word becomes none, but a null inside
    // the definitions becomes an empty text, so the list keeps its length and "x" stays second.
    Answer(Kind::Answer, R"({"word":null,"definitions":[null,"x"]})");
    auto task = english_.GetMeaningsAsync(u"CAT");
    const auto& response = Done(task);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->Succes);
    EXPECT_FALSE(response->Word.has_value());
    EXPECT_EQ(response->Definitions, (std::vector<std::string>{"", "x"}));
}

// The texts are string literals, which live for the whole program, so the cases can hold plain
// pointers.
struct FailureCase {
    const char* name;
    Kind kind;
    const char* payload;
    const char* logged;  // a part of the one error line
};
// GoogleTest finds this by argument type and prints the case name when a check fails, instead of
// the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the existing fixture, so SetUp and the helpers are shared with the plain
// tests.
class WordMeaningsFailureTest : public WordMeaningsProviderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WordMeaningsFailureTest, EndsInNoMeaningWithOneErrorLogged) {
    const FailureCase& c = GetParam();
    // One reply serves both requests, so each payload has to be wrong for the single answer and
    // for the list answer alike.
    Answer(c.kind, c.payload);
    auto single = english_.GetMeaningsAsync(u"CAT");
    auto multi = turkish_.GetMeaningsMultiAsync({u"CAT", u"DOG"});
    // Both requests have started by now, so one stretch of 11 seconds carries them both past their
    // 10-second time-outs. The other kinds are complete without any step.
    if (c.kind == Kind::TimeOut) {
        EXPECT_FALSE(single.IsCompleted());
        world_.StepFor(11);
    }
    // The tasks themselves succeed. A failure is turned into an empty result, so callers test for
    // a value and need not catch anything.
    ASSERT_TRUE(single.IsCompletedSuccessfully());
    ASSERT_TRUE(multi.IsCompletedSuccessfully());
    EXPECT_FALSE(single.Result().has_value());
    EXPECT_FALSE(multi.Result().has_value());
    // One error for each of the two requests. A higher number would mean that one failure was
    // logged twice on its way up.
    EXPECT_EQ(ErrorCount(log_), 2u);
    // The single request names its word in the log line, while the list request below gives no
    // words.
    EXPECT_TRUE(log_.Contains(std::string("[EnglishWordMeaningsProvider] GetMeaningsAsync failed for CAT: ") + c.logged,
                              Engine::LogLevel::Error));
    EXPECT_TRUE(log_.Contains(std::string("[TurkishWordMeaningsProvider] GetMeaningsMultiAsync failed: ") + c.logged,
                              Engine::LogLevel::Error));
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores. GarbledJson breaks off in the middle of "true", whereas NotAnObject is
// valid JSON with the wrong outermost type.
INSTANTIATE_TEST_SUITE_P(
    Answers, WordMeaningsFailureTest,
    ::testing::Values(FailureCase{"ErrorAnswer", Kind::Fail, "server error 500", "server error 500"},
                      FailureCase{"GarbledJson", Kind::Answer, "{\"success\":tru", "the answer is not JSON"},
                      FailureCase{"NotAnObject", Kind::Answer, "[1,2]", "the answer is not a JSON object"},
                      FailureCase{"WrongType", Kind::Answer, R"({"success":"yes","results":[]})",
                                  "\"success\" is not true or false"},
                      FailureCase{"TimeOut", Kind::TimeOut, "", "the call timed out"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(WordMeaningsProviderTest, AResultOfTheWrongShapeFailsTheWholeListAnswer) {
    // The second result is a number where an object is expected. The first one is sound, yet it is
    // not handed out on its own: the caller gets no response at all.
    Answer(Kind::Answer, R"({"success":true,"results":[{"success":true,"word":"A"},7]})");
    auto task = english_.GetMeaningsMultiAsync({u"A"});
    EXPECT_FALSE(Done(task).has_value());
    EXPECT_TRUE(log_.Contains("an answer is not a JSON object", Engine::LogLevel::Error));
}

// The login comes first and its error ends the request, so nothing reaches the procedure call. The
// refusal text still appears in the log.
TEST_F(WordMeaningsProviderTest, AFailedLoginMakesNoCall) {
    client_->failLogin = true;
    auto task = english_.GetMeaningsAsync(u"CAT");
    EXPECT_FALSE(Done(task).has_value());
    EXPECT_TRUE(client_->calls.empty());
    EXPECT_TRUE(log_.Contains("login refused", Engine::LogLevel::Error));
}

// The scripted clock stands at 1700000000 and the token expires at 4000000000, so the second
// request finds the first session still valid and does not log in again.
TEST_F(WordMeaningsProviderTest, ASessionStillValidIsReusedForTheNextCall) {
    Answer(Kind::Answer, R"({"success":true})");
    (void)english_.GetMeaningsAsync(u"CAT");
    (void)english_.GetMeaningsAsync(u"DOG");
    EXPECT_EQ(client_->logins, 1);
    ASSERT_EQ(client_->calls.size(), 2u);
    EXPECT_EQ(client_->calls[1].session, client_->calls[0].session);
}

// The answers are released in reverse order, and each must reach the request that waits for it,
// not the one that started first.
TEST_F(WordMeaningsProviderTest, SeveralRequestsInFlightEachGetTheirOwnAnswer) {
    Answer(Kind::Hold, "");
    auto first = english_.GetMeaningsAsync(u"CAT");
    auto second = english_.GetMeaningsAsync(u"DOG");
    ASSERT_EQ(client_->held.size(), 2u);
    // The id is left empty: the answer finds its request through the held task, not through the
    // id. Setting the result also finishes the waiting request at once, without a world step.
    client_->held[1].SetResult(TarvoStudio::Auth::ApiRpc{"", R"({"success":true,"word":"DOG"})"});
    EXPECT_FALSE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(second.Result()->Word, std::u16string(u"DOG"));
    client_->held[0].SetResult(TarvoStudio::Auth::ApiRpc{"", R"({"success":true,"word":"CAT"})"});
    EXPECT_EQ(first.Result()->Word, std::u16string(u"CAT"));
}

// With no manager in the world there is nobody to ask, so both requests finish immediately, each
// logging one error.
TEST(WordMeaningsProviderNoServer, WithoutTheConnectionManagerBothEndInNoMeaning) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    EnglishWordMeaningsProvider english;
    auto single = english.GetMeaningsAsync(u"CAT");
    auto multi = english.GetMeaningsMultiAsync({u"CAT"});
    ASSERT_TRUE(single.IsCompletedSuccessfully());
    ASSERT_TRUE(multi.IsCompletedSuccessfully());
    EXPECT_FALSE(single.Result().has_value());
    EXPECT_FALSE(multi.Result().has_value());
    EXPECT_EQ(ErrorCount(log), 2u);
}

TEST(WordMeaningsProviderNoServer, WithoutAServerBothEndInNoMeaning) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    // Unlike the fixture, this test sets no client on the manager. The request is awaited through
    // the world and not assumed to be finished on return.
    Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
    TurkishWordMeaningsProvider turkish;
    auto single = turkish.GetMeaningsAsync(u"KEDİ");
    ASSERT_TRUE(TestSupport::AwaitTask(world, single));
    ASSERT_TRUE(single.IsCompletedSuccessfully());
    EXPECT_FALSE(single.Result().has_value());
    EXPECT_TRUE(log.Contains("no answer from the game server", Engine::LogLevel::Error));
}

TEST(WordMeaningsProviderAddresses, EachProviderNamesItsAddress) {
    WordMeaningsProviderBase base;
    EXPECT_EQ(base.ProviderUrl(), "");
    EXPECT_EQ(EnglishWordMeaningsProvider().ProviderUrl(), "/api/v1/getWordMeaning/en/");
    DictionarySettings settings;
    // The setting ends in a slash and the expected address has just one slash before "gts", so
    // joining the two must not double it.
    settings.turkishDictionaryUrl = "http://127.0.0.1:9/";
    DictionarySettings::OverrideForTests(settings);
    EXPECT_EQ(TurkishWordMeaningsProvider().ProviderUrl(), "http://127.0.0.1:9/gts?ara=");
    // The override outlives the provider that used it. Clearing it lets the next check, and any
    // later test, read the normal setting again.
    DictionarySettings::OverrideForTests(std::nullopt);
    // The shipped setting.
    EXPECT_EQ(DictionarySettings::Current().turkishDictionaryUrl, "https://sozluk.gov.tr");

    std::string error;
    // An empty text is refused like a wrong type, and the message names the key. The last check
    // covers input that is not JSON at all.
    EXPECT_FALSE(ParseDictionarySettings(R"({"turkishDictionaryUrl":""})", {}, &error));
    EXPECT_EQ(error, "turkishDictionaryUrl is not a non-empty text");
    EXPECT_FALSE(ParseDictionarySettings("nope", {}, &error));
}

// The base can be used directly: without a connection manager in the world, both requests are
// complete on return and hold no value.
TEST(WordMeaningsProviderBaseTest, TheBaseAnswersNoneAtOnce) {
    Engine::World world;
    WordMeaningsProviderBase base;
    auto single = base.GetMeaningsAsync(u"CAT");
    auto multi = base.GetMeaningsMultiAsync({u"CAT"});
    ASSERT_TRUE(single.IsCompletedSuccessfully());
    ASSERT_TRUE(multi.IsCompletedSuccessfully());
    EXPECT_FALSE(single.Result().has_value());
    EXPECT_FALSE(multi.Result().has_value());
}

}  // namespace
