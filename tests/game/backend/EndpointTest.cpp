/*
 * Calls the sample endpoint against a test server that records requests, and checks both
 * directions: the exact request each call sends, and how answers, refusals, time-outs and
 * cancellation reach the caller. A test usually sets the server's answer, makes the call, then
 * reads the last recorded request. The blocking forms return or throw directly. The async forms
 * give a task, and one that waits on the network is looked at after the world has been stepped.
 */
#include "tests/game/backend/SampleService.h"
#include "tests/game/backend/RecordedRequests.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Backend::Client;
using Tarvo::BSampleApi::Api::NoteRestControllerApi;
using Tarvo::BSampleApi::Model::Note;
using SampleConfiguration = Tarvo::BSampleApi::Client::Configuration;
using Backend::Model::JsonValue;

namespace {

// Supplies a configuration that holds every kind of credential the sample service uses. A call
// that sends one it has no need for is therefore noticed, as is one that leaves out a credential
// it needs.
class SampleEndpoint : public TestNet::RecordedRequests {
protected:
    // Each call builds a new object, so a test may change its own configuration freely.
    std::shared_ptr<SampleConfiguration> Config() const {
        auto config = std::make_shared<SampleConfiguration>();
        config->BasePath = server.Url("");
        // Only the prefix is set and no key, so the header goes out as "game-1 " with the space
        // that would have joined the two.
        config->ApiKeyPrefix["X-GAME-ID"] = "game-1";
        config->AccessToken = "tok";
        config->ApiKey["X-BUILD-KEY"] = "build-7";
        config->Username = "ann";
        config->Password = "pw";
        return config;
    }
};

// The members not set here keep their zero values, which is why the saved JSON shows pinned as
// false and rank_value as 0. The kind CHECKLIST is written as CHECK_LIST.
Note Sample() {
    Note note{};
    note.Title = "hello";
    note.Kind = Note::KindEnum::CHECKLIST;
    return note;
}

}  // namespace

// Runs every row of the table through the same checks. A new endpoint method needs a row that
// states its address, its credentials and its body.
TEST_F(SampleEndpoint, RequestShapes) {
    NoteRestControllerApi api(Config());
    auto note = std::make_shared<Note>(Sample());
    FileParameter file("/home/ann/secret/notes.txt", "text/plain", "line one\n");
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* method;
        const char* target;
        // Which credentials the call must send. A false flag is checked too: that header must then
        // be absent.
        bool gameId, bearer, buildKey, basic;
        const char* contentType;  // null: none sent
        const char* body;         // null: not checked
    };
    // In a query, a list is one value with its commas escaped, and an empty list still sends
    // "ids=". An optional left out is dropped, but the plain bool open is sent even as false.
    // Spaces become %20 in addresses and + in the login form, whose fields come in the order code,
    // user.
    const Case cases[] = {
        {"Count", [&] { (void)api.Count(); }, "GET", "/v1/notes/count", true, true, false, false, nullptr, ""},
        {"Find", [&] { (void)api.Find(std::vector<int32_t>{1, 2}, "a b", std::nullopt, true); }, "GET",
         "/v1/notes?ids=1%2C2&text=a%20b&open=true", true, true, false, false, nullptr, ""},
        {"Find without optional", [&] { (void)api.Find(std::vector<int32_t>{}, std::nullopt, 5); }, "GET",
         "/v1/notes?ids=&limit=5&open=false", true, true, false, false, nullptr, ""},
        {"Get", [&] { (void)api.Get(Guid(), "a/b"); }, "GET", "/v1/notes/00000000-0000-0000-0000-000000000000/a%2Fb", true, true, false,
         false, nullptr, ""},
        {"Login", [&] { (void)api.Login("ann lee", "1&2"); }, "POST", "/v1/login", false, false, false, false,
         "application/x-www-form-urlencoded", "code=1%262&user=ann+lee"},
        {"Register", [&] { (void)api.Register(); }, "PUT", "/v1/register", true, false, false, false, nullptr, ""},
        {"Remove", [&] { api.Remove("k 1"); }, "DELETE", "/v1/notes/k%201", true, true, false, false, nullptr, ""},
        {"Report", [&] { (void)api.Report(std::map<std::string, JsonValue>{{"Level", 3}}); }, "POST", "/v1/reports", false, false, false,
         true, "application/json; charset=utf-8", R"({"Level":3})"},
        {"Save", [&] { (void)api.Save(note); }, "POST", "/v1/notes", true, true, false, false, "application/json; charset=utf-8",
         R"({"kind":"CHECK_LIST","title":"hello","pinned":false,"rank_value":0})"},
        {"Settings", [&] { (void)api.Settings(); }, "GET", "/v1/settings", false, false, true, false, nullptr, ""},
        {"Upload", [&] { api.Upload(file, "t"); }, "POST", "/v1/notes/files", true, true, false, false, nullptr, nullptr},
    };
    // Leaves null members out of written JSON, so the note's unset extra does not appear in the
    // body expected for Save. The setting is shared by the whole process and is put back after the
    // loop.
    Backend::Model::SerializerSettings::SetDefaults({Backend::Model::NullValues::Ignore});
    for (const Case& c : cases) {
        // One empty answer serves all rows. Calls that expect a number then fail to decode it, but
        // by that time the request has been recorded.
        server.Answer(200, "", "text/plain");
        try {
            c.call();
        } catch (const ApiException&) {
            // Only the request counts here; an empty answer is no number.
        }
        EXPECT_EQ(server.LastMethod(), c.method) << c.name;
        EXPECT_EQ(server.LastTarget(), c.target) << c.name;
        EXPECT_EQ(Header("Accept"), "application/json") << c.name;
        EXPECT_EQ(Header("User-Agent"), "OpenAPI-Generator%2F1.0.0%2Fcsharp") << c.name;
        EXPECT_EQ(HasHeader("X-GAME-ID"), c.gameId) << c.name;
        if (c.gameId) {
            EXPECT_EQ(Header("X-GAME-ID"), "game-1 ") << c.name;
        }
        EXPECT_EQ(Header("Authorization").starts_with("Bearer "), c.bearer) << c.name;
        if (c.bearer) {
            EXPECT_EQ(Header("Authorization"), "Bearer tok") << c.name;
        }
        EXPECT_EQ(HasHeader("X-BUILD-KEY"), c.buildKey) << c.name;
        if (c.buildKey) {
            EXPECT_EQ(Header("X-BUILD-KEY"), "build-7") << c.name;
        }
        // Compares the whole header in all three situations, including none, where Header gives an
        // empty text for a header that was not sent.
        EXPECT_EQ(Header("Authorization"), c.basic ? "Basic YW5uOnB3" : c.bearer ? "Bearer tok" : "") << c.name;
        if (c.contentType) {
            EXPECT_EQ(Header("Content-Type"), c.contentType) << c.name;
        }
        // Upload has neither a type nor a body in its row and skips these checks, because its
        // boundary differs with each request. The multipart test covers both.
        if (!c.contentType && c.body) {
            EXPECT_FALSE(HasHeader("Content-Type")) << c.name;
        }
        if (c.body) {
            EXPECT_EQ(server.LastBody(), c.body) << c.name;
        }
    }
    Backend::Model::SerializerSettings::SetDefaults({});
}

// Compares the multipart body byte by byte, since the line breaks and dashes around each part
// belong to the format.
TEST_F(SampleEndpoint, MultipartBodyLayout) {
    NoteRestControllerApi api(Config());
    server.Answer(200);
    api.Upload(FileParameter("/home/ann/secret/notes.txt", "text/plain", "line one\n"), "title");
    std::string type = Header("Content-Type");
    ASSERT_TRUE(type.starts_with("multipart/form-data; boundary=---------")) << type;
    // The body can be predicted only with the boundary that this very request announced in its
    // header.
    std::string boundary = type.substr(type.find('=') + 1);
    EXPECT_EQ(boundary.size(), 45u);
    // Any hexadecimal letters in the boundary are in upper case.
    EXPECT_EQ(boundary.find_first_of("abcdef"), std::string::npos);
    // The title comes before the file, although the call passes them the other way round. Each
    // part opens with two dashes and the boundary, and the last boundary has two more dashes
    // behind it. Only notes.txt is sent as the file name, without the caller's folders.
    EXPECT_EQ(recorder->Last().body, "--" + boundary +
                                     "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\ntitle\r\n"
                                     "--" + boundary +
                                     "\r\nContent-Type: text/plain\r\nContent-Disposition: form-data; name=\"file\"; filename=\"notes.txt\"\r\n\r\n"
                                     "line one\n\r\n--" + boundary + "--\r\n");
    api.Upload(FileParameter("x", "y"));
    EXPECT_NE(Header("Content-Type"), type) << "a new boundary per request";
}

TEST_F(SampleEndpoint, HeaderPresenceFollowsTheConfiguration) {
    auto config = std::make_shared<SampleConfiguration>();
    config->BasePath = server.Url("");
    config->AccessToken = "";
    NoteRestControllerApi api(config);
    server.Answer(200, "1", "application/json");
    (void)api.Count();
    for (const char* absent : {"X-GAME-ID", "Authorization", "Content-Type", "X-BUILD-KEY"}) EXPECT_FALSE(HasHeader(absent)) << absent;
    (void)api.Report(std::map<std::string, JsonValue>{});
    EXPECT_FALSE(HasHeader("Authorization")) << "Basic without credentials sends nothing";

    // The endpoint above works on its own merged copy and would not see these changes, so a new
    // one is built from the changed configuration for the next call.
    config->DefaultHeaders["X-Trace"] = "1";
    config->Username = "";
    config->Password = "pw";
    (void)NoteRestControllerApi(config).Report(std::map<std::string, JsonValue>{});
    EXPECT_EQ(Header("X-Trace"), "1");
    EXPECT_EQ(Header("Authorization"), "Basic OnB3") << "leading colon";
}

// A line break in a header value would end the header early and turn the rest into a header of its
// own. The call therefore throws an ArgumentException, not an ApiException, and the request count
// shows that nothing went out.
TEST_F(SampleEndpoint, HeaderValuesWithLineBreaksAreRefusedBeforeSending) {
    // The explicit length of 3 keeps the zero byte in the last token. Built from the literal
    // alone, the string would end after the "a".
    for (const std::string& token : {std::string("abc\r\nX-Injected: 1"), std::string("abc\ndef"), std::string("a\0b", 3)}) {
        auto config = Config();
        config->AccessToken = token;
        int before = server.RequestCount();
        EXPECT_THROW((void)NoteRestControllerApi(config).Count(), ArgumentException);
        EXPECT_EQ(server.RequestCount(), before);
    }
    auto config = Config();
    // Names are checked as well as values: a space is not allowed in a header name.
    config->DefaultHeaders["Bad Name"] = "v";
    EXPECT_THROW((void)NoteRestControllerApi(config).Count(), ArgumentException);
}

// Follows one call through the ways a status can end: an exception from the default factory, a
// plain answer below 400, an answer with an error status once the factory is removed, and a
// factory that cannot be used.
TEST_F(SampleEndpoint, StatusesBecomeAnswersOrApiExceptions) {
    NoteRestControllerApi api(Config());
    server.Answer(404, R"({"error":"gone"})", "application/json");
    try {
        (void)api.Count();
        FAIL();
    } catch (const ApiException& error) {
        EXPECT_EQ(error.ErrorCode, 404);
        EXPECT_STREQ(error.what(), R"(Error calling Count: {"error":"gone"})");
        EXPECT_EQ(*error.ErrorContent, R"({"error":"gone"})");
        ASSERT_TRUE(error.Headers);
        EXPECT_EQ((*error.Headers)["Content-Type"].front(), "application/json");
    }

    // 399 is still below the limit, so nothing is thrown. The HTML is no number either, yet the
    // call succeeds with Data at 0 and the text in RawContent.
    server.Answer(399, "<html/>", "text/html");
    ApiResponse<int32_t> answer = api.CountWithHttpInfo();
    EXPECT_EQ(answer.StatusCode, 399);
    EXPECT_EQ(answer.Data, 0);
    EXPECT_EQ(answer.RawContent, "<html/>");

    // Without a factory a 500 comes back as an ordinary answer, so the caller has to look at
    // StatusCode itself. ErrorText carries the standard phrase for the status.
    api.SetExceptionFactory({});
    server.Answer(500, "<html>oops</html>", "text/html");
    ApiResponse<int32_t> failed = api.CountWithHttpInfo();
    EXPECT_EQ(failed.StatusCode, 500);
    EXPECT_EQ(failed.ErrorText, "Internal Server Error");
    EXPECT_EQ(failed.RawContent, "<html>oops</html>");

    ExceptionFactory twice = ExceptionFactory::Default();
    // The added handler reports no error, but that does not matter: a factory with two handlers is
    // refused as such, both when it is read and when a call needs it.
    twice += [](const std::string&, const IApiResponse&) { return std::exception_ptr(); };
    api.SetExceptionFactory(twice);
    EXPECT_THROW((void)api.GetExceptionFactory(), InvalidOperationException);
    EXPECT_THROW((void)api.Count(), InvalidOperationException);
}

// The same answer means different things depending on the method's result type, so each body is
// tried with methods that return a record, a text or a number.
TEST_F(SampleEndpoint, AnswersDecodeByResultKind) {
    NoteRestControllerApi api(Config());
    server.Answer(200, "", "application/json");
    EXPECT_EQ(api.Get(Guid(), "s"), nullptr) << "an empty body gives no record";
    EXPECT_EQ(api.Save(std::make_shared<Note>(Sample())), "");
    try {
        (void)api.Count();
        FAIL();
    } catch (const ApiException& error) {
        // The server answered 200. The 500 is set by the client to report that the body could not
        // be decoded, so this code does not always come from the server.
        EXPECT_EQ(error.ErrorCode, 500) << "an empty body cannot be a number";
    }
    server.Answer(200, "not json", "application/json");
    EXPECT_EQ(api.Save(std::make_shared<Note>(Sample())), "not json") << "text answers come as received";
    // The same body that passes as a text fails for a record, which has to be valid JSON.
    try {
        (void)api.Get(Guid(), "s");
        FAIL();
    } catch (const ApiException& error) {
        EXPECT_EQ(error.ErrorCode, 500);
    }
    server.Answer(200, R"({"title":"x","kind":"PLAIN","pinned":true,"rank_value":4,"extra":{"k":null}})", "application/json");
    std::shared_ptr<Note> note = api.Get(Guid(), "s");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Rank, 4);
    // A null inside extra is kept as a JSON null under its key, so it can be told from a key that
    // is absent.
    EXPECT_TRUE(note->Extra->at("k").IsNull());
    server.Answer(200, R"({"a":"1","b":null})", "application/json");
    auto settings = api.Settings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->at("a"), "1");
    // A null setting keeps its key and has no value. Were the key dropped, at() would throw here.
    EXPECT_FALSE(settings->at("b"));
}

// The 400 comes from the client itself: the argument is checked before a request is made, and the
// message names the parameter and the method.
TEST_F(SampleEndpoint, MissingRequiredArgumentsGive400WithoutSending) {
    Engine::World world;
    NoteRestControllerApi api(Config());
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // An argument can be missing in several ways: an empty optional, a null pointer, or simply
    // left out of the call, as with Find. An empty list is not missing, and the request table
    // sends one.
    const Case cases[] = {
        {[&] { api.Remove(std::nullopt); }, "Missing required parameter 'key' when calling NoteRestControllerApi->Remove"},
        {[&] { (void)api.Save(nullptr); }, "Missing required parameter 'note' when calling NoteRestControllerApi->Save"},
        {[&] { (void)api.Find(); }, "Missing required parameter 'ids' when calling NoteRestControllerApi->Find"},
        {[&] { api.Upload(std::nullopt); }, "Missing required parameter 'file' when calling NoteRestControllerApi->Upload"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error: " << c.message;
        } catch (const ApiException& error) {
            EXPECT_EQ(error.ErrorCode, 400);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The check runs at once, so the task is complete without any step of the world. The exception
    // waits inside it until Result is called.
    Engine::Task<void> task = api.RemoveAsync(std::nullopt);
    ASSERT_TRUE(task.IsCompleted()) << "the async form fails its task, it does not throw";
    EXPECT_THROW(task.Result(), ApiException);
    // Covers the whole test, the blocking calls as well as the async one.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(SampleEndpoint, AsyncFormsCompleteOnTheMainThread) {
    Engine::World world;
    NoteRestControllerApi api(Config());
    server.Answer(200, "7", "application/json");
    Engine::Task<int32_t> count = api.CountAsync();
    // Two requests are under way at the same time, and the single wait and step below finish both.
    Engine::Task<ApiResponse<int32_t>> info = api.CountWithHttpInfoAsync(Engine::CancellationToken{});
    // The order matters: first the network work has to end, then the step lets the tasks complete
    // on this thread. Checked before both, they might still be pending.
    Platform::Net::Http::WaitForIdle();
    world.Step();
    ASSERT_TRUE(count.IsCompletedSuccessfully());
    EXPECT_EQ(count.Result(), 7);
    ASSERT_TRUE(info.IsCompletedSuccessfully());
    EXPECT_EQ(info.Result().StatusCode, 200);

    server.Answer(404, "no", "text/plain");
    Engine::Task<void> removed = api.RemoveAsync("k");
    Platform::Net::Http::WaitForIdle();
    world.Step();
    // A refused call is completed too, so IsCompleted alone does not mean success. The 404 shows
    // when Result is read.
    ASSERT_TRUE(removed.IsCompleted());
    EXPECT_THROW(removed.Result(), ApiException);
}

TEST_F(SampleEndpoint, TimeOutNamesTheMethodAndAddressWithoutQueryValues) {
    auto config = Config();
    // Short, because the test really waits until this time has passed.
    config->Timeout = std::chrono::milliseconds(200);
    NoteRestControllerApi api(config);
    // The server takes the request but holds back its answer, so the time-out is certain to end
    // the call.
    server.Hold();
    try {
        (void)api.Find(std::vector<int32_t>{1}, "secret");
        FAIL();
    } catch (const RequestTimeoutException& error) {
        // Method, address and parameter names are kept, but the values are masked, so the text
        // "secret" does not reach a log through this message.
        EXPECT_EQ(std::string(error.what()), "[GET] " + server.Url("") + "/v1/notes?ids=***&text=***&open=*** was timeout.");
        EXPECT_FALSE(error.InnerMessage().empty());
    }
    server.Release();
}

// Cancels once while a request is in flight and once before the call, and shows that the second
// sends nothing.
TEST_F(SampleEndpoint, CancellationEndsTheTaskAtOnce) {
    Engine::World world;
    NoteRestControllerApi api(Config());
    server.Hold();
    Engine::CancellationTokenSource source;
    Engine::Task<int32_t> count = api.CountAsync(source.Token());
    // Makes sure the request has arrived, so that the cancel below meets one in flight and not one
    // still waiting to be sent.
    ASSERT_TRUE(server.WaitForRequests(1));
    source.Cancel();
    // One step is enough although the server still holds its answer: the task does not wait for
    // the network to finish.
    world.Step();
    ASSERT_TRUE(count.IsCompleted());
    EXPECT_THROW(count.Result(), Engine::OperationCanceledException);
    // Lets the held request end before the next part, so the count below is not disturbed by it.
    server.Release();
    Platform::Net::Http::WaitForIdle();

    // The source stays cancelled, so this token is cancelled from the start and the count remains
    // at the one earlier request.
    Engine::Task<int32_t> early = api.CountAsync(source.Token());
    EXPECT_TRUE(early.IsCompleted()) << "a token cancelled before the call sends nothing";
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(SampleEndpoint, ConstructorsCheckTheirArgumentsInOrder) {
    // Gives the text of the ArgumentException, or "none" when the constructor accepts its
    // arguments.
    auto name = [](const std::function<void()>& make) -> std::string {
        try {
            make();
        } catch (const ArgumentException& error) {
            return error.what();
        }
        return "none";
    };
    // Null pointers with a type select the constructor to test. A bare nullptr could fit more than
    // one.
    std::shared_ptr<SampleConfiguration> noConfig;
    std::shared_ptr<Platform::Net::IHttpClient> noClient;
    EXPECT_EQ(name([&] { NoteRestControllerApi api{noConfig}; }), "configuration");
    // Both arguments are null, and the configuration is reported although the client comes first
    // in the list.
    EXPECT_EQ(name([&] { NoteRestControllerApi api(noClient, noConfig); }), "configuration");
    EXPECT_EQ(name([&] { NoteRestControllerApi api(noClient, std::optional<std::string>("https://x.example")); }), "client");
    EXPECT_EQ(name([&] {
                  NoteRestControllerApi api{std::shared_ptr<ISynchronousClient>(), std::shared_ptr<IAsynchronousClient>(),
                                            ReadableConfiguration()};
              }),
              "client");
    // One ApiClient can stand in for both the blocking and the async client, as it does again
    // further down.
    auto own = std::make_shared<ApiClient>(Tarvo::BSampleApi::Client::Service::Info(), server.Url(""));
    EXPECT_EQ(name([&] { NoteRestControllerApi api(own, std::shared_ptr<IAsynchronousClient>(), Config()); }), "asyncClient");
    EXPECT_EQ(name([&] { NoteRestControllerApi api{std::string()}; }), "basePath cannot be empty");

    // The service's folder under the back-end root, as the global configuration took it.
    NoteRestControllerApi defaults;
    EXPECT_EQ(defaults.GetBasePath(), *Tarvo::BSampleApi::Client::GlobalConfiguration::Instance()->BasePath);
    EXPECT_TRUE(defaults.GetBasePath().ends_with("/sample-api"));
    EXPECT_TRUE(defaults.GetApiClient());
    NoteRestControllerApi given(own, own, Config());
    // An endpoint built on the caller's clients has no ApiClient of its own to hand out. Disposing
    // of it leaves those clients working, which the Count call after Dispose shows.
    EXPECT_FALSE(given.GetApiClient());
    given.Dispose();
    server.Answer(200, "3", "application/json");
    EXPECT_EQ(given.Count(), 3);

    auto caller = std::make_shared<SampleConfiguration>();
    caller->BasePath = server.Url("");
    caller->AccessToken = "first";
    NoteRestControllerApi kept(caller);
    // This comes after the endpoint was built and must not reach it, so a new token needs a new
    // endpoint.
    caller->AccessToken = "second";
    (void)kept.Count();
    EXPECT_EQ(Header("Authorization"), "Bearer first") << "the endpoint keeps its merged copy";
}

// A refusal with a body of megabytes (an error page, a server gone wrong): the exception's
// message, which the callers log on every try, carries only the start of it; the whole body
// stays in the error content for a caller that reads it.
TEST_F(SampleEndpoint, ARefusalsMessageCarriesOnlyTheStartOfALongBody) {
    NoteRestControllerApi api(Config());
    // 3 << 20 is 3,145,728 letters, far more than the message may carry.
    const std::string body = "<html>" + std::string(3 << 20, 'e') + "</html>";
    server.Answer(500, body, "text/html");
    // Has to exist before the calls, as it collects what is logged from here on.
    Engine::ScopedLogCapture log;
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            (void)api.Count();
            FAIL();
        } catch (const ApiException& error) {
            EXPECT_EQ(error.ErrorCode, 500);
            EXPECT_LT(std::string(error.what()).size(), 300u);
            EXPECT_TRUE(std::string(error.what()).starts_with("Error calling Count: <html>eee"));
            // The body in the error content is complete, down to its closing tag.
            EXPECT_EQ(*error.ErrorContent, body);
            Engine::Log::ErrorF("Count failed: {}", error.what());
        }
    }
    size_t logged = 0;
    // Adds up every captured entry, so anything else logged during the calls counts towards the
    // limit too.
    for (const Engine::LogEntry& entry : log.Sink().Entries()) logged += entry.message.size();
    // Each message is under 300 characters and the logged line adds 14 in front, so three tries
    // stay below 3 x 314 = 942, within the limit of 1200.
    EXPECT_LT(logged, 3u * 400u);
}
