// The offer wall's level-end popup joins the queue last, and only when nothing else came at
// this level end, the level end is up, its queue is empty and the offer wall may show.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/offer_wall/AlmediaAutoShow.h"

#include <gtest/gtest.h>

namespace {

using Lexora::Almedia::AlmediaAutoShow;

TEST(AlmediaAutoShowTest, ThePopupIsQueuedLastAndOnlyWhenNothingElseCame) {
    struct Case {
        const char* name;
        bool otherPopup, levelEndUp, queueEmpty, mayShow, enqueued;
    };
    const Case cases[] = {
        {"all clear", false, true, true, true, true},
        {"another popup came", true, true, true, true, false},
        {"the level end is not up", false, false, true, true, false},
        {"the queue holds a popup", false, true, false, true, false},
        {"the offer wall may not show", false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteAll();
        Engine::World world;
        Engine::ScopedLogCapture log;
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        auto* ui = Manager::UIManager::instance().Get();
        auto* queue = Engine::GameObject::Create("LevelEndScreenController")->AddComponent<LevelEndScreenController>();
        world.StepFrames(1);
        if (c.levelEndUp) {
            ui->AddToBackButtonStackWithoutBackButtonDisabled(
                Manager::BackAction(Engine::Action::Named(queue, "LevelEnd", [] {}), "LevelEnd"), Manager::MenuType::LevelEnd);
        }
        std::vector<std::string> shown;
        PopupAction feature = [&shown]() -> Engine::Task<bool> {
            shown.push_back("feature");
            return Engine::Tasks::FromResult(true);
        };
        if (!c.queueEmpty) queue->EnqueuePopup(feature, 1);
        AlmediaAutoShow::Gates().mayShow = [&c] { return c.mayShow; };
        AlmediaAutoShow::Gates().openPopup = [&shown]() -> Engine::Task<bool> {
            shown.push_back("offer wall");
            return Engine::Tasks::FromResult(true);
        };
        AlmediaAutoShow::TryEnqueueAtLevelEnd(c.otherPopup);
        EXPECT_EQ(AlmediaAutoShow::Asks(), 1);
        EXPECT_EQ(AlmediaAutoShow::Enqueued(), c.enqueued ? 1 : 0);
        EXPECT_EQ(log.Contains("[Almedia] Level-end auto-show enqueued"), c.enqueued);
        EXPECT_EQ(queue->IsPopupQueueEmpty(), !c.enqueued && c.queueEmpty);
    }
}

TEST(AlmediaAutoShowTest, WithoutTheOfferWallServiceNothingIsQueued) {
    Engine::World world;
    Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
    auto* queue = Engine::GameObject::Create("LevelEndScreenController")->AddComponent<LevelEndScreenController>();
    world.StepFrames(1);
    queue->IsPopupActive = true;  // the level end is up
    AlmediaAutoShow::TryEnqueueAtLevelEnd(false);
    EXPECT_TRUE(queue->IsPopupQueueEmpty());
    EXPECT_EQ(AlmediaAutoShow::Enqueued(), 0);
}

}  // namespace
