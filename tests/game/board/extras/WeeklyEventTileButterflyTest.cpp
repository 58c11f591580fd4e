// The weekly tile's butterfly: bursts of wing strokes at random intervals on the scaled clock.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/extras/EventTileItems.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/extras/WeeklyEventTileButterflyAnimator.h"
#include "game/board/grid/TileTypes.h"

#include <gtest/gtest.h>

namespace {

using WeeklyEvent::WeeklyEventTileButterflyAnimator;

// Drives one butterfly on a world that moves only when a test steps it, so burst times can be
// measured exactly to the frame. SetUp wires the sprite parts by hand, BurstStarts turns the
// rising burst count into times, and WingsAtRest reads the wing scales directly.
class TileButterflyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* item = Engine::GameObject::Create("Butterfly");
        auto part = [item](const char* name) {
            return Engine::Ref<Engine::SpriteRenderer>(Engine::GameObject::Create(name, item)->AddComponent<Engine::SpriteRenderer>());
        };
        butterfly = item->AddComponent<WeeklyEventTileButterflyAnimator>();
        butterfly->LeftWing = part("LeftWing");
        butterfly->RightWing = part("RightWing");
        butterfly->shadow = part("Shadow");
        butterfly->body = part("Body");
        butterfly->wholeButterfly = part("Whole");
        // A fixed seed makes the random intervals the same on every run.
        butterfly->Seed(7);
        world.Step();
    }
    // Steps 0.05 s frames and returns the times at which a new burst began.
    std::vector<double> BurstStarts(double seconds) {
        std::vector<double> starts;
        // Bursts counted before the call are the baseline, so only new ones are reported.
        int seen = butterfly->Bursts();
        for (double t = 0; t < seconds; t += 0.05) {
            world.Step(0.05);
            if (butterfly->Bursts() != seen) {
                seen = butterfly->Bursts();
                // The loop's t is the time before the step, hence the added frame. Times count
                // from this call and round up to a frame: a burst at 1.02 s is recorded as 1.05.
                starts.push_back(t + 0.05);
            }
        }
        return starts;
    }
    bool WingsAtRest() const {
        const Engine::Vector3 l = butterfly->LeftWing->transform()->localScale;
        const Engine::Vector3 r = butterfly->RightWing->transform()->localScale;
        // The comparison is exact, so a wing that merely comes close to full scale does not count
        // as resting.
        return l.x == 1 && l.y == 1 && r.x == 1 && r.y == 1;
    }

    Engine::World world;
    WeeklyEventTileButterflyAnimator* butterfly = nullptr;
};

TEST_F(TileButterflyTest, BurstsComeAtTheirIntervalsAndEndAtRest) {
    butterfly->Animate();
    const std::vector<double> starts = BurstStarts(30);
    // Even the slowest run gives four bursts well within 30 s: 1.5 + 3 * 5.4 = 17.7 s.
    ASSERT_GE(starts.size(), 4u);
    // The first burst 0.7 to 1.5 s in; each next one 4.8 to 5.4 s after the one before.
    EXPECT_GE(starts[0], 0.7 - 0.051);
    EXPECT_LE(starts[0], 1.5 + 0.051);
    for (size_t i = 1; i < starts.size(); ++i) {
        // Both ends of an interval are rounded to frames, so the measured gap can differ from the
        // real one by up to a frame either way.
        EXPECT_GE(starts[i] - starts[i - 1], 4.8 - 0.06) << i;
        EXPECT_LE(starts[i] - starts[i - 1], 5.4 + 0.06) << i;
    }
    // In the middle of a burst the wings are folded, by its end they are back at rest.
    butterfly->Animate();
    // By 1.6 s the first burst has begun (1.5 s at the latest), and the second cannot come before
    // 0.7 + 4.8 = 5.5 s. The 2 s search below ends at 3.6 s, so a fold seen there belongs to the
    // first burst.
    world.StepFor(1.6);
    bool folded = false;
    for (int i = 0; i < 40 && !folded; ++i) {
        world.Step(0.05);
        folded = !WingsAtRest();
    }
    EXPECT_TRUE(folded);
}

TEST_F(TileButterflyTest, AnimateTwiceRestartsAndCollectShowsTheWholePicture) {
    butterfly->Animate();
    butterfly->Animate();
    // Two seconds hold the first burst but never the second, so a leftover routine from the first
    // Animate would show up as an extra start.
    const std::vector<double> starts = BurstStarts(2);
    EXPECT_EQ(starts.size(), 1u) << "one routine, not two";
    world.StepFor(0.1);
    butterfly->SetForCollect();
    EXPECT_FALSE(butterfly->IsFlapping());
    EXPECT_TRUE(WingsAtRest());
    EXPECT_TRUE(butterfly->wholeButterfly->Enabled());
    EXPECT_FALSE(butterfly->LeftWing->Enabled());
    EXPECT_FALSE(butterfly->shadow->Enabled());
    const int bursts = butterfly->Bursts();
    // Ten seconds exceed the longest interval of 5.4 s, so a routine still running would have
    // raised the count.
    world.StepFor(10);
    EXPECT_EQ(butterfly->Bursts(), bursts);
    butterfly->Init();
    EXPECT_FALSE(butterfly->wholeButterfly->Enabled());
    EXPECT_TRUE(butterfly->body->Enabled());
}

// The weekly item as the grid makes it: a tutorial's highlight dims the butterfly's parts with
// its picture (the parts are what shows while it waits), and a theme repaints them.
TEST(WeeklyTileItem, AHighlightDimsTheWholeButterflyAndAThemeRepaintsItsParts) {
    Engine::World world;
    Engine::GameObject* tile = Engine::GameObject::Create("Tile");
    auto* item = dynamic_cast<Board::Extras::WeeklyEventTileController*>(Board::Extras::MakeTileItem(TileType::WeeklyEvent, tile));
    // The cast gives null for any other item type, and the assertion stops the test before the
    // pointer is used.
    ASSERT_NE(item, nullptr);
    world.Step();
    WeeklyEventTileButterflyAnimator* butterfly = item->butterfly.Get();
    ASSERT_NE(butterfly, nullptr);
    // The item's own picture is checked along with the four butterfly parts, since both must dim
    // and recover together.
    const Engine::SpriteRenderer* parts[] = {butterfly->LeftWing.Get(), butterfly->RightWing.Get(), butterfly->body.Get(),
                                             butterfly->shadow.Get(), item->spriteRenderer.Get()};
    item->Highlight();
    for (const Engine::SpriteRenderer* part : parts) EXPECT_FLOAT_EQ(part->color.a, Board::Extras::EventTileItem::kDimmed);
    item->UnHighlight();
    for (const Engine::SpriteRenderer* part : parts) EXPECT_FLOAT_EQ(part->color.a, 1.0f);

    // The fields are filled by position, and each sprite path differs, so a picture put on the
    // wrong part fails the checks below.
    Board::WeeklyEventTheme theme{"Events/Themes/rose/collectable.svg", "butterfly_pink", "Events/Themes/rose/wing_left.svg",
                                  "Events/Themes/rose/wing_right.svg", "Events/Themes/rose/body.svg"};
    item->ApplyTheme(theme);
    EXPECT_EQ(item->spriteRenderer->sprite, theme.CollectableSprite);
    EXPECT_EQ(butterfly->LeftWing->sprite, theme.LeftWingSprite);
    EXPECT_EQ(butterfly->RightWing->sprite, theme.RightWingSprite);
    EXPECT_EQ(butterfly->body->sprite, theme.BodySprite);
}

}  // namespace
