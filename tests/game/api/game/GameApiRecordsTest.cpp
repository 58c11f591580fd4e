/*
 * Checks that the game API's records survive the trip from JSON text to a C++ record and back, and
 * pins down what that trip cannot show. Control runs from a test through ExpectRoundTrips to
 * RoundTrip, which reads and writes under the same null handling. A round trip hides mistakes that
 * cancel out, such as an enum value numbered wrongly in the same way in both directions. Direct
 * checks therefore cover enum numbers, default values, printed text and the errors for absent
 * fields. The tests share only constants and helpers, so they do not depend on their order.
 */
#include "game/api/game/model/ChatRecords.h"
#include "game/api/game/model/GameSettingsRecords.h"
#include "game/api/game/model/LibraryVersionRecords.h"
#include "game/api/game/model/QaRecords.h"
#include "game/api/game/model/RankRewardRecords.h"
#include "game/api/game/model/TeamRecords.h"
#include "game/api/game/model/TournamentRecords.h"
#include "game/api/game/model/UserTagRecords.h"

#include <gtest/gtest.h>

using namespace Tarvo::BGameApi::Model;
using namespace Backend::Model;

namespace {

// Passed explicitly to both the reader and the writer, so these tests do not lean on the
// serializer defaults that other tests may change.
const SerializerSettings kIgnore{NullValues::Ignore};

// Errors are not caught here: a JsonReadError reaches the caller, which is what the EXPECT_THROW
// checks below rely on.
template <typename R>
R Read(std::string_view json) {
    // Value-initialized, so a field that the JSON leaves out has a defined value to check
    // afterwards, such as the empty Id of a Tournament.
    R record{};
    ReadRecord(JsonValue::Parse(json), record, kIgnore);
    return record;
}

// Reads a fixture written in the records' write order and writes it back: the text must come
// back unchanged.
template <typename R>
std::string RoundTrip(std::string_view json) {
    // The result is compared as text, so key order, number spelling and date spelling all count. A
    // field lost while reading and one lost while writing look the same in a failure: the key is
    // simply gone.
    return WriteRecord(Read<R>(json), kIgnore).Dump();
}

// One row of a round-trip table. It owns none of its text, so the strings behind both pointers
// must live until ExpectRoundTrips returns.
struct Fixture {
    const char* record;
    // A plain function pointer lets records of different types share one table; each row names its
    // own instantiation, such as RoundTrip<Wallet>.
    std::string (*roundTrip)(std::string_view);
    // Both the input and the expected output.
    const char* json;
};

// Runs the whole table even when rows fail, and labels each failure with the row's record name.
void ExpectRoundTrips(const std::vector<Fixture>& fixtures) {
    for (const Fixture& f : fixtures) {
        // The try sits inside the loop so that a record that throws fails its own row and the rows
        // after it still run.
        try {
            // The left side is a std::string, so this compares characters and not pointers.
            EXPECT_EQ(f.roundTrip(f.json), f.json) << f.record;
        } catch (const std::exception& error) {
            ADD_FAILURE() << f.record << ": " << error.what();
        }
    }
}

// The raw string fixtures spell this id out themselves, so changing it here does not change them.
constexpr const char* kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

}  // namespace

TEST(GameApiRecords, UserTagAndWalletRoundTrip) {
    // The Wallet row holds free-form data: its null inside the list must come back even though
    // null record fields are ignored. The second UserTag row shows that an absent id stays absent
    // and is not written as zeros.
    ExpectRoundTrips({
        {"UserTag", RoundTrip<UserTag>, R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","tag":"t","company":"c"})"},
        {"UserTag without id", RoundTrip<UserTag>, R"({"tag":"t","company":"c"})"},
        {"Wallet", RoundTrip<Wallet>, R"({"data":{"Coins":12,"list":[1,"a",null],"nested":{"x":true}}})"},
    });
    // Printing differs from writing JSON here: ToString shows the empty id as zeros, while the
    // fixture above expects a tag read without an id to be written without one.
    EXPECT_EQ(UserTag::Create(Guid(), "t", "c").ToString(),
              "class UserTag {\n  Id: 00000000-0000-0000-0000-000000000000\n  Tag: t\n  Company: c\n}\n");
    // Looks for a single line, so the check does not depend on the rest of the printed layout.
    EXPECT_NE(Wallet::Create(std::map<std::string, JsonValue>{}).ToString().find("  Data: Dictionary\n"), std::string::npos);
}

TEST(GameApiRecords, GameSettingsFamilyRoundTrips) {
    // Adjacent raw literals join with nothing between them; a line break inside one would become
    // part of the expected text. The envelope mixes full and sparse platform blocks, for example a
    // max ios block with only a banner id, to show that absent ids stay absent. Values such as
    // "enabled":false and an empty rewardedAdUnitIds list must still be written. The last row
    // shows that an empty kit object comes back as {} and is not dropped.
    ExpectRoundTrips({
        {"MediationConfigResponse", RoundTrip<MediationConfigResponse>, R"({"key":"k","name":"n","providers":["a","b"]})"},
        {"GameNetworksResponse", RoundTrip<GameNetworksResponse>,
         R"({"mediations":[{"mediation":"m","mediationKey":"mk","group":"g","networks":[{"name":"n","key":"k","active":false}]}],"networks":["x"]})"},
        {"ValidationResponse", RoundTrip<ValidationResponse>,
         R"({"valid":false,"issues":[{"path":"ads.max","section":"ads","field":"max","message":"missing"}]})"},
        {"GameSettingsEnvelope", RoundTrip<GameSettingsEnvelope>,
         R"({"gameSettings":{"common":{"googleMobileAds":{"androidAppId":"ga","iosAppId":"gi"},"facebook":{"facebookAppId":"f","clientToken":"ct"},)"
         R"("applovin":{"sdkKey":"sk"},"adjust":{"appToken":"at"},"encryptionCustomKey":"ek"},"ads":{"mediationConfig":{"android":"ma","ios":"mi"},)"
         R"("max":{"adConfig":{"android":{"bannerAdUnitId":"b","interstitialAdUnitId":"i","rewardedAdUnitId":"r"},"ios":{"bannerAdUnitId":"b2"}},)"
         R"("waterfall3":{"android":{"enabled":false,"interstitialHighUnitId":"h","interstitialMediumUnitId":"m","interstitialMainUnitId":"n"}},)"
         R"("nefta":{"ios":{"enabled":true,"appId":"a","interstitialBUnitId":"ib","rewardedBUnitId":"rb"}}},)"
         R"("adMobMediation":{"adConfig":{"android":{"rewardedAdUnitId":"r"}}},)"
         R"("cloudX":{"adConfig":{"android":{"appKey":"ak","bannerAdUnitId":"b","interstitialAdUnitId":"i","rewardedAdUnitId":"r"}}},)"
         R"("appOpenAds":{"adConfig":{"ios":{"adUnitId":"u"}}},)"
         R"("amazonAps":{"adConfig":{"android":{"appId":"a","bannerSlotId":"b","videoInterstitialSlotId":"v","rewardedVideoSlotId":"r"}}},)"
         R"("adMobBackfill":{"adConfig":{"android":{"bannerAdUnitId":"b","interstitialAdUnitId":"i","rewardedAdUnitIds":[]}}}}}})"},
        {"AdsSettings with the pair alone", RoundTrip<AdsSettings>, R"({"mediationConfig":{"android":"x"}})"},
        {"CommonSettings with empty kits", RoundTrip<CommonSettings>, R"({"googleMobileAds":{},"facebook":{},"applovin":{},"adjust":{}})"},
    });
    // Unlike the ad unit ids, which may be absent, some fields must be present. The fixture above
    // carries "enabled" for waterfall3 and "rewardedAdUnitIds" for adMobBackfill even when they
    // are false or empty.
    EXPECT_THROW((void)Read<Waterfall3Fields>("{}"), JsonReadError);
    EXPECT_THROW((void)Read<AdMobBackfillFields>("{}"), JsonReadError);
    // Read together with the next check: leaving the gameSettings key out is an error, but the key
    // with a null value is accepted and gives an empty GameSettings.
    EXPECT_THROW((void)Read<GameSettingsEnvelope>("{}"), JsonReadError);
    EXPECT_FALSE(Read<GameSettingsEnvelope>(R"({"gameSettings":null})").GameSettings);
    // EXPECT_THROW checks only the type of an exception, so a try block is used where the message
    // matters too.
    try {
        (void)MaxSettings::Create(nullptr, nullptr, nullptr);
        // Reached only when Create returns normally, which would mean that the null was accepted.
        ADD_FAILURE();
    } catch (const Backend::Client::ArgumentNullException& error) {
        // All three arguments are null, and the error names adConfig.
        EXPECT_STREQ(error.what(), "adConfig is a required property for MaxSettings and cannot be null");
    }
}

// Every sensitive value in the input ends in "secret", so a single search of the printed text
// covers them all. A new sensitive field needs a value with the same ending to be covered.
TEST(GameApiRecords, KeysAndTokensPrintMasked) {
    auto common = Read<CommonSettings>(
        R"({"googleMobileAds":{},"facebook":{"facebookAppId":"f","clientToken":"ct-secret"},"applovin":{"sdkKey":"sk-secret"},)"
        R"("adjust":{"appToken":"at-secret"},"encryptionCustomKey":"ek-secret"})");
    std::string text = common.ToString();
    // The printed text is added to the failure message, since the position found says little about
    // which field leaked.
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    // An app id is not masked; this also proves that the text really lists the fields, so the
    // search above does not pass on empty output.
    EXPECT_NE(text.find("  FacebookAppId: f\n"), std::string::npos);
    // A masked field keeps its line and shows *** in place of the value.
    EXPECT_NE(text.find("  SdkKey: ***\n"), std::string::npos);
    EXPECT_EQ(Read<CloudXFields>(R"({"appKey":"ak-secret"})").ToString().find("secret"), std::string::npos);
    // Masking belongs to ToString alone. If the writer masked too, the service would receive ***
    // as the key.
    EXPECT_NE(WriteRecord(common, kIgnore).Dump().find("sk-secret"), std::string::npos) << "the JSON carries the key itself";
}

TEST(GameApiRecords, LibraryVersionFamilyRoundTrips) {
    // Spliced into every library, mediation, adapter and property below, so one edit changes them
    // all. The empty excludedVersions list must be written back as [] and not left out.
    const char* rule = R"({"exactVersions":["1.0"],"recommendedVersion":"1.1","excludedVersions":[],"minVersion":"1.0","maxVersion":"2.0"})";
    // Uses the platform BOTH, which the libraries accept and the adapters do not.
    std::string library = std::string(R"({"platform":"BOTH","key":"k","name":"n","versions":)") + rule + R"(,"deprecated":false})";
    // Built by joining pieces, so the commas and closing brackets at each seam must line up. The
    // same library text serves under "libraries" and again under "common".
    std::string catalogue = std::string(R"({"libraries":[)") + library + R"(],"mediations":[{"platform":"IOS","key":"k","name":"n","versions":)" + rule +
                            R"(}],"adapters":[{"platform":"ANDROID","mediation":"m","mediationKey":"mk","network":"nw","key":"k","versions":)" + rule +
                            R"(}],"properties":[{"valueType":"STRING_LIST","platform":"ANDROID","key":"k","name":"n","allowedValues":["a"],)"
                            R"("supportedPlatforms":["IOS","ANDROID"],"versions":)" + rule + R"(,"deprecated":true}],"common":[)" + library + "]}";
    EXPECT_EQ(RoundTrip<LibraryVersionsResponse>(catalogue), catalogue);
    // Kept in a named variable because the reference taken next points into it.
    auto read = Read<LibraryVersionsResponse>(catalogue);
    const auto& property = read.Properties->front();
    // The input lists IOS first and ANDROID second, so 2 and 1 are their numbers in this enum. The
    // round trip above would pass with any consistent numbering.
    EXPECT_EQ(static_cast<int>(property.SupportedPlatforms->at(0)), 2);
    EXPECT_EQ(static_cast<int>(property.SupportedPlatforms->at(1)), 1);
    // The printed name is STRINGLIST while the JSON spells it STRING_LIST, so the two forms cannot
    // stand in for each other.
    EXPECT_NE(property.ToString().find("  ValueType: STRINGLIST\n"), std::string::npos);
    // ANDROID is 0 here but 1 among the supported platforms above, so a cast from one platform
    // enum to the other would change its meaning.
    EXPECT_EQ(static_cast<int>(read.Adapters->front().Platform), 0) << "the adapters' platforms have no BOTH";
    EXPECT_THROW((void)Read<AdapterVersionResponse>(R"({"platform":"BOTH"})"), JsonReadError);
}

TEST(GameApiRecords, TournamentFamilyRoundTrips) {
    // The fraction in "10:00:00.5Z" must come back as .5, without padding zeros. The remaining
    // time, 604800, equals 7 × 86400, the seconds between the two dates.
    const char* range = R"({"startDate":"2025-03-01T10:00:00Z","endDate":"2025-03-08T10:00:00Z","remainingTime":604800,"currentUtcTime":"2025-03-01T10:00:00.5Z"})";
    // Leaves the tournament's own id out on purpose; the check on read.Id below depends on that.
    std::string tournament =
        std::string(R"({"type":"TREASURE","region":"WORLD_WIDE","status":"ACTIVE","level":"SUPER_HARD","initStrategy":"ON_TIME",)"
                    R"("matchType":"TEAM_BASED","scoreSubmissionType":"INCREMENT","createdAt":"2025-03-01T10:00:00Z","updatedAt":"2025-03-01T10:00:00Z",)"
                    R"("gameId":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"n","groupThreshold":3,"description":"d","dateRange":)") +
        range + R"(,"minMemberLevel":1,"minMemberCount":2,"treasureMilestones":[10,20],"eventDays":["MONDAY","SUNDAY"],"eventDuration":60,)"
                R"("topTeamCount":3,"topContributorCount":5})";
    // The EventDates row has dates without a Z, which must not gain one on the way back, and a
    // negative remaining time, which must keep its sign.
    ExpectRoundTrips({
        {"DateRange", RoundTrip<DateRange>, range},
        {"EventDates", RoundTrip<EventDates>, R"({"dayOfWeek":"MONDAY","dateRange":{"startDate":"2025-03-01T10:00:00","endDate":"2025-03-01T10:00:00","remainingTime":-1,"currentUtcTime":"2025-03-01T10:00:00"}})"},
    });
    EXPECT_EQ(RoundTrip<Tournament>(tournament), tournament);
    Tournament read = Read<Tournament>(tournament);
    // An absent id is read as the empty Guid and does not raise an error.
    EXPECT_TRUE(read.Id.IsEmpty());
    // Pins the numbers behind the names, here WORLD_WIDE as 45 and SUPER_HARD as 2, because code
    // that stores or casts these enums would notice a shift that the JSON text does not show.
    EXPECT_EQ(static_cast<int>(read.Region), 45);
    EXPECT_EQ(static_cast<int>(read.Level), 2);
    // In EventDays the week runs from MONDAY as 1 to SUNDAY as 7.
    EXPECT_EQ(static_cast<int>(read.EventDays->at(0)), 1);
    EXPECT_EQ(static_cast<int>(read.EventDays->at(1)), 7);
    // DayOfWeek in EventDates is a different enum in which MONDAY is 0, one less than in
    // EventDays. The input also shows that a null dateRange is accepted when reading.
    EXPECT_EQ(static_cast<int>(Read<EventDates>(R"({"dayOfWeek":"MONDAY","dateRange":null})").DayOfWeek), 0);
    // The empty ids, default dates and zero threshold are not what the error reports; it names the
    // absent description.
    try {
        (void)Tournament::Create(Guid(), DateTime(), DateTime(), Guid(), "n", 0, std::nullopt);
        ADD_FAILURE();
    } catch (const Backend::Client::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "description is a required property for Tournament and cannot be null");
    }
}

TEST(GameApiRecords, RankAndRewardFamilyRoundTrips) {
    // Used as a fixture of its own and, through week, as part of the larger info text, so all of
    // them follow one field order.
    const char* goal = R"({"type":"WEEKLY_BATTLE_TOP_RANK","targetValue":5,"currentValue":2,"isCompleted":false,"rewardCoins":100,"order":1})";
    std::string week = std::string(R"({"weekKey":"2025-W09","totalStars":7,"goals":[)") + goal + "]}";
    // The TeamRankInfoDTO row has no lastWeek and must not gain one. Zero stars and empty goal
    // lists are real values here and are written.
    ExpectRoundTrips({
        {"GoalSnapshot", RoundTrip<GoalSnapshot>, goal},
        {"RankStatsDTO", RoundTrip<RankStatsDTO>, R"({"weekKey":"w","totalStars":0,"goals":[]})"},
        {"TeamRankInfoDTO", RoundTrip<TeamRankInfoDTO>, R"({"currentWeek":{"weekKey":"w","totalStars":0,"goals":[]},"canClaimLastWeek":true})"},
        {"RankClaimResult", RoundTrip<RankClaimResult>, R"({"totalCoins":250,"success":true})"},
        {"TournamentReward", RoundTrip<TournamentReward>,
         R"({"rewardType":"TREASURE_MILESTONE_3","rewardId":"0f8fad5b-d9cb-469f-a165-70867728950e","tournamentId":"00000000-0000-0000-0000-000000000001",)"
         R"("teamId":"00000000-0000-0000-0000-000000000002","matchId":"00000000-0000-0000-0000-000000000003"})"},
    });
    // Covers the case the table leaves out: lastWeek present, together with canClaimLastWeek as
    // false.
    std::string info = R"({"currentWeek":)" + week + R"(,"lastWeek":)" + week + R"(,"canClaimLastWeek":false})";
    EXPECT_EQ(RoundTrip<TeamRankInfoDTO>(info), info);
    // An empty goals list is accepted above; a missing one is an error, so a reader can tell "no
    // goals" from an incomplete answer.
    EXPECT_THROW((void)Read<RankStatsDTO>(R"({"weekKey":"w","totalStars":0})"), JsonReadError);
}

TEST(GameApiRecords, TeamFamilyRoundTrips) {
    // TeamCreateRequest writes a required level of 0, unlike TeamUpdateRequest below. The all-zero
    // roomId in TeamResponse is also written, so an empty id is not dropped there. Enum texts keep
    // their wire spelling, such as CO_LEADER and CANCELED.
    ExpectRoundTrips({
        {"TeamCreateRequest", RoundTrip<TeamCreateRequest>,
         R"({"type":"PRIVATE","region":"WORLD_WIDE","name":"n","description":"d","avatarUrl":"a","requiredLevel":0})"},
        {"TeamResponse", RoundTrip<TeamResponse>,
         R"({"type":"PRIVATE","region":"PK","name":"n","code":"c","description":"d","avatarUrl":"a","totalScore":10,"requiredLevel":2,)"
         R"("memberCount":3,"ownerUserId":"0f8fad5b-d9cb-469f-a165-70867728950e","roomId":"00000000-0000-0000-0000-000000000000"})"},
        {"TeamUpdateRequest", RoundTrip<TeamUpdateRequest>, R"({"type":"PUBLIC","description":"d","requiredLevel":4})"},
        {"MemberResponse", RoundTrip<MemberResponse>,
         R"({"role":"CO_LEADER","memberId":"0f8fad5b-d9cb-469f-a165-70867728950e","userId":"0f8fad5b-d9cb-469f-a165-70867728950e","userName":"u","userLevel":12})"},
        {"ParticipationResponse", RoundTrip<ParticipationResponse>,
         R"({"status":"CANCELED","userId":"0f8fad5b-d9cb-469f-a165-70867728950e","createdAt":"2025-03-01T10:00:00Z"})"},
        {"HelpRequestDto", RoundTrip<HelpRequestDto>,
         R"({"status":"EXPIRED","type":"BOOST","id":"0f8fad5b-d9cb-469f-a165-70867728950e","userId":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
         R"("createdAt":"2025-03-01T10:00:00Z","cooldownAt":"2025-03-01T11:00:00Z","amount":3,"received":1})"},
        {"InventoryResponse", RoundTrip<InventoryResponse>,
         R"({"type":"LIFE","status":"USED","id":"0f8fad5b-d9cb-469f-a165-70867728950e","createdAt":"2025-03-01T10:00:00Z",)"
         R"("userId":"0f8fad5b-d9cb-469f-a165-70867728950e","teamId":"0f8fad5b-d9cb-469f-a165-70867728950e","gameId":"0f8fad5b-d9cb-469f-a165-70867728950e"})"},
    });
    // Created with a description only; the type and the required level keep their defaults, and
    // neither may appear in the JSON.
    TeamUpdateRequest update = TeamUpdateRequest::Create("d");
    EXPECT_EQ(WriteRecord(update, kIgnore).Dump(), R"({"description":"d"})") << "a required level of 0 is left out, as the service declares";
    // Read directly to pin PK as 34, since the TeamResponse row above proves only that its text is
    // preserved.
    EXPECT_EQ(static_cast<int>(Read<TeamResponse>(R"({"type":"PRIVATE","region":"PK","name":"n","code":"c","description":"d","avatarUrl":"a",)"
                                                  R"("totalScore":0,"requiredLevel":0,"memberCount":0,"ownerUserId":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
                                                  R"("roomId":"0f8fad5b-d9cb-469f-a165-70867728950e"})")
                                   .Region),
              34);
    // Matches the InventoryResponse fixture except that gameId is missing, so that field is what
    // makes the read fail.
    EXPECT_THROW((void)Read<InventoryResponse>(R"({"type":"LIFE","status":"USED","id":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
                                               R"("createdAt":"2025-03-01T10:00:00Z","userId":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
                                               R"("teamId":"0f8fad5b-d9cb-469f-a165-70867728950e"})"),
                 JsonReadError);
}

TEST(GameApiRecords, ChatFamilyRoundTrips) {
    // Also nested in the Message fixture, which tests a record inside a record with the same text.
    const char* room = R"({"type":"GROUP","createdAt":"2025-03-01T10:00:00Z","tenantId":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"r","photoUrl":"p"})";
    // The Message row takes c_str() of a temporary string. That temporary lives until the end of
    // this full expression, so the pointer is valid during the call; moving the table into a local
    // variable first would leave the pointer dangling.
    ExpectRoundTrips({
        {"SendMessageRequest", RoundTrip<SendMessageRequest>, R"({"content":"hi"})"},
        {"MessageDto", RoundTrip<MessageDto>,
         R"({"type":"ADMIN_ACTION","id":"0f8fad5b-d9cb-469f-a165-70867728950e","content":"c","createdAt":"2025-03-01T10:00:00Z","data":{"Kind":"x"}})"},
        {"Room", RoundTrip<Room>, room},
        {"Message", RoundTrip<Message>,
         (std::string(R"({"type":"TEXT","createdAt":"2025-03-01T10:00:00Z","room":)") + room +
          R"(,"senderId":"0f8fad5b-d9cb-469f-a165-70867728950e","content":"c"})")
             .c_str()},
        {"RoomDto", RoundTrip<RoomDto>,
         R"({"type":"PRIVATE","id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"r","photoUrl":"p","createdAt":"2025-03-01T10:00:00Z"})"},
        {"RoomMemberDto", RoundTrip<RoomMemberDto>,
         R"({"role":"ADMIN","userId":"0f8fad5b-d9cb-469f-a165-70867728950e","joinedAt":"2025-03-01T10:00:00Z"})"},
    });
    // The last argument is absent as well, but the error names the null room.
    try {
        (void)Message::Create(Guid(), DateTime(), nullptr, Guid(), std::nullopt);
        ADD_FAILURE();
    } catch (const Backend::Client::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "room is a required property for Message and cannot be null");
    }
}

TEST(GameApiRecords, QaAndSessionFamilyRoundTrips) {
    // Platform is kept as given in the pairing and log requests ("android", "ios") but spelled
    // ANDROID in the session request. Free-form maps such as metadata and afterFetch keep their
    // own keys, including ones with capitals. Zero and false are written, as with gameVersionCode
    // and loggingEnabled, and an AdLogRequest may be wholly empty.
    ExpectRoundTrips({
        {"PairDeviceRequest", RoundTrip<PairDeviceRequest>,
         R"({"code":"c","deviceId":"d","deviceAlias":"a","brand":"b","model":"m","platform":"android","osVersion":"14"})"},
        {"PairDeviceResponse", RoundTrip<PairDeviceResponse>,
         R"({"outcome":"PAIRED","ownerName":"o","deviceAlias":"a","pairedAt":"2025-03-01T10:00:00Z","loggingEnabled":true})"},
        {"PairingStatusResponse", RoundTrip<PairingStatusResponse>, R"({"paired":false,"ownerName":"o","deviceAlias":"a","loggingEnabled":false})"},
        {"TestLogRequest", RoundTrip<TestLogRequest>,
         R"({"id":"1","timestamp":"2025-03-01T10:00:00.25Z","sessionId":"s","deviceId":"d","appVersion":"1.0","buildNumber":"7","deviceAlias":"a",)"
         R"("platform":"ios","brand":"b","model":"m","osVersion":"17","severity":"INFO","category":"ads","eventName":"shown","message":"m",)"
         R"("metadata":{"Level":3},"ad":{"type":"t","mediation":"max","adType":"rewarded","adUnit":"u","network":"n","revenue":0.5,)"
         R"("currency":"USD","placement":"p","errorCode":"-1","errorMessage":"e","latencyMs":120},"country":"DE","acquisitionNetwork":"organic"})"},
        {"AdLogRequest empty", RoundTrip<AdLogRequest>, "{}"},
        {"IngestLogsResponse", RoundTrip<IngestLogsResponse>, R"({"accepted":3,"duplicates":1,"duplicate":false})"},
        {"RemoteConfigSnapshotRequest", RoundTrip<RemoteConfigSnapshotRequest>,
         R"({"sessionId":"s","fetchId":"f","beforeFetch":{"A":1},"afterFetch":{"A":2,"B":[true]}})"},
        {"RemoteConfigSnapshotResponse", RoundTrip<RemoteConfigSnapshotResponse>,
         R"({"keyCount":2,"changedCount":1,"duplicate":false,"sessionFound":true})"},
        {"SessionCreateRequest", RoundTrip<SessionCreateRequest>,
         R"({"platform":"ANDROID","deviceId":"d","deviceInfo":{},"idfv":"i","vendorId":"v","gameVersionCode":0,"gameVersionName":"1.0"})"},
    });
    // A device can be reported as paired without a pairing time; PairedAt then has zero ticks.
    EXPECT_TRUE(Read<PairingStatusResponse>(R"({"paired":true,"ownerName":"o","deviceAlias":"a","loggingEnabled":false})").PairedAt.Ticks() == 0);
    // Leaves out "paired" itself, which, unlike pairedAt, must be present.
    EXPECT_THROW((void)Read<PairingStatusResponse>(R"({"ownerName":"o","deviceAlias":"a","loggingEnabled":false})"), JsonReadError);
    try {
        (void)TestLogRequest::Create("1", DateTime(), std::nullopt);
        ADD_FAILURE();
    } catch (const Backend::Client::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "sessionId is a required property for TestLogRequest and cannot be null");
    }
    // A Guid in text form has 32 hex digits and 4 hyphens: 8+4+4+4+12 digits, 36 characters in
    // all.
    EXPECT_EQ(std::string(kId).size(), 36u);
}
