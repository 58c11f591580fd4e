/*
 * Checks the profile calls on the wire and the reading of profile answers. The request test
 * compares method, path, headers and body, then passes null arguments and expects exceptions. The
 * record test reads JSON directly into profiles: one unknown enum name or one missing member must
 * fail the whole read, and a list fails with its item.
 */
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/profile/ProfileRestControllerApi.h"

using namespace Tarvo::BProfileApi;
using namespace Backend::Model;

class ProfileRequests : public TestNet::RecordedRequests {};

TEST_F(ProfileRequests, GetUpdateAndPublicProfiles) {
    Api::ProfileRestControllerApi api(Configured<Client::Configuration>());
    const Guid a = *Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    const Guid b = *Guid::Parse("7b6e04df-8502-684a-ca38-675e7640c24f");
    // The values differ where they could be mixed up: the indexes 3, 1 and 2 show in the expected
    // body that avatar, background and frame are not swapped.
    auto profile = std::make_shared<Model::Profile>(Model::Profile::Create(
        std::string("Ann"), std::string("3"), Model::Profile::GenderEnum::UNKNOWN, 0, Model::Profile::RegionEnum::AE,
        Model::Profile::PlatformEnum::ANDROID, 3, 1, 2, std::map<std::string, Model::DataGroup>{}));
    const std::vector<std::pair<std::string, std::string>> both = {{"X-GAME-ID", "game-1 "}, {"Authorization", "Bearer tok"}};
    // The ids are joined into one path segment, so the comma between them is escaped as %2C. An
    // empty list is allowed and leaves only the trailing slash. In the update body the three enums
    // come before the other members, and the empty data map is written as {} instead of being
    // omitted.
    ExpectShapes({
        {"Get", [&] { api.Get(); }, "GET", "/v1/profiles", both, {}, nullptr},
        {"PublicProfilesOf two", [&] { api.PublicProfilesOf(std::vector<Guid>{a, b}); }, "GET",
         "/v1/profiles/public/" + a.ToString() + "%2C" + b.ToString(), both, {}, nullptr},
        {"PublicProfilesOf none", [&] { api.PublicProfilesOf(std::vector<Guid>{}); }, "GET", "/v1/profiles/public/", both, {}, nullptr},
        {"Update", [&] { api.Update(profile); }, "PUT", "/v1/profiles", both, {},
         R"({"gender":"UNKNOWN","region":"AE","platform":"ANDROID","displayName":"Ann","avatarIconUrl":"3","age":0,)"
         R"("avatarIconIndex":3,"backgroundIndex":1,"frameIndex":2,"data":{}})"},
    });
    // A default List is null, unlike the empty vector accepted in the table above, and counts as a
    // missing argument.
    EXPECT_THROW(api.PublicProfilesOf(List<Guid>()), Backend::Client::ApiException);
    EXPECT_THROW(api.Update(Ptr<Model::Profile>()), Backend::Client::ApiException);
    EXPECT_THROW(Model::Profile::Create(std::string("Ann"), Text()), Backend::Client::ArgumentNullException);
}

TEST(ProfileRecords, AnswersReadOrFailAsAWhole) {
    struct Case {
        const char* name;
        const char* json;
        bool reads;
    };
    // The first row is read again by index after the loop, so it has to stay first and readable.
    // Each failing row has a single fault: a gender name the enum does not know, or no data
    // member.
    const Case profiles[] = {
        {"real shape", R"({"displayName":"A","avatarIconUrl":"1","gender":"FEMALE","age":30,"region":"WORLD_WIDE","platform":"IOS",)"
                       R"("avatarIconIndex":1,"backgroundIndex":2,"frameIndex":3,"data":{"g":{"k":1}}})", true},
        {"unknown gender", R"({"displayName":"A","avatarIconUrl":"1","gender":"OTHER","age":0,"region":"AE","platform":"IOS",)"
                           R"("avatarIconIndex":0,"backgroundIndex":0,"frameIndex":0,"data":{}})", false},
        {"missing data", R"({"displayName":"A","avatarIconUrl":"1","gender":"MALE","age":0,"region":"AE","platform":"IOS",)"
                         R"("avatarIconIndex":0,"backgroundIndex":0,"frameIndex":0})", false},
    };
    for (const Case& c : profiles) {
        Model::Profile profile;
        // The read happens inside the lambda so that the same call can serve both the throwing and
        // the non-throwing expectation.
        auto read = [&] { ReadRecord(JsonValue::Parse(c.json), profile, SerializerSettings{NullValues::Ignore}); };
        if (c.reads) {
            EXPECT_NO_THROW(read()) << c.name;
        } else {
            EXPECT_THROW(read(), JsonReadError) << c.name;
        }
    }
    Model::Profile worldwide;
    ReadRecord(JsonValue::Parse(profiles[0].json), worldwide, SerializerSettings{NullValues::Ignore});
    // Pins the number behind the JSON name WORLD_WIDE, which a reordering of the enum could change
    // unnoticed.
    EXPECT_EQ(static_cast<int>(worldwide.Region), 45);
    EXPECT_EQ(worldwide.Data->at("g").at("k").Dump(), "1");

    List<Model::PublicProfile> list;
    // The array itself is well formed; its single item cannot be read as a PublicProfile, and that
    // error must reach the caller instead of the item being skipped.
    EXPECT_THROW(Kind<List<Model::PublicProfile>>::Read(
                     JsonValue::Parse(R"([{"userId":"0f8fad5b-d9cb-469f-a165-70867728950e","displayName":"A","avatarIconUrl":"1",)"
                                      R"("avatarIconIndex":0,"backgroundIndex":0,"frameIndex":0}])"),
                     list, SerializerSettings{NullValues::Ignore}),
                 JsonReadError);
}
