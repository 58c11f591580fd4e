// The offer wall's level-end popup joins the queue last, and only when nothing else came at
// this level end, the level end is up, its queue is empty, the link entry is open and the
// cadence allows; from the queue it releases the queue at once when it cannot show.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/offer_wall/AlmediaAutoShow.h"
#include "game/online/offer_wall/AlmediaPopupScheduler.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/online/offer_wall/AlmediaService.h"

#include <gtest/gtest.h>

namespace {

using Lexora::Almedia::AlmediaAutoShow;
using Lexora::Almedia::AlmediaRemoteConfig;
using Lexora::Almedia::AlmediaService;

// Starts with the eligibility and configuration conditions met, so that a test has to take away
// just the one it is about. The level end is not yet up: LevelEndUp puts it on the back button
// stack. The ui and queue pointers are borrowed from objects in the world and must not be used
// after it.
struct Rig {
    Rig() {
        // The cadence state is kept in the preferences, so a show recorded by an earlier rig would
        // otherwise hold back this one.
        Engine::PlayerPrefs::DeleteAll();
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        ui = Manager::UIManager::instance().Get();
        queue = Engine::GameObject::Create("LevelEndScreenController")->AddComponent<LevelEndScreenController>();
        world.StepFrames(1);
        std::string error;
        // Start level 0 lets the first show pass with no completed levels, as 0 >= 0. EXPECT is
        // used because a fatal assertion cannot stand in a constructor.
        EXPECT_TRUE(AlmediaRemoteConfig::TrySetDebugConfigOverride(R"({"unlinked_active":true,"start_level":0})", error));
        AlmediaService::DebugForceEligible() = true;
    }
    // The body runs before the members are destroyed, so the world still exists while the
    // preferences are cleared.
    ~Rig() { Engine::PlayerPrefs::DeleteAll(); }
    void LevelEndUp() {
        ui->AddToBackButtonStackWithoutBackButtonDisabled(
            Manager::BackAction(Engine::Action::Named(queue, "LevelEnd", [] {}), "LevelEnd"), Manager::MenuType::LevelEnd);
    }
    Engine::World world;
    Engine::ScopedLogCapture log;
    Manager::UIManager* ui = nullptr;
    LevelEndScreenController* queue = nullptr;
};

TEST(AlmediaAutoShowTest, ThePopupIsQueuedLastAndOnlyWhenNothingElseCame) {
    struct Case {
        const char* name;
        bool otherPopup, levelEndUp, queueEmpty, eligible, cadence, enqueued;
    };
    // The first row meets every condition, and each later row breaks exactly one. A wrong result
    // therefore points to the condition named in its row.
    const Case cases[] = {
        {"all clear", false, true, true, true, true, true},
        {"another popup came", true, true, true, true, true, false},
        {"the level end is not up", false, false, true, true, true, false},
        {"the queue holds a popup", false, true, false, true, true, false},
        {"the link entry is closed", false, true, true, false, true, false},
        {"the cadence says no", false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case gives it an empty queue and clean preferences; the counts
        // checked below are expected to start again with it.
        Rig rig;
        if (c.levelEndUp) rig.LevelEndUp();
        std::vector<std::string> shown;
        // The queue is not run in this test, so this popup just takes up a place.
        if (!c.queueEmpty)
            rig.queue->EnqueuePopup([&shown]() -> Engine::Task<bool> {
                shown.push_back("feature");
                return Engine::Tasks::FromResult(true);
            }, 1);
        AlmediaService::DebugForceEligible() = c.eligible;
        // A first show already done today: no re-show the same day.
        if (!c.cadence) Lexora::Almedia::AlmediaPopupScheduler::RecordShow(Lexora::Almedia::AlmediaDebugClock::Now(), 0);
        AlmediaAutoShow::TryEnqueueAtLevelEnd(c.otherPopup);
        // The ask is counted even when the popup is turned away, which separates "asked and
        // refused" from "not asked".
        EXPECT_EQ(AlmediaAutoShow::Asks(), 1);
        EXPECT_EQ(AlmediaAutoShow::Enqueued(), c.enqueued ? 1 : 0);
        EXPECT_EQ(rig.log.Contains("[Almedia] Level-end auto-show enqueued (completed levels 0)."), c.enqueued);
        // The queue is empty at the end only if it began empty and nothing was added. With a popup
        // already waiting it is not empty although the offer wall was refused.
        EXPECT_EQ(rig.queue->IsPopupQueueEmpty(), !c.enqueued && c.queueEmpty);
        if (c.enqueued) {
            EXPECT_EQ(LevelEndScreenController::popupQueue().front().order, AlmediaAutoShow::LEVEL_END_QUEUE_ORDER);
        }
    }
}

// Both rounds pass the checks at enqueue, so whatever stops the popup happens when its turn comes.
// If it kept its turn after that, the popups behind it would wait for something that is not on
// screen.
TEST(AlmediaAutoShowTest, AtDequeueAClosedGateOrAPopupThatDoesNotOpenReleasesTheQueue) {
    for (bool gateClosed : {true, false}) {
        SCOPED_TRACE(gateClosed ? "gate closed at dequeue" : "the popup does not open");
        Rig rig;
        rig.LevelEndUp();
        AlmediaAutoShow::TryEnqueueAtLevelEnd(false);
        ASSERT_EQ(AlmediaAutoShow::Enqueued(), 1);
        int nextShown = 0;
        rig.queue->EnqueuePopup([&nextShown]() -> Engine::Task<bool> {
            ++nextShown;
            return Engine::Tasks::FromResult(true);
        }, 3);
        // Closed only after the popup was queued, so the check made at dequeue is the one that has
        // to catch it.
        if (gateClosed) AlmediaService::DebugForceEligible() = false;
        // The run is not awaited; stepping the world below moves it forward.
        Engine::Tasks::Forget(rig.queue->ShowPopUpsAsync());
        rig.world.StepFor(0.5);
        EXPECT_EQ(nextShown, 1) << "the next queued popup runs at once";
        // The two endings are logged apart: a closed gate leaves the dropped line, and a popup
        // that failed to open leaves a warning.
        EXPECT_EQ(rig.log.Contains(AlmediaAutoShow::kDroppedLog), gateClosed);
        EXPECT_EQ(rig.log.Contains(AlmediaAutoShow::kNotOpenedLog, Engine::LogLevel::Warning), !gateClosed);
        EXPECT_EQ(AlmediaService::NextImpressionSurface(), "popup") << "the surface is taken back";
        // Recording the failed attempt would use up the first show, and the player would then have
        // to wait for a re-show day.
        EXPECT_FALSE(Lexora::Almedia::AlmediaPopupScheduler::LoadState().FirstShowDone) << "nothing is recorded";
    }
}

}  // namespace
