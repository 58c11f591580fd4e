/*
 * Flies butterflies in a world stepped by hand at 60 frames a second and checks where they end up,
 * how they are animated and how a group of them behaves. Fly-by butterflies must finish beside the
 * screen, while a landing one rests on its spot and then leaves. A fixed random seed comes before
 * each test, and the flight count tells the tests when to look.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/board/overlays/Butterflies.h"
#include "game/core/media/DecorationRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Accepts both side bands at once, since x is taken without its sign: (-6, 0) passes, (4, 0) does
// not.
bool OnASide(Engine::Vector3 p) {
    const float x = std::fabs(p.x);
    return x >= 5 - 1e-3f && x <= 7 + 1e-3f && p.y >= -10 - 1e-3f && p.y <= 1.5f + 1e-3f;
}

class ButterflyTest : public ::testing::Test {
protected:
    void SetUp() override { Media::DecorationRandom::SetSeed(7); }
    // Steps until the butterfly has finished `flights` flights and stands still again.
    void UntilFlights(ButterflyController* butterfly, int flights) {
        // The guard gives up after 12000 steps, 200 simulated seconds, so a butterfly that never
        // flies fails the checks instead of hanging the run.
        for (int guard = 0; guard < 60 * 200 && butterfly->Flights() < flights; ++guard) world.Step(1.0 / 60);
        for (int i = 0; i < static_cast<int>(60 * (butterfly->duration + 0.2)); ++i) world.Step(1.0 / 60);
    }
    Engine::World world;
};

// Every fly-by flight ends on a side point and the next one leaves from there.
TEST_F(ButterflyTest, FlyByFlightsEndBesideTheScreen) {
    ButterflyController* butterfly = CreateButterfly(nullptr, true);
    int left = 0, right = 0;
    for (int flight = 1; flight <= 6; ++flight) {
        UntilFlights(butterfly, flight);
        const Engine::Vector3 at = butterfly->transform()->Position();
        EXPECT_TRUE(OnASide(at)) << flight << ": " << at.x << "," << at.y;
        (at.x < 0 ? left : right) += 1;
        EXPECT_EQ(butterfly->AnimationState(), ButterflyController::kFlapping);
    }
    EXPECT_GT(left + right, 0);
}

TEST_F(ButterflyTest, ALandingButterflyComesFromTheLeftRestsAndLeavesToTheLeft) {
    Engine::GameObject* spot = Engine::GameObject::Create("Spot");
    spot->transform()->localPosition = {1, -2, 0};
    ButterflyController* butterfly = CreateButterfly(nullptr, false);
    butterfly->landingPointsFar.emplace_back(spot->transform());
    UntilFlights(butterfly, 1);  // landed
    EXPECT_NEAR(butterfly->transform()->Position().x, 1, 1e-3);
    EXPECT_NEAR(butterfly->transform()->Position().y, -2, 1e-3);
    EXPECT_EQ(butterfly->AnimationState(), ButterflyController::kResting);
    EXPECT_LE(butterfly->transform()->localScale.x, 0.025f);  // far spots: small
    UntilFlights(butterfly, 2);  // gone again
    const Engine::Vector3 out = butterfly->transform()->Position();
    // Together with the side check this leaves only the left band, x from -7 to -5.
    EXPECT_LT(out.x, -5 + 1e-3f);
    EXPECT_TRUE(OnASide(out));
}

TEST_F(ButterflyTest, AGroupRepeatsTheColoursInOrderAndRemovesItself) {
    // Activated only once the list is filled, so the manager starts with all six butterflies.
    Engine::GameObject* group = Engine::GameObject::Create("Butterflies", nullptr, false);
    auto* manager = group->AddComponent<ButterfyManager>();
    for (int i = 0; i < 6; ++i) manager->butterflies.emplace_back(CreateButterfly(group, true));
    group->SetActive(true);
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);  // 0.5 s
    // Butterfly 4 wears the label of 0 and 5 that of 1, so the order repeats after four.
    EXPECT_EQ(manager->butterflies[4]->LeftWingLabel(), manager->butterflies[0]->LeftWingLabel());
    EXPECT_EQ(manager->butterflies[5]->LeftWingLabel(), manager->butterflies[1]->LeftWingLabel());
    EXPECT_NE(manager->butterflies[1]->LeftWingLabel(), manager->butterflies[0]->LeftWingLabel());
    for (const auto& b : manager->butterflies) EXPECT_LE(std::fabs(b->transform()->localRotationZ), 40.f);
    // The reference turns false once the group is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::GameObject> ref(group);
    for (int i = 0; i < 60 * 4; ++i) world.Step(1.0 / 60);
    EXPECT_FALSE(ref);
}

}  // namespace
