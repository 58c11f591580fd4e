/*
 * Checks the configuration service's client: what its operations send, which arguments they
 * refuse, and how they read answers of various shapes. The fixture supplies a recording server and
 * sets the JSON defaults for the time of a test. Simple requests are compared through a table,
 * while the file upload is taken apart by hand because its body depends on a boundary that differs
 * from call to call. An answer has to be set on the server before the call that is to receive it.
 */
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/config/BuildInfoRestControllerApi.h"
#include "game/api/config/GameConfigRestControllerApi.h"
#include "game/api/config/LibraryVersionRestControllerApi.h"
#include "game/api/config/LocalizationDataRestControllerApi.h"
#include "game/api/config/ProfilerLogRestControllerApi.h"

using namespace Tarvo::BConfigApi;
using namespace Tarvo::BConfigApi::Api;
using Backend::Client::ApiException;
using Backend::Client::FileParameter;
using Backend::Model::Guid;
using Backend::Model::JsonValue;

namespace {

// Makes records leave out null members for the length of a test. The defaults are set through a
// static function and outlive the fixture, so TearDown puts the plain ones back before the server
// side is taken down; otherwise later tests would write their JSON differently.
class ConfigRequests : public TestNet::RecordedRequests {
protected:
    void SetUp() override {
        RecordedRequests::SetUp();
        Backend::Model::SerializerSettings::SetDefaults({Backend::Model::NullValues::Ignore});
    }
    void TearDown() override {
        Backend::Model::SerializerSettings::SetDefaults({});
        RecordedRequests::TearDown();
    }
    std::shared_ptr<Client::Configuration> Config() const { return Configured<Client::Configuration>(); }
};

// The two headers an operation sends when it needs both the game and a signed-in user; rows that
// need just the game id spell it out.
const std::vector<std::pair<std::string, std::string>> kGameAndBearer{{"X-GAME-ID", "game-1 "}, {"Authorization", "Bearer tok"}};

}  // namespace

TEST_F(ConfigRequests, RequestShapes) {
    auto config = Config();
    ProfilerLogRestControllerApi profiler(config);
    BuildInfoRestControllerApi buildInfo(config);
    GameConfigRestControllerApi gameConfig(config);
    LibraryVersionRestControllerApi libraries(config);
    LocalizationDataRestControllerApi localization(config);

    // One entry with nothing set and one empty list show two rules: zero numbers inside an entry
    // are written out in full, and an empty list appears as [] and is not dropped.
    auto profilerLog = std::make_shared<Model::ProfilerLog>(Model::ProfilerLog::Create("1.2", 12, Model::ProfilerLog::PlatformEnum::ANDROID, "Pixel",
                                                                               512.0, Backend::Model::DateTime(2025, 3, 1, 10, 0, 0, 0, Engine::DateTimeKind::Utc),
                                                                               std::vector<Model::PerformanceLogEntry>{Model::PerformanceLogEntry{}},
                                                                               std::vector<Model::EventDataLogEntry>{}));
    auto info = std::make_shared<Model::BuildInfo>(Model::BuildInfo::Create("1.2", 12, Model::BuildInfo::PlatformEnum::IOS, true,
                                                                            std::map<std::string, JsonValue>{}));
    // These operations put the whole record into the path as its ToString text, escaped. The
    // expected path is built the same way, so it follows a change in that text but does not pin it
    // down.
    std::string infoPath = "/v1/buildinfo/" + Backend::Client::ClientUtils::EscapeDataString(info->ToString());
    // Expected for both saving and updating, since the two send the same record and differ in
    // method and path. The empty data map is written as {}.
    const char* infoJson = R"({"platform":"IOS","versionName":"1.2","versionCode":12,"published":true,"data":{}})";
    Guid game = *Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    // A slash inside a tag is escaped to %2F so that it stays one path segment. An empty tag
    // leaves just "/configs/", the same target the listing uses, which matters for the answers
    // tested further down.
    ExpectShapes({
        {"ProfilerLog.Save", [&] { (void)profiler.Save(profilerLog); }, "POST", "/v1/profiler-log", kGameAndBearer, {},
         R"({"platform":"ANDROID","versionName":"1.2","versionCode":12,"device":"Pixel","ram":512.0,"profiledAt":"2025-03-01T10:00:00Z",)"
         R"("profilerData":[{"time":0,"fps":0,"frameTime":0.0,"systemMemory":0,"gcMemory":0,"totalUsedMemory":0}],"eventData":[]})"},
        {"BuildInfo.Get", [&] { (void)buildInfo.Get(info); }, "GET", infoPath, kGameAndBearer, {}, nullptr},
        {"BuildInfo.Save2", [&] { (void)buildInfo.Save2(info); }, "POST", "/v1/buildinfo", kGameAndBearer, {}, infoJson},
        {"BuildInfo.Update", [&] { (void)buildInfo.Update(info, info); }, "PUT", infoPath, kGameAndBearer, {}, infoJson},
        {"GameConfig.GameConfig", [&] { (void)gameConfig.GameConfig("a/b"); }, "GET", "/configs/a%2Fb", {{"X-GAME-ID", "game-1 "}},
         {"Authorization"}, nullptr},
        {"GameConfig.GameConfig empty", [&] { (void)gameConfig.GameConfig(""); }, "GET", "/configs/", {}, {"Authorization"}, nullptr},
        {"GameConfig.GetAllConfigs", [&] { (void)gameConfig.GetAllConfigs(); }, "GET", "/configs/all", {{"X-GAME-ID", "game-1 "}},
         {"Authorization"}, nullptr},
        {"GameConfig.ListConfigs", [&] { (void)gameConfig.ListConfigs(); }, "GET", "/configs/", {{"X-GAME-ID", "game-1 "}}, {"Authorization"}, nullptr},
        {"LibraryVersion.GetAllLibraryVersions", [&] { (void)libraries.GetAllLibraryVersions(game); }, "GET",
         "/v1/library-version/0f8fad5b-d9cb-469f-a165-70867728950e", {}, {"X-GAME-ID", "Authorization"}, nullptr},
    });
    // The upload stands apart from the table because it is a form with a file in it, and its reply
    // must parse as a record for the call to return one.
    server.Answer(200, R"({"name":"n","category":"c","level":-3})", "application/json");
    auto stored = localization.Save1("fr texts", "ui", -3, FileParameter("/tmp/x/fr.json", "application/json", "{}"));
    // The texts and the level travel in the query, not in the form: the blank becomes %20 and the
    // minus sign stays as it is.
    EXPECT_EQ(Target(), "/v1/localization-data?name=fr%20texts&category=ui&level=-3");
    EXPECT_EQ(Header("X-GAME-ID"), "game-1 ");
    EXPECT_EQ(Header("Authorization"), "Bearer tok");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Level, -3);
}

TEST_F(ConfigRequests, LocalizationUploadIsAMultipartFormWithTheFilesBaseName) {
    LocalizationDataRestControllerApi api(Config());
    // The reply's content plays no part here; it has to be a readable record so that the call does
    // not throw before the request can be looked at.
    server.Answer(200, R"({"name":"n","category":"c","level":1})", "application/json");
    (void)api.Save1("n", "c", 1, FileParameter("/home/dev/secret/de.csv", "text/csv", "key,text\r\nhello,Hallo\r\n"));
    std::string type = Header("Content-Type");
    // Asserted because the boundary is cut out of this very text, after its first equals sign;
    // with another form of header the comparison below would mean nothing.
    ASSERT_TRUE(type.starts_with("multipart/form-data; boundary=---------")) << type;
    std::string boundary = type.substr(type.find('=') + 1);
    // The boundary from the header gets two more dashes in front inside the body, and two behind
    // at the end. The file's own last line break is kept and followed by the one that belongs to
    // the closing boundary, hence the two in a row.
    EXPECT_EQ(recorder->Last().body, "--" + boundary +
                                         "\r\nContent-Type: text/csv\r\nContent-Disposition: form-data; name=\"file\"; filename=\"de.csv\"\r\n\r\n"
                                         "key,text\r\nhello,Hallo\r\n\r\n--" + boundary + "--\r\n");
    EXPECT_EQ(recorder->Last().body.find("/home/dev"), std::string::npos) << "the local path never leaves the machine";
}

TEST_F(ConfigRequests, MissingArgumentsAndAnswerShapes) {
    auto config = Config();
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // When several arguments are missing, the first is the one named: the update with two nulls
    // complains about 'info'. A level of 0 counts as given, so the third row gets as far as the
    // missing file.
    const Case cases[] = {
        {[&] { (void)BuildInfoRestControllerApi(config).Update(nullptr, nullptr); }, "Missing required parameter 'info' when calling BuildInfoRestControllerApi->Update"},
        {[&] { (void)LocalizationDataRestControllerApi(config).Save1(std::nullopt, "c", 0, std::nullopt); },
         "Missing required parameter 'name' when calling LocalizationDataRestControllerApi->Save1"},
        {[&] { (void)LocalizationDataRestControllerApi(config).Save1("n", "c", 0); },
         "Missing required parameter 'file' when calling LocalizationDataRestControllerApi->Save1"},
        {[&] { (void)GameConfigRestControllerApi(config).GameConfig(std::nullopt); }, "Missing required parameter 'tag' when calling GameConfigRestControllerApi->GameConfig"},
        {[&] { (void)ProfilerLogRestControllerApi(config).Save(nullptr); }, "Missing required parameter 'profilerLog' when calling ProfilerLogRestControllerApi->Save"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reports a call that did not throw and carries on with the remaining rows, where FAIL
            // would leave the test.
            ADD_FAILURE() << c.message;
        } catch (const ApiException& error) {
            EXPECT_EQ(error.ErrorCode, 400);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // All the refusals above happened in the client: nothing reached the server.
    EXPECT_EQ(server.RequestCount(), 0);

    GameConfigRestControllerApi api(config);
    // Three values that must stay apart: a filled map, an empty one, and null, which keeps its key
    // but has no map behind it. That is why "c" counts towards the size of 3.
    server.Answer(200, R"({"a":{"x":1},"b":{},"c":null})", "application/json");
    auto all = api.GetAllConfigs();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 3u);
    EXPECT_TRUE(all->at("b")->empty());
    EXPECT_FALSE(all->at("c"));
    // A list stands where a map belongs. Valid JSON of the wrong shape surfaces as the client's
    // own exception type, not as a parser error.
    server.Answer(200, R"({"a":[1]})", "application/json");
    EXPECT_THROW((void)api.GetAllConfigs(), ApiException);
    // One answer serves both calls that follow. The empty tag reaches the listing's address and
    // gets a list, which the single lookup must reject and ListConfigs must accept.
    server.Answer(200, R"([{"tag":"t","data":{}}])", "application/json");
    EXPECT_THROW((void)api.GameConfig(""), ApiException) << "a list is no single configuration";
    EXPECT_EQ(api.ListConfigs()->size(), 1u);

    // An answer of plain text is handed back as it came, without JSON parsing, which would fail on
    // a bare word.
    server.Answer(200, "ok", "text/plain");
    EXPECT_EQ(ProfilerLogRestControllerApi(config).Save(std::make_shared<Model::ProfilerLog>()), "ok");
    // Members left unset but unable to be null are written with their zero values, here the
    // platform and the active flag. Ignoring nulls therefore does not hide them.
    Model::LibraryVersion version{};
    version.SdkGroup = Model::LibraryVersion::SdkGroupEnum::APPLOVINMAX;
    EXPECT_EQ(Backend::Model::WriteRecord(version, {Backend::Model::NullValues::Ignore}).Dump(), R"({"platform":"IOS","sdkGroup":"APPLOVIN_MAX","active":false})");
}
