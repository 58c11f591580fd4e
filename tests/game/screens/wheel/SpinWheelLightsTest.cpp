/*
 * Steps a world by hand to check the timing of the wheel's light ring and of its closing
 * decorations. The fixture builds a ring of eight glows, a test starts a pattern, and Pass moves
 * time on in fixed frames of 0.01 s, so a check falls at the same point of a pattern in every run.
 * The checks sit well inside an on or off phase rather than on its border.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/wheel/SpinWheelCloseController.h"
#include "game/screens/wheel/SpinWheelLightController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using LexoraSpinWheel::SpinWheelLightController;
using Pattern = SpinWheelLightController::Pattern;

class SpinWheelLightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::World>();
        Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Root");
        ring = SpinWheelLightController::BuildRing(root, 0, 400, 8, 30);
        world->Step();
    }
    // Which glows are lit, in ring order.
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        // An empty entry counts as unlit, so the result keeps one place per light.
        for (const auto& glow : ring->glowes) lit.push_back(glow && glow->ActiveSelf());
        return lit;
    }
    void Pass(double seconds) {
        // Adding 0.5 rounds to the nearest frame. In binary, 0.29 * 100 lies just below 29, and a
        // plain cast would drop a frame.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) world->Step(0.01);
    }

    std::unique_ptr<Engine::World> world;
    SpinWheelLightController* ring = nullptr;
};

TEST_F(SpinWheelLightsTest, OneLightRunsAroundTheRingAStepEveryTenthOfASecond) {
    ASSERT_EQ(ring->glowes.size(), 8u);
    ring->BlinkSeq();
    EXPECT_EQ(ring->Running(), Pattern::Sequence);
    // The lit light at each frame of 1 s, each change once.
    std::vector<int> order;
    for (int frame = 0; frame < 100; ++frame) {
        const std::vector<bool> lit = Lit();
        // At most one, so a frame with no light on is accepted.
        EXPECT_LE(ring->LitCount(), 1) << frame;
        for (size_t i = 0; i < lit.size(); ++i)
            if (lit[i] && (order.empty() || order.back() != static_cast<int>(i))) order.push_back(static_cast<int>(i));
        world->Step(0.01);
    }
    // A second holds about ten steps of 0.1 s; nine are enough for a full lap and the return to
    // the first light, and the resize drops the rest.
    ASSERT_GE(order.size(), 9u);
    order.resize(9);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0})) << "back to the first after the last";
}

TEST_F(SpinWheelLightsTest, AllFlashTogetherOnAndOffForAThirdOfASecondEach) {
    ring->BlinkAll();
    EXPECT_EQ(ring->Running(), Pattern::All);
    // A cycle here takes 0.7 s against about 0.667 s for a flash, so the checks drift by 0.033 s
    // each time. In the third they fall at 1.6 s and 1.9 s, still inside the lit phase from 1.333
    // to 1.667 and the dark one up to 2.0.
    for (int cycle = 0; cycle < 3; ++cycle) {
        Pass(0.2);
        EXPECT_EQ(ring->LitCount(), 8) << cycle;
        Pass(0.3);
        EXPECT_EQ(ring->LitCount(), 0) << cycle;
        Pass(0.2);
    }
}

// A flash under way still ends by itself; after that only the running light is lit.
TEST_F(SpinWheelLightsTest, SwitchingPatternsLeavesOnlyTheRunningLightAndStopSwitchesAllOff) {
    ring->BlinkAll();
    Pass(0.1);
    ring->BlinkSeq();
    EXPECT_EQ(ring->LitCount(), 8) << "the flash under way";
    // Now 0.45 s after the flash began, past its third of a second.
    Pass(0.35);
    EXPECT_EQ(ring->LitCount(), 1);
    ring->StopBlinkAll();
    EXPECT_EQ(ring->Running(), Pattern::None);
    EXPECT_EQ(ring->LitCount(), 0);
    // Shows that no step left over from either pattern lights a glow later.
    Pass(1.0);
    EXPECT_EQ(ring->LitCount(), 0);
}

// Close, then Open 1.2 s later: the parts turn back half-way and rest open 2.2 s after Close.
TEST_F(SpinWheelLightsTest, TheDecorationsCloseAndOpenAgainToTheirOpenPlaces) {
    Engine::GameObject* area = Engine::GameObject::CreateWith<Engine::RectTransform>("Area");
    // Kept inactive while the lists are filled, because the component places its parts when it is
    // first enabled.
    area->SetActive(false);
    auto* parts = area->AddComponent<LexoraSpinWheel::SpinWheelCloseController>();
    for (float side : {-1.0f, 1.0f}) {
        Engine::GameObject* part = Engine::GameObject::CreateWith<Engine::RectTransform>("Close", area);
        parts->closes.emplace_back(part->transform());
        // The three lists go together by index: 300 from the middle is the closed place and 420
        // the open one, mirrored by side.
        parts->pos.push_back({side * 300, 0, 0});
        parts->pos2.push_back({side * 420, 0, 0});
    }
    area->SetActive(true);
    EXPECT_FLOAT_EQ(parts->closes[0]->localPosition.x, -420) << "placed open when first enabled";
    parts->Close();
    Pass(1.2);
    EXPECT_FLOAT_EQ(parts->closes[1]->localPosition.x, 300);
    parts->Open();
    Pass(0.5);
    EXPECT_GT(parts->closes[1]->localPosition.x, 300);
    EXPECT_LT(parts->closes[1]->localPosition.x, 420);
    // 1.05 s after Open, just past the one second the move takes.
    Pass(0.55);
    EXPECT_FLOAT_EQ(parts->closes[0]->localPosition.x, -420);
    EXPECT_FLOAT_EQ(parts->closes[1]->localPosition.x, 420);
}

}  // namespace
