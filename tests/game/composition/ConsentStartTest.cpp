/*
 * Plays two launches of the game in one process, each in its own scope so that the first world is
 * gone before the second starts, with only the stored preferences and static state between them.
 * The first launch must wait for the consent form, start ads once after the press and yield a
 * device id. The second must show no form and report the same id.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/core/AdService.h"
#include "game/composition/GameScenes.h"
#include "game/telemetry/attribution/AdjustAdapter.h"
#include "game/telemetry/consent/TarvoGdprManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/telemetry/consent/PointerTaps.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
using Engine::GameObject;
using Platform::ConsentService;
using Tarvo::AdjustService::Core::AdjustAdapter;

// One launch of the game, from the start-up scene on, with every network service on loopback.
struct Launch {
    // The result of the wait is dropped here, since a constructor can't use ASSERT; the test
    // checks the scene name itself. Both members exist before this body runs, so the log captures
    // the whole start.
    Launch() {
        TestSupport::KeepNetworkServicesOnTheMachine();
        Game::RegisterScenes();
        world.LoadScene(Game::kStartupSceneIndex);
        world.StepUntil([this] { return world.ActiveScene().Name() == "Main"; }, 600);
    }
    bool Press(const std::string& label) { return PointerTaps::Press(world, ConsentService::Instance().Form(), label); }
    Engine::World world;
    Engine::ScopedLogCapture log;
};

TEST(ConsentStartTest, AFreshInstallAsksForConsentStartsAdsOnceAndKeepsOneDeviceId) {
    Engine::PlayerPrefs::DeleteAll();
    // Declared outside both launches, because the second one compares its id with the first one's.
    std::string deviceId;
    {
        Launch first;
        ASSERT_EQ(first.world.ActiveScene().Name(), "Main");
        EXPECT_TRUE(first.world.StepUntil([] { return ConsentService::Instance().Form() != nullptr; }, 300));
        // Zero starts after five seconds shows that time alone doesn't answer the form.
        first.world.StepFor(5.0);  // the form waits for the player
        EXPECT_EQ(Tarvo::Ads::Core::AdService::InitCount(), 0);
        ASSERT_TRUE(first.Press(ConsentService::kConsentLabel));
        first.world.StepFor(5.0);
        EXPECT_EQ(Tarvo::Ads::Core::AdService::InitCount(), 1);
        EXPECT_TRUE(TarvoStudio::TarvoLibs::GDPR::TarvoGdprManager::HasPersonalDataConsent());
        EXPECT_TRUE(AdjustAdapter::IsEndFirstSessionDelayCalled());
        deviceId = AdjustAdapter::AdjustAdId();
        EXPECT_EQ(deviceId.size(), 32u);
        first.world.StepFor(60.0);  // the fallback finds the delay ended; nothing starts twice
        EXPECT_EQ(Tarvo::Ads::Core::AdService::InitCount(), 1);
        Engine::PlayerPrefs::Save();
    }
    {
        Launch second;
        second.world.StepFor(3.0);
        EXPECT_EQ(ConsentService::Instance().Form(), nullptr);  // the choice was kept
        EXPECT_EQ(Tarvo::Ads::Core::AdService::InitCount(), 1);
        EXPECT_EQ(AdjustAdapter::AdjustAdId(), deviceId);
    }
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace
