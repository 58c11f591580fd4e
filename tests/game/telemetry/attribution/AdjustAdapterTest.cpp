#include "game/telemetry/attribution/AdjustAdapter.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"
#include "tests/game/telemetry/attribution/AttributionTestRig.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {
using AttributionTest::Rig;
using Platform::AttributionRecord;
using Tarvo::TarvoAdjustService;
using Tarvo::AdjustService::Core::AdjustAdapter;

// The tracker name is joined before network and campaign are moved from; moving first would leave
// it built from emptied strings. An empty network still gives the tracker name "::", while the
// network field itself stays empty.
AttributionRecord Record(std::string network, std::string campaign = "", std::string clickLabel = "") {
    AttributionRecord record;
    record.trackerToken = "tk42ab";
    record.trackerName = network + "::" + campaign;
    record.network = std::move(network);
    record.campaign = std::move(campaign);
    record.clickLabel = std::move(clickLabel);
    return record;
}

TEST(AdjustAdapterTest, TheFirstSessionIsReleasedByConsentOrByTheFallbackAndOnlyOnce) {
    struct Case {
        const char* name;
        double consentAt;  // < 0: consent never settles
        double releasedAt;
        const char* event;
        const char* other;
    };
    const Case cases[] = {
        {"consent after 3 s", 3.0, 3.0, "c_adj_first_delay_cmp", "c_adj_first_delay_fallback"},
        {"no consent", -1, 50.0, "c_adj_first_delay_fallback", "c_adj_first_delay_cmp"},
    };
    for (const Case& c : cases) {
        AttributionTest::ClearInstallation();
        Rig rig;
        rig.StartModule();
        ASSERT_TRUE(rig.Sdk().IsStarted()) << c.name;
        EXPECT_TRUE(rig.Sdk().Config().isFirstSessionDelayEnabled) << c.name;
        double until = c.releasedAt - 0.2;
        // With consent the world stops at 2.8 s and the delay is ended by hand. Without it the
        // world runs to 49.8 s, just short of the 50 s fallback, where the session must still be
        // held.
        if (c.consentAt >= 0) {
            rig.world.StepFor(c.consentAt - 0.2);
            TarvoAdjustService::EndFirstSessionDelay();
        } else {
            rig.world.StepFor(until);
        }
        // No frame runs between the consent and this check, so ending the delay has to release the
        // session at once.
        EXPECT_EQ(rig.Sdk().IsFirstSessionTracked(), c.consentAt >= 0) << c.name;
        // Carries the row without consent from 49.8 s to 50.3 s, across the fallback.
        rig.world.StepFor(0.5);
        EXPECT_TRUE(rig.Sdk().IsFirstSessionTracked()) << c.name;
        EXPECT_TRUE(rig.Sdk().AttributionRequests().empty()) << c.name;  // a second later
        rig.world.StepFor(1.0);
        EXPECT_EQ(rig.Sdk().AttributionRequests(), std::vector<int>{30000}) << c.name;
        // The consent row has reached about 4.3 s by now, so these 60 s carry it well past the 50
        // s mark. A fallback that still reported itself would show up as the other event.
        rig.world.StepFor(60.0);  // the fallback, if it still runs, finds the delay ended
        EXPECT_TRUE(rig.Sent(c.event)) << c.name;
        EXPECT_FALSE(rig.Sent(c.other)) << c.name;
        EXPECT_TRUE(rig.Sent("c_adj_attribution_received_1")) << c.name;
    }
    AttributionTest::ClearInstallation();
}

// The scripted answers are used in order, an empty optional meaning that no attribution came, and
// each further request allows 30000 more than the last. The rows also pin the cleaning: "Google
// Ads ACI Installs" loses its spaces and its last word to become "GoogleAdsACI", and the label
// "cfg-spring" yields the offer id "spring", while "promo", without that prefix, yields none. An
// empty network counts as an answer, so it is not asked for again.
TEST(AdjustAdapterTest, AttributionIsAskedUpToThreeTimesAndCachedOnceCleaned) {
    struct Case {
        const char* name;
        std::vector<std::optional<AttributionRecord>> answers;
        std::vector<int> requests;
        const char* event;
        std::string network, campaign, offerId;
    };
    const Case cases[] = {
        {"third answer", {std::nullopt, std::nullopt, Record("Google Ads ACI Installs", "spring", "cfg-spring")},
         {30000, 60000, 90000}, "c_adj_attribution_received_3", "GoogleAdsACI", "spring", "spring"},
        {"first answer, plain label", {Record("Digital Turbine Growth Installs", "", "promo")}, {30000},
         "c_adj_attribution_received_1", "DigitalTurbineGrowth", "", ""},
        {"empty network", {Record("")}, {30000}, "c_adj_attribution_received_1", "", "", ""},
        {"never", {std::nullopt, std::nullopt, std::nullopt}, {30000, 60000, 90000}, "c_adj_attribution_received_null",
         "TarvoUnknownNetwork", "TarvoUnknownCampaign", ""},
    };
    for (const Case& c : cases) {
        AttributionTest::ClearInstallation();
        Rig rig;
        rig.Sdk().ScriptAttributions(c.answers);
        rig.StartModule();
        TarvoAdjustService::EndFirstSessionDelay();
        // Long enough for the wait before the first request and for all three attempts of the
        // longest rows.
        rig.world.StepFor(12.0);
        EXPECT_EQ(rig.Sdk().AttributionRequests(), c.requests) << c.name;
        EXPECT_TRUE(rig.Sent(c.event)) << c.name;
        EXPECT_EQ(TarvoAdjustService::NetworkInfo(), c.network) << c.name;
        EXPECT_EQ(TarvoAdjustService::CampaignInfo(), c.campaign) << c.name;
        EXPECT_EQ(TarvoAdjustService::OfferIdInfo(), c.offerId) << c.name;
        // A later attribution never overwrites the cache (none was written when none came).
        AdjustAdapter::CacheAttributionInfos(Record("Other Network", "other", "cfg-other"));
        // Looking at the last answer is enough, because in these rows a record can only stand
        // last. In the "never" row the unknown names are defaults and not cached values, so the
        // late record is stored and read back as "OtherNetwork".
        bool cached = c.answers.back().has_value();
        EXPECT_EQ(TarvoAdjustService::NetworkInfo(), cached ? c.network : "OtherNetwork") << c.name;
        if (!c.offerId.empty()) {
            EXPECT_EQ(TarvoAdjustService::OfferIdInfo(), c.offerId) << c.name;
        }
    }
    AttributionTest::ClearInstallation();
}

TEST(AdjustAdapterTest, TheDeviceIdIsMadeOncePerInstallationAndCachedAfterTheFirstSession) {
    AttributionTest::ClearInstallation();
    // Lives outside both scopes so that the id of the first launch can be compared with that of
    // the second.
    std::string first;
    {
        Rig rig;
        rig.StartModule();
        // The id is not available while the first session is still held back.
        EXPECT_TRUE(TarvoAdjustService::AdjustAdId().empty());
        TarvoAdjustService::EndFirstSessionDelay();
        rig.world.StepFor(3.0);
        first = TarvoAdjustService::AdjustAdId();
        EXPECT_EQ(first.size(), 32u);
        Engine::Task<std::string> vendor = TarvoAdjustService::GetVendorIdAsync();
        rig.world.StepFor(0.5);
        EXPECT_EQ(vendor.Result().size(), 36u);
        Engine::Task<std::string> idfv = TarvoAdjustService::GetAdjustIdfvAsync();
        // Completed without a step of the world: this query has nothing to wait for here and gives
        // an empty id.
        EXPECT_TRUE(idfv.IsCompleted());
        EXPECT_TRUE(idfv.Result().empty());
    }
    Engine::PlayerPrefs::DeleteKey(AdjustAdapter::AdjustAdIdPpKey);  // even without the cache the SDK keeps its id
    {
        Rig rig;
        rig.StartModule();
        TarvoAdjustService::EndFirstSessionDelay();
        rig.world.StepFor(3.0);
        EXPECT_EQ(TarvoAdjustService::AdjustAdId(), first);
        Engine::Task<std::string> cached = TarvoAdjustService::GetAdjustIdAsync();
        EXPECT_TRUE(cached.IsCompleted());  // from the cache, without asking the SDK
        EXPECT_EQ(cached.Result(), first);
    }
    AttributionTest::ClearInstallation();
}

// The start-up reads (or makes) the SDK's ids on another thread: the SDK started in the world
// they were read for takes them as they are, and one started in another world reads its file.
TEST(AdjustAdapterTest, IdsReadAheadAreTakenByTheWorldTheyWereReadFor) {
    auto keep = [](const std::filesystem::path& file, const std::string& adid) {
        // The stream is a temporary, closed at the end of the statement, so the whole file is
        // written before the SDK is started and may read it.
        std::ofstream(file, std::ios::trunc) << R"({"adid":")" << adid << R"(","googleAdId":"12345678-1234-1234-1234-123456789012"})";
    };
    auto startedAdid = [](Rig& rig) {
        rig.StartModule();
        TarvoAdjustService::EndFirstSessionDelay();
        rig.world.StepFor(3.0);
        return TarvoAdjustService::AdjustAdId();
    };
    for (bool sameWorld : {true, false}) {
        SCOPED_TRACE(sameWorld ? "read for this world" : "read for another world");
        AttributionTest::ClearInstallation();
        Rig rig;
        const std::string dataDirectory = Engine::Application::persistentDataPath();
        const std::filesystem::path file = std::filesystem::path(dataDirectory) / Platform::AttributionService::kStateFile;
        // With no file left from an earlier run, the read ahead has to make new ids and write
        // them.
        std::filesystem::remove(file);
        // A serial one higher stands for a different world. Joining at once means the file is
        // complete before it is read below, and nothing runs beside the rig.
        std::thread([&] { Platform::AttributionService::ReadIdsAhead(dataDirectory, rig.world.Serial() + (sameWorld ? 0 : 1)); }).join();
        std::ifstream in(file);
        const std::string made((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_NE(made.find(R"("adid")"), std::string::npos) << "the ids made ahead are kept";
        // Replaces the ids just made with a recognisable one, so the result shows its source: the
        // b's can come only from the file, any other id only from what was read ahead.
        keep(file, std::string(32, 'b'));
        const std::string adid = startedAdid(rig);
        ASSERT_EQ(adid.size(), 32u);
        if (sameWorld) {
            EXPECT_NE(adid, std::string(32, 'b'));
            // The id in use must also be the one written by the thread, not a third one made at
            // the start.
            EXPECT_NE(made.find(adid), std::string::npos);
        } else {
            EXPECT_EQ(adid, std::string(32, 'b'));
        }
        std::filesystem::remove(file);
    }
    AttributionTest::ClearInstallation();
}

// A kept state that is not the SDK's (damaged, or ids of the wrong kind or length) is no
// reason to stop: new ids are made and kept in its place, on the start-up's thread too.
TEST(AdjustAdapterTest, AKeptStateOfAnotherShapeIsReplacedByNewIds) {
    AttributionTest::ClearInstallation();
    Rig rig;
    const std::string dataDirectory = Engine::Application::persistentDataPath();
    const std::filesystem::path file = std::filesystem::path(dataDirectory) / Platform::AttributionService::kStateFile;
    const std::string kept = R"({"adid":"0123456789abcdef0123456789abcdef","googleAdId":"01234567-89ab-cdef-0123-456789abcdef"})";
    // In turn: a number as the device id, an array as the advertising id, ids of the wrong length,
    // JSON cut off in the middle, and valid JSON that is not an object.
    for (const std::string& state : {std::string(R"({"adid":5,"googleAdId":"01234567-89ab-cdef-0123-456789abcdef"})"),
                                    std::string(R"({"adid":"0123456789abcdef0123456789abcdef","googleAdId":[1]})"),
                                    std::string(R"({"adid":"short","googleAdId":""})"), std::string("{\"adid\":"),
                                    std::string("[]")}) {
        SCOPED_TRACE(state);
        std::ofstream(file, std::ios::trunc) << state;
        // Starts as true and is cleared only once the call has returned. The exception has to be
        // caught inside the thread, since one leaving a thread's function ends the whole program.
        // The join orders the write before the check.
        bool threw = true;
        std::thread([&] {
            try {
                Platform::AttributionService::ReadIdsAhead(dataDirectory, rig.world.Serial() + 1);
                threw = false;
            } catch (...) {
            }
        }).join();
        EXPECT_FALSE(threw);
        std::ifstream in(file);
        const std::string made((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto ids = Platform::AttributionService::ReadDeviceIds(made);
        // The replacement must itself pass the check that the old state failed, or the next start
        // would discard it again.
        ASSERT_TRUE(ids) << made;
        EXPECT_NE(made.find(ids->adid), std::string::npos);
    }
    std::ofstream(file, std::ios::trunc) << kept;
    // The counterpart to the damaged states: well-formed ids come back unchanged.
    const auto read = Platform::AttributionService::ReadDeviceIds(kept);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->adid, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(read->googleAdId, "01234567-89ab-cdef-0123-456789abcdef");
    std::filesystem::remove(file);
    AttributionTest::ClearInstallation();
}

#if !LEXORA_DEVELOPER
// Outside developer builds neither the device id nor the advertising id reaches the log, through
// the start, the attribution fetch and the id queries.
TEST(AdjustAdapterTest, TheIdsStayOutOfTheLogOutsideDeveloperBuilds) {
    AttributionTest::ClearInstallation();
    Rig rig;
    rig.StartModule();
    TarvoAdjustService::EndFirstSessionDelay();
    rig.world.StepFor(3.0);
    Engine::Task<std::string> vendor = TarvoAdjustService::GetVendorIdAsync();
    // Gives the attribution fetch and the vendor id query time to finish, so that whatever they
    // log is already captured.
    rig.world.StepFor(12.0);
    const std::string adid = TarvoAdjustService::AdjustAdId();
    // Both ids must have their full length first; the absence of an empty id from the log would
    // prove nothing.
    ASSERT_EQ(adid.size(), 32u);
    ASSERT_EQ(vendor.Result().size(), 36u);
    EXPECT_FALSE(rig.log.Contains(adid));
    EXPECT_FALSE(rig.log.Contains(vendor.Result()));
    AttributionTest::ClearInstallation();
}
#endif

TEST(AdjustAdapterTest, AMissingDeviceIdIsAskedTenTimesThenGivenUp) {
    AttributionTest::ClearInstallation();
    Rig rig;
    rig.Sdk().ScriptAdidMissing(true);
    rig.StartModule();
    // Asks the adapter directly and leaves the first-session delay running; only the stepped time
    // drives the retries.
    Engine::Task<std::string> id = AdjustAdapter::GetCachedOrFetchAdjustIdAsync();
    // Nine waits of 2 s make 18 s, so the query is still open at 17 s and has given up by 20 s.
    rig.world.StepFor(17.0);
    EXPECT_FALSE(id.IsCompleted());  // nine waits of 2 s between ten queries
    rig.world.StepFor(3.0);
    ASSERT_TRUE(id.IsCompleted());
    EXPECT_TRUE(id.Result().empty());
    EXPECT_TRUE(rig.log.Contains("AdjustAdId could not be retrieved after retries."));
    AttributionTest::ClearInstallation();
}

TEST(AdjustAdapterTest, AMissingAppTokenRecordsAnSdkFailureAndStartsNothing) {
    Rig rig;
    // The failure is armed before Init, which is called here without the runner, so the SDK's
    // start is what meets it. The refusal must end as a log line and not as an exception out of
    // Init.
    Platform::AttributionService::Instance().FailNextCalls(1);
    AdjustAdapter::Init();
    EXPECT_TRUE(rig.log.Contains("[TarvoSdkCheck] adjust SDK init: FAILED - attribution service refused start"));
    EXPECT_FALSE(rig.Sdk().IsStarted());
}

}  // namespace
