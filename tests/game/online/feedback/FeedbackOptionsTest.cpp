// The feedback's wire forms: the reasons as the game server sends them, and the answers the
// game sends back, byte for byte; and the two procedures' calls and failures.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/online/connection/NakamaManager.h"
#include "game/online/feedback/FeedbackOptions.h"
#include "game/online/feedback/FeedbackRpc.h"
#include "tests/game/puzzle/dictionary/ScriptedGameServer.h"

#include <gtest/gtest.h>

namespace {

using namespace TarvoStudio::FeedbackSystem;
using Type = OptionControllerType;

// The document lists the keys as b, a, c, d while the walk gives a, b, c, d, so the table's order
// comes from the keys and not from the text. A key's type is not stored beside its label: TypeOf
// works it out from which of the two detail lists names the key.
TEST(FeedbackOptionsTest, ReasonsAreListedByKeyAndTypedByTheirDetailLists) {
    const FeedbackOptionsParent parent = ParseFeedbackOptionsParent(R"({"feedback_options":{
        "options":{"b":"Too hard","a":"Boring","c":"Bad words","d":"Other"},
        "options_type":{"select_words_key":["c","d"],"text_words_key":["d","b"]}}})");
    const FeedbackOptions& options = parent.feedback_options;
    // Fatal on purpose: the lines below dereference Options, which holds nothing when the table is
    // missing.
    ASSERT_TRUE(options.HasOptionTable());
    std::vector<std::string> keys;
    for (const auto& [key, label] : *options.Options) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(options.Options->at("b"), "Too hard");
    // "a" stands in neither list, so picking it asks for no further detail.
    EXPECT_EQ(options.TypeOf("a"), Type::OnlySelectable);
    EXPECT_EQ(options.TypeOf("b"), Type::SelectByText);
    EXPECT_EQ(options.TypeOf("c"), Type::SelectByWord);
    EXPECT_EQ(options.TypeOf("d"), Type::SelectByWord) << "a key in both lists is a word option";
}

TEST(FeedbackOptionsTest, MemberNamesMatchWithoutRegardToCaseAndTheTypesMayBeMissing) {
    // Each level is spelled in another case here: the wrapper, its two members and the word list.
    // The text list is absent, which counts as a list without keys.
    const FeedbackOptionsParent parent =
        ParseFeedbackOptionsParent(R"({"Feedback_Options":{"OPTIONS":{"x":"X"},"Options_Type":{"Select_Words_Key":["x"]}}})");
    EXPECT_EQ(parent.feedback_options.Options->size(), 1u);
    EXPECT_EQ(parent.feedback_options.TypeOf("x"), Type::SelectByWord);
    // An empty table is still a table. HasOptionTable tells it apart from a missing or null one,
    // which the parser refuses in the next test.
    const FeedbackOptionsParent bare = ParseFeedbackOptionsParent(R"({"feedback_options":{"options":{}}})");
    EXPECT_TRUE(bare.feedback_options.HasOptionTable());
    EXPECT_TRUE(bare.feedback_options.Options->empty());
}

TEST(FeedbackOptionsTest, UnreadableAnswersAreRefusedWithAClearError) {
    // The cases go from the outside in: text that is no JSON, a root that is not an object, a
    // missing wrapper, a missing or null table, and then values of the wrong type. The last two
    // show that the type lists may be left out, but once present they must be arrays of strings.
    for (const char* text : {"", "not json", "[]", R"({"other":1})", R"({"feedback_options":{}})",
                             R"({"feedback_options":{"options":null}})", R"({"feedback_options":{"options":{"a":3}}})",
                             R"({"feedback_options":{"options":{"a":"A"},"options_type":{"text_words_key":"a"}}})",
                             R"({"feedback_options":{"options":{"a":"A"},"options_type":{"select_words_key":[1]}}})"}) {
        // All cases must end in the same exception type, so that a caller needs one handler. A
        // JSON library's own exception escaping for "not json" would fail here.
        EXPECT_THROW(ParseFeedbackOptionsParent(text), FeedbackFormatError) << text;
    }
}

// The answers exactly as they go over the wire.
TEST(FeedbackOptionsTest, PayloadsAreWrittenMemberByMemberInTheServersOrder) {
    // A row holds the key, its type, whether it was picked, the chosen words and the typed text.
    // Two rows are there for their edges: d_none is picked but has no words, and f_unpicked still
    // carries text although it is not picked.
    const std::vector<FeedbackAnswerRow> rows = {
        {"a_boring", Type::OnlySelectable, true, {}, {}},
        {"b_hard", Type::OnlySelectable, false, {}, {}},
        {"c_words", Type::SelectByWord, true, {"KÖY", "EV"}, {}},
        {"d_none", Type::SelectByWord, true, {}, {}},
        {"e_text", Type::SelectByText, true, {}, "too \"slow\"\nreally"},
        {"f_unpicked", Type::SelectByText, false, {}, "left over"},
    };
    // The comparison is on whole strings, so member order and the absence of spaces count. An
    // unpicked row leaves no member at all, not a false one: rows 0 and 1 together give just
    // "a_boring":true. A picked word row writes its detail even when the list is empty, as d_none
    // does with []. The expected texts are raw literals, so \" and \n in them are JSON escapes,
    // while the row's own text holds a real quote and a real line break.
    const struct {
        std::string payload;
        std::string expected;
    } cases[] = {
        {FeedbackResponseJson(12, "en", LikeFeedback()), R"({"level":12,"lang":"en","feedback":{"like":true}})"},
        {FeedbackResponseJson(1, "tr", DislikeFeedback({})), R"({"level":1,"lang":"tr","feedback":{"dont_like":true}})"},
        {FeedbackResponseJson(3, "de", DislikeFeedback({rows[0], rows[1]})),
         R"({"level":3,"lang":"de","feedback":{"dont_like":true,"a_boring":true}})"},
        {FeedbackResponseJson(3, "de", DislikeFeedback({rows[2]})),
         R"({"level":3,"lang":"de","feedback":{"dont_like":true,"c_words":true,"c_words_detail":["KÖY","EV"]}})"},
        {FeedbackResponseJson(3, "de", DislikeFeedback({rows[3]})),
         R"({"level":3,"lang":"de","feedback":{"dont_like":true,"d_none":true,"d_none_detail":[]}})"},
        {FeedbackResponseJson(3, "de", DislikeFeedback({rows[4], rows[5]})),
         R"({"level":3,"lang":"de","feedback":{"dont_like":true,"e_text":true,"e_text_detail":"too \"slow\"\nreally"}})"},
        {FeedbackResponseJson(40, "ja", DislikeFeedback(rows)),
         R"({"level":40,"lang":"ja","feedback":{"dont_like":true,"a_boring":true,"c_words":true,"c_words_detail":["KÖY","EV"],)"
         R"("d_none":true,"d_none_detail":[],"e_text":true,"e_text_detail":"too \"slow\"\nreally"}})"},
        {FeedbackOptionsRequest("pt"), R"({"lang":"pt"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.payload, c.expected);
}

// Both reasons carry a detail, but of different kinds: k has typed text, which must not reach a
// log, and w has a list of words, which may stay. The rest of the answer stays readable.
TEST(FeedbackOptionsTest, TheLoggedFormOfAnAnswerLeavesOutWhatThePlayerWrote) {
    const std::string payload = FeedbackResponseJson(
        5, "en", DislikeFeedback({{"k", Type::SelectByText, true, {}, "my phone number 555"}, {"w", Type::SelectByWord, true, {"CAT"}, {}}}));
    const std::string shown = LoggableFeedback(payload);
    EXPECT_EQ(shown.find("555"), std::string::npos) << shown;
    EXPECT_NE(shown.find(R"("dont_like":true)"), std::string::npos) << shown;
    EXPECT_NE(shown.find(R"("w_detail":["CAT"])"), std::string::npos) << shown;
    // Text that does not parse has no members to pick the typed detail out of, so none of it may
    // be echoed.
    EXPECT_EQ(LoggableFeedback(std::string("secret text, not JSON")).find("secret"), std::string::npos);
}

// The procedures are static and take no client, so they reach the scripted one through the
// NakamaManager that SetUp puts into the world. Googletest builds a new fixture for each test, so
// the client's call list starts empty every time.
class FeedbackRpcTest : public ::testing::Test {
protected:
    using Client = TestSupport::ScriptedNakamaClient;
    void SetUp() override {
        auto* manager = Engine::GameObject::Create("NakamaManager")->AddComponent<TarvoStudio::Auth::NakamaManager>();
        client = std::make_shared<Client>();
        manager->SetClient(client);
    }
    // Steps the world three frames so that the task can finish, then hands out its result. A
    // failed server call must also end as a completed task, because the procedures turn failures
    // into a return value. The check is EXPECT since ASSERT cannot be used in a function that
    // returns a value.
    template <typename T>
    T Run(Engine::Task<T> task) {
        world.StepFrames(3);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.Result();
    }
    // Members are destroyed in reverse order, so the world outlives the log capture and the
    // fixture's hold on the client.
    Engine::World world;
    Engine::ScopedLogCapture log;
    std::shared_ptr<Client> client;
};

TEST_F(FeedbackRpcTest, TheOptionsAreAskedForInTheLanguageAndAFailureAnswersEmpty) {
    // The answer is passed on as raw text. This one has no option table, so
    // ParseFeedbackOptionsParent would refuse it, yet the procedure returns it unchanged: checking
    // the form is left to the parser.
    client->script = [](const Client::Call&) { return Client::Reply{Client::Kind::Answer, R"({"feedback_options":{}})"}; };
    EXPECT_EQ(Run(FeedbackRpc::GetFeedbackAskingOptions("fr")), R"({"feedback_options":{}})");
    // Stops the test before calls[0] is read from an empty list.
    ASSERT_EQ(client->calls.size(), 1u);
    EXPECT_EQ(client->calls[0].id, "get_feedback_options_rpc");
    EXPECT_EQ(client->calls[0].payload, R"({"lang":"fr"})");
    // The script is swapped between calls, so the same request now fails. The caller sees no
    // exception, just an answer without text, and the reason goes to the log as information, not
    // as an error.
    client->script = [](const Client::Call&) { return Client::Reply{Client::Kind::Fail, "server down"}; };
    EXPECT_EQ(Run(FeedbackRpc::GetFeedbackAskingOptions("fr")), "");
    EXPECT_TRUE(log.Contains("Error: server down", Engine::LogLevel::Info));
}

TEST_F(FeedbackRpcTest, AFailedSendLogsThatItFailedAndNeverThePlayersText) {
    const std::string payload =
        FeedbackResponseJson(2, "en", DislikeFeedback({{"k", Type::SelectByText, true, {}, "private words here"}}));
    // The refusal comes after the payload was handed over, so the failure path has the player's
    // text at hand when it writes its log line.
    client->script = [](const Client::Call&) { return Client::Reply{Client::Kind::Fail, "refused"}; };
    EXPECT_EQ(Run(FeedbackRpc::SendFeedbackResponse(payload)), "");
    ASSERT_EQ(client->calls.size(), 1u);
    EXPECT_EQ(client->calls[0].id, "send_feedback_response_rpc");
    EXPECT_EQ(client->calls[0].payload, payload) << "sent unchanged";
    EXPECT_TRUE(log.Contains("SendFeedbackResponse():-----error: refused", Engine::LogLevel::Error));
    // Looks through the captured entries of every level, not just the error line, since the
    // payload could also slip out through an ordinary message.
    for (const Engine::LogEntry& entry : log.Sink().Entries())
        EXPECT_EQ(entry.message.find("private words"), std::string::npos) << entry.message;
    // A success returns the server's text, here {}, which a caller can tell from the failure's
    // result.
    client->script = [](const Client::Call&) { return Client::Reply{Client::Kind::Answer, "{}"}; };
    EXPECT_EQ(Run(FeedbackRpc::SendFeedbackResponse(payload)), "{}");
    EXPECT_TRUE(log.Contains("SendFeedbackResponse Sent Successfully, Response: "));
}

}  // namespace
