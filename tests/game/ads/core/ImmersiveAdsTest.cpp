/*
 * Checks that a controller's creation reaches early and late subscribers, that an ad place leaves
 * its two holders as it found them for ten frames, and that the test panel's toggle changes object
 * and caption together. One world carries all three parts in turn.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/core/ImmersiveAds.h"

#include <gtest/gtest.h>

namespace {
using namespace TarvoStudio::ImmersiveAds;
using Engine::GameObject;

TEST(ImmersiveAdsTest, TheFrameStaysInertAndTheTestPanelToggles) {
    Engine::World world;
    int created = 0;
    // Both callbacks raise the same counter. This one is stored before a controller exists and has
    // run once by the end of the first step, so 2 further down means that the late subscriber
    // alone ran again.
    ImmersiveAdController::SubscribeOnInstanceCreate([&created] { ++created; });
    GameObject::Create("ImmersiveAdController")->AddComponent<ImmersiveAdController>();
    world.Step();
    EXPECT_EQ(created, 1);
    ImmersiveAdController::SubscribeOnInstanceCreate([&created] { ++created; });
    EXPECT_EQ(created, 2);  // after the start: at once

    GameObject* promo = GameObject::Create("Promo", nullptr, false);
    GameObject* ad = GameObject::Create("Ad");
    // Created inactive, so that both holders are assigned before SetActive(true) lets the
    // component run.
    GameObject* placeObject = GameObject::Create("Place", nullptr, false);
    auto* place = placeObject->AddComponent<ImmersiveAdPlace>();
    place->staticCrossPromoHolder = Engine::Ref<GameObject>(promo);
    place->immersiveAdHolder = Engine::Ref<GameObject>(ad);
    placeObject->SetActive(true);
    world.StepFrames(10);
    EXPECT_FALSE(promo->ActiveSelf());  // still waiting: neither holder changed
    EXPECT_TRUE(ad->ActiveSelf());

    ImmersiveAdTestButtonExampleFeature toggle;
    toggle.ImmersiveAdObject = Engine::Ref<GameObject>(GameObject::Create("Sample", nullptr, false));
    ImmersiveAdTestPanelExample::ToggleButton(toggle);
    EXPECT_TRUE(toggle.ImmersiveAdObject->ActiveSelf());
    EXPECT_EQ(toggle.ImmersiveAdButtonText, "HIDE AD");
    ImmersiveAdTestPanelExample::ToggleButton(toggle);
    EXPECT_FALSE(toggle.ImmersiveAdObject->ActiveSelf());
    EXPECT_EQ(toggle.ImmersiveAdButtonText, "SHOW AD");
}

}  // namespace
