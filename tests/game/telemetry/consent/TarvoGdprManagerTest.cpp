/*
 * Runs the consent gate against scripted answers and checks when the ads may start, which consent
 * and region type are reported, and what stays in PlayerPrefs. GateRig clears the stored keys,
 * scripts the consent service and then starts the gate, so a case doesn't inherit an answer from
 * the one before. The tests step the rig's World to look just before and just after an answer is
 * due. Region look-ups go to a loopback server whose request count shows when a stored answer was
 * used instead.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/telemetry/attribution/AdjustAdapter.h"
#include "game/telemetry/consent/TarvoGdprManager.h"
#include "game/telemetry/consent/TarvoGdprUtilities.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/telemetry/consent/PointerTaps.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/net/LoopbackHttp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace TarvoStudio::TarvoLibs::GDPR;
using Engine::GameObject;
using Engine::PlayerPrefs;
using Platform::ConsentScript;
using Platform::ConsentService;

// These keys are removed both before and after a rig runs, because a value left by one case could
// decide the path the next one takes.
void ClearConsentKeys() {
    for (const char* key : {ConsentService::kDecisionKey, TarvoGdprManager::DO_NOT_SELL_KEY, TarvoGdprUtilities::IsCustomGdprRegionKey,
                            Tarvo::AdjustService::Core::AdjustAdapter::AdjustAdIdPpKey}) {
        PlayerPrefs::DeleteKey(key);
    }
}

// Returns false when the form has no button with this label. The press steps the world twice, so
// the gate has had two frames to react by the time this returns.
bool PressFormButton(Engine::World& world, const std::string& label) {
    return PointerTaps::Press(world, ConsentService::Instance().Form(), label);
}

// The gate as the ad facade starts it, with a record of the ad starts and the subscribers.
struct GateRig {
    // The members are built before this body runs, so the dispatcher and the gate start with a
    // live World. The script and latency are set ahead of Init so that the gate's request meets
    // them, and the subscriber is added ahead of Init so that it can't miss the settling. Both
    // callbacks capture this, so the rig has to stay where it was built.
    explicit GateRig(ConsentScript script, double latency = 0.5) {
        ClearConsentKeys();
        ConsentService::Instance().SetScript(script);
        ConsentService::Instance().SetLatency(latency);
        Tarvo::Utilities::ThreadDispatcher::Init();
        gate = &TarvoGdprManager::Instance();
        gate->SubscribeOnInitialize([this] { events.push_back("settled"); });
        gate->Init([this] { events.push_back("ad start"); });
    }
    // Runs before the members are destroyed, so the keys are cleared while the World still exists.
    ~GateRig() { ClearConsentKeys(); }
    Engine::World world;
    TarvoGdprManager* gate = nullptr;
    std::vector<std::string> events;
};

TEST(TarvoGdprManagerPaths, TheAdStartRunsOnceOnEveryPathAndConsentFollowsTheAnswer) {
    struct Case {
        const char* name;
        ConsentScript script;
        double latency;
        const char* press;  // the form's button the player presses, or none
        bool consent;       // what the ad networks may be told
        // Default wherever an answer was reached, even a refusal; None when the update failed.
        TarvoGdprType type;
    };
    const Case cases[] = {
        {"asked and obtained", ConsentScript::Ask, 0.5, ConsentService::kConsentLabel, true, TarvoGdprType::Default},
        {"asked and refused", ConsentScript::Ask, 0.5, ConsentService::kRefuseLabel, false, TarvoGdprType::Default},
        {"obtained before", ConsentScript::Obtained, 0.5, nullptr, true, TarvoGdprType::Default},
        {"refused before", ConsentScript::Refused, 0.5, nullptr, false, TarvoGdprType::Default},
        {"update fails", ConsentScript::Fail, 0.5, nullptr, false, TarvoGdprType::None},
        {"slow answer", ConsentScript::Obtained, 8.0, nullptr, true, TarvoGdprType::Default},
    };
    for (const Case& c : cases) {
        GateRig rig(c.script, c.latency);
        // Stops 0.1 s short of the answer, and the later step of 0.3 s goes past it. With a
        // latency of 0.5 that is 0.4 s and then 0.7 s; with 8.0 it is 7.9 s and then 8.2 s.
        rig.world.StepFor(c.latency - 0.1);
        EXPECT_TRUE(rig.events.empty()) << c.name;
        EXPECT_FALSE(TarvoGdprManager::IsInitialized()) << c.name;
        rig.world.StepFor(0.3);
        if (c.press) {
            EXPECT_TRUE(rig.events.empty()) << c.name << ": the form waits for the player";
            ASSERT_TRUE(PressFormButton(rig.world, c.press)) << c.name;
            EXPECT_EQ(ConsentService::Instance().Form(), nullptr) << c.name;
        }
        rig.world.StepFor(1.0);
        // Comparing the whole list checks three things together: subscribers hear first, the ad
        // start follows, and neither happens twice.
        EXPECT_EQ(rig.events, (std::vector<std::string>{"settled", "ad start"})) << c.name;
        EXPECT_TRUE(TarvoGdprManager::IsInitialized()) << c.name;
        EXPECT_TRUE(Tarvo::AdjustService::Core::AdjustAdapter::IsEndFirstSessionDelayCalled()) << c.name;
        // Consent and the ad start are separate matters: after a refusal or a failed update the
        // ads still start, but consent reads false.
        EXPECT_EQ(TarvoGdprManager::HasPersonalDataConsent(), c.consent) << c.name;
        EXPECT_EQ(TarvoGdprManager::GetGdprType(), c.type) << c.name;
        // A late subscriber is called at once; nothing starts twice.
        int late = 0;
        rig.gate->SubscribeOnInitialize([&late] { ++late; });
        rig.gate->InitAdManager();
        // Gives a second ad start, if InitAdManager had queued one, time to show up in events.
        rig.world.StepFor(1.0);
        EXPECT_EQ(late, 1) << c.name;
        EXPECT_EQ(rig.events.size(), 2u) << c.name;
    }
}

TEST(TarvoGdprManagerPaths, NotRequiredAsksTheRegionOnceAndStoresIt) {
    TestNet::LoopbackHttpServer server;
    struct Case {
        const char* name;
        int status;
        std::string body;
        TarvoGdprType type;
        int stored;  // -1: nothing stored
    };
    // The match is exact, so "us" with Virginia counts as outside. The last two cases are failed
    // look-ups: they report None as Texas does but leave the key absent, which keeps a failure
    // apart from a stored 0.
    const Case cases[] = {
        {"Virginia", 200, R"({"country":"US","region":"Virginia"})", TarvoGdprType::Custom, 1},
        {"California", 200, R"({"country":"US","region":"California"})", TarvoGdprType::Custom, 1},
        {"Texas", 200, R"({"country":"US","region":"Texas"})", TarvoGdprType::None, 0},
        {"lower-case country", 200, R"({"country":"us","region":"Virginia"})", TarvoGdprType::None, 0},
        {"protocol error", 503, "busy", TarvoGdprType::None, -1},
        {"unreadable answer", 200, "<html>", TarvoGdprType::None, -1},
    };
    for (const Case& c : cases) {
        GateRig rig(ConsentScript::NotRequired);
        TarvoGdprUtilities::SetLookUpUrl(server.Url("/json"));
        server.Answer(c.status, c.body, "application/json");
        // The server is shared by the cases and its count keeps running, so each case compares
        // with the count at its own start.
        int before = server.RequestCount();
        rig.world.StepFor(1.0);
        ASSERT_EQ(rig.events.size(), 2u) << c.name;
        EXPECT_TRUE(TarvoGdprManager::HasPersonalDataConsent()) << c.name;  // none was needed
        Engine::Task<TarvoGdprType> type = TarvoGdprManager::GetGdprTypeAsync();
        Platform::Net::Http::WaitForIdle();  // the look-up runs on the network threads
        // Once the network threads are idle, the answer still has to reach the game loop, so the
        // world is stepped until the task completes.
        EXPECT_TRUE(rig.world.StepUntil([&] { return type.IsCompleted(); }, 60)) << c.name;
        EXPECT_EQ(type.Result(), c.type) << c.name;
        EXPECT_EQ(server.LastHeader("Accept"), "application/json") << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt(TarvoGdprUtilities::IsCustomGdprRegionKey, -1), c.stored) << c.name;
        // After the look-up the plain getter gives the same type as the task did.
        EXPECT_EQ(TarvoGdprManager::GetGdprType(), c.type) << c.name;

        // The next run uses the stored answer without asking.
        if (c.stored >= 0) {
            PlayerPrefs::SetInt(TarvoGdprUtilities::IsCustomGdprRegionKey, c.stored);
            Engine::World next;
            ConsentService::Instance().SetScript(ConsentScript::NotRequired);
            Engine::Task<bool> custom = TarvoGdprUtilities::IsCustomGdprRegionAsync();
            // A single step is enough here because the stored answer needs no wait for the
            // network.
            next.Step();
            EXPECT_EQ(custom.Result(), c.stored == 1) << c.name;
            // The total for the case stays at one request, the one made in the first run.
            EXPECT_EQ(server.RequestCount(), before + 1) << c.name;
        }
    }
}

TEST(TarvoGdprManagerTest, DoNotSellIsStoredOnlyWhenItChangesAndAnnouncedToListeners) {
    ClearConsentKeys();
    Engine::World world;
    std::vector<bool> heard;
    Engine::EventToken token = TarvoGdprManager::DoNotSellChanged().Subscribe([&heard](bool v) { heard.push_back(v); });
    EXPECT_FALSE(TarvoGdprManager::IsDoNotSell());
    // The flag already reads false with no key stored, so setting false changes nothing and must
    // not create the key.
    TarvoGdprManager::SetIsDoNotSell(false);
    EXPECT_FALSE(PlayerPrefs::HasKey(TarvoGdprManager::DO_NOT_SELL_KEY));
    TarvoGdprManager::SetIsDoNotSell(true);
    EXPECT_EQ(PlayerPrefs::GetInt(TarvoGdprManager::DO_NOT_SELL_KEY, 0), 1);
    TarvoGdprManager::SetIsDoNotSell(true);
    // Of the three calls just the second changed the value, so listeners heard one true.
    EXPECT_EQ(heard, std::vector<bool>{true});
    ClearConsentKeys();
}

// The expectation follows the build: with LEXORA_DEVELOPER defined the request carries debug
// settings with one hashed test device, without it there are none. The under-age tag is off in
// both.
TEST(TarvoGdprManagerTest, ReleaseBuildsSendNoDebugSettings) {
    Platform::ConsentRequestParameters parameters = TarvoGdprManager::RequestParameters();
    EXPECT_FALSE(parameters.tagForUnderAgeOfConsent);
#ifdef LEXORA_DEVELOPER
    // Has to be an ASSERT, since the next line reads through the optional.
    ASSERT_TRUE(parameters.consentDebugSettings);
    EXPECT_EQ(parameters.consentDebugSettings->testDeviceHashedIds.size(), 1u);
#else
    EXPECT_FALSE(parameters.consentDebugSettings);
#endif
}

}  // namespace
