/*
 * Saves one ad event through the client and compares the request's path, headers and JSON body,
 * then reads the body back into a record. The revenues are decimals whose digits must survive both
 * directions unchanged.
 */
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/ad_event/AdEventRestControllerApi.h"

using namespace Tarvo::BAdEventService;
using namespace Tarvo::BAdEventService::Api;
using namespace Backend::Model;

class AdEventRequests : public TestNet::RecordedRequests {};

TEST_F(AdEventRequests, AdEventSaveKeepsTheRevenuesDigitsAndItsBasePath) {
    EXPECT_TRUE(Client::Configuration().BasePath->ends_with("/ad-events"));
    auto config = std::make_shared<Client::Configuration>();
    config->BasePath = server.Url("/ad-events");
    config->ApiKeyPrefix["X-GAME-ID"] = "game-1";
    config->AccessToken = "tok";
    // A client takes the process's null rule when it is made.
    SerializerSettings::SetDefaults({NullValues::Ignore});
    AdEventRestControllerApi api(config);
    // Put back before any request is sent; the client made above already has its own rule.
    SerializerSettings::SetDefaults({});

    Model::AdEvent event{};
    // These 21 significant digits are more than a double can hold, so a detour through floating
    // point would change them. The 12.50 below does the same for a trailing zero.
    event.Revenue = *Decimal::Parse("0.000123456789012345678901");
    event.AdLoadedRevenue = *Decimal::Parse("12.50");
    event.AdUnitId = "unit";
    event.MediationName = "max";
    event.AdType = "rewarded";
    event.Currency = "USD";
    event.NetworkName = "net";
    event.AdPlacement = "level_end";
    event.Country = "DE";
    event.Cmp = "1";
    server.Answer(200, "saved", "text/plain");
    EXPECT_EQ(api.Save(std::make_shared<Model::AdEvent>(event)), "saved");
    EXPECT_EQ(Target(), "/ad-events/v1");
    // The header is the prefix, a space and the key; no key is set here, so the value ends in a
    // space.
    EXPECT_EQ(Header("X-GAME-ID"), "game-1 ");
    EXPECT_EQ(Header("Authorization"), "Bearer tok");
    const std::string& body = recorder->Last().body;
    // Members left unset are written too: numbers as 0 and times as year 1.
    EXPECT_EQ(body, R"({"session":0,"mediationName":"max","adType":"rewarded","revenue":0.000123456789012345678901,"currency":"USD",)"
                    R"("networkName":"net","adLoadTime":"0001-01-01T00:00:00","adWatchTime":"0001-01-01T00:00:00","timeSinceLastLoadedAd":0,)"
                    R"("adPlacement":"level_end","campaignType":0,"country":"DE","cmp":"1","att":0,"adLoadedRevenue":12.50,"adUnitIdIndex":0,"adUnitId":"unit"})");

    Model::AdEvent back{};
    ReadRecord(JsonValue::Parse(body), back, {NullValues::Ignore});
    EXPECT_EQ(back.Revenue.ToString(), "0.000123456789012345678901");
    EXPECT_EQ(back.AdLoadedRevenue.ToString(), "12.50");
    // Writing the record again gives the same text, so reading lost neither a member nor a digit.
    EXPECT_EQ(WriteRecord(back, {NullValues::Ignore}).Dump(), body);
    EXPECT_THROW((void)api.Save(nullptr), Backend::Client::ApiException);
}
