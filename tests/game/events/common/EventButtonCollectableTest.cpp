// The event buttons' flying picture: its returned fly-in, its cancellable show and its reset.

#include "engine/async/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/events/common/EventButtonCollectable.h"

#include <gtest/gtest.h>

namespace {

using LiveEvents::EventButtonCollectable;

// Each test runs a real piece against two plain transforms: a rest spot at (100, 100) where the
// picture waits, and an icon at (400, 700) that it flies to. The positions lie far apart so that x
// alone tells which end the picture is at.
class EventButtonCollectableTest : public ::testing::Test {
protected:
    void SetUp() override {
        rest = Engine::GameObject::CreateWith<Engine::RectTransform>("Rest")->transform();
        rest->SetPosition({100, 100, 0});
        icon = Engine::GameObject::CreateWith<Engine::RectTransform>("Icon")->transform();
        icon->SetPosition({400, 700, 0});
        // Built inactive, so that the image and both references are in place before
        // SetActive(true) and the first Step let the component run.
        Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Piece", nullptr, false);
        object->AddComponent<Engine::Image>();
        piece = object->AddComponent<EventButtonCollectable>();
        piece->firstPositionTransform = Engine::Ref<Engine::Transform>(rest);
        piece->eventButtonIcon = Engine::Ref<Engine::Transform>(icon);
        object->SetActive(true);
        world.Step();
    }
    Engine::Transform* Picture() const { return piece->image->transform(); }
    bool Logged(const std::string& text) const { return log.Contains(text); }

    Engine::World world;
    Engine::ScopedLogCapture log;
    Engine::Transform* rest = nullptr;
    Engine::Transform* icon = nullptr;
    EventButtonCollectable* piece = nullptr;
};

TEST_F(EventButtonCollectableTest, TheReturnedFlyInEndsHiddenOnItsTarget) {
    EXPECT_TRUE(piece->IsHidden());
    EXPECT_EQ(Picture()->Position().x, 100);
    Engine::Sequence flight = piece->AnimateSequence(0.0f, Engine::Vector3{400, 700, 0});
    // Time moves only through the world's steps, so 0.3 s looks in on the middle of the flight and
    // the 1.5 s after it leaves ample time to finish.
    world.StepFor(0.3);
    EXPECT_FALSE(piece->IsHidden()) << "popped up at once with no delay";
    world.StepFor(1.5);
    ASSERT_TRUE(flight.IsComplete());
    EXPECT_NEAR(Picture()->Position().x, 400, 0.5);
    EXPECT_NEAR(Picture()->Position().y, 700, 0.5);
    EXPECT_TRUE(piece->IsHidden());
    EXPECT_EQ(icon->localScale.x, 1);
}

TEST_F(EventButtonCollectableTest, AResetMidFlightHidesItAtRestWithoutTouchingTheIcon) {
    (void)piece->AnimateSequence(0.0f, Engine::Vector3{400, 700, 0});
    world.StepFor(0.5);
    // A scale of 0.9 stands for an icon caught in mid-animation. Had the reset put the icon back
    // to 1, the last check would see it.
    icon->localScale = {0.9f, 0.9f, 1};
    piece->ResetCollectableAnimationElement();
    // The extra second would let a flight that outlived the reset move or show the picture again.
    world.StepFor(1);
    EXPECT_TRUE(piece->IsHidden());
    EXPECT_EQ(Picture()->Position().x, 100);
    EXPECT_FLOAT_EQ(icon->localScale.x, 0.9f);
}

TEST_F(EventButtonCollectableTest, ACancelledShowIsLoggedAndReset) {
    Engine::CancellationTokenSource cancelled;
    // Cancelled before the show starts, so the task meets a dead token at once; both the cancel
    // and the finish are still logged.
    cancelled.Cancel();
    Engine::Task<void> show = piece->AnimateSequence(0.0f, cancelled.Token());
    world.StepFor(0.1);
    EXPECT_TRUE(Logged(EventButtonCollectable::kCanceledLog));
    EXPECT_TRUE(Logged(EventButtonCollectable::kFinishedLog));
    EXPECT_TRUE(piece->IsHidden());

    // A second show cancels the first, which resets; the second flies to the icon.
    piece->ShowUniTask(1);
    world.StepFor(0.5);
    piece->ShowUniTask(0);
    world.StepFor(2);
    EXPECT_NEAR(Picture()->Position().x, 400, 0.5);
    EXPECT_TRUE(piece->IsHidden());
    EXPECT_EQ(icon->localScale.x, 1);
    piece->CancelShow();  // nothing left to cancel
}

}  // namespace
