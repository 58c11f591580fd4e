#include "game/rewards/devtools/GiftTestScripts.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Engine::Vector3;
using namespace GiftTestScripts;

TEST(GiftTestScriptsTest, TheArcBulgesToOneSideAndCollapsesOnAPoint) {
    // From (0,0) to (4,0): d = (1,0), angle 0, the middle right of 0: side false, n = (0,1).
    ArcControls arc = HalfCircleControls({0, 0, 0}, {4, 0, 0}, 1.5f);
    EXPECT_FALSE(arc.side);
    EXPECT_EQ(arc.first, (Vector3{0, 3, 0}));
    EXPECT_EQ(arc.second, (Vector3{4, 3, 0}));
    // Leftward (angle 180) with the middle left of 0: both flips cancel.
    arc = HalfCircleControls({-2, 0, 0}, {-6, 0, 0}, 1);
    EXPECT_FALSE(arc.side);
    EXPECT_EQ(arc.first, (Vector3{-2, -2, 0}));
    // Start on the end: nothing to bulge.
    arc = HalfCircleControls({3, 3, 0}, {3, 3, 0}, 2);
    EXPECT_EQ(arc.first, (Vector3{3, 3, 0}));
    EXPECT_EQ(arc.second, (Vector3{3, 3, 0}));
}

TEST(GiftTestScriptsTest, SpineControlsFollowTheCoinCurve) {
    const SpineControls c = SpineControlsFor({100, 0, 0}, {20, 80, 0});
    EXPECT_EQ(c.first, (Vector3{60, 0, 0}));
    EXPECT_EQ(c.second, (Vector3{0, 40, 0}));
    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i) {
        const SpineControls r = RandomSpineControlsFor({100, 0, 0}, {20, 80, 0}, random);
        const bool alongX = r.first.x == 120;  // heads: past the start along x
        if (alongX) {
            EXPECT_FLOAT_EQ(r.second.x, 0);
            EXPECT_GE(r.first.y, 40);
            EXPECT_LE(r.second.y, 40);
        } else {
            EXPECT_FLOAT_EQ(r.first.y, -20);
            EXPECT_FLOAT_EQ(r.second.y, 100);
        }
    }
}

TEST(GiftTestScriptsTest, ThePraiseWordIsNeverEmpty) {
    EXPECT_EQ(PraiseWords().size(), 11u);
    EXPECT_EQ(PraiseWords()[5], "WELL DONE!");
    std::mt19937 random(3);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(RandomPraiseWord(random).empty());
}

}  // namespace
