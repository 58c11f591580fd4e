/*
 * Tests the curve, praise word and letter animation helpers behind the gift test scene. Most
 * checks call pure functions: curve controls are computed from two points, and letter animations
 * are planned as a list of tweens that can be inspected without playing them. The developer-only
 * test at the end plays such an animation on a real text in a stepped world. Random helpers get a
 * seeded generator, so their input sequence repeats from run to run.
 */
#include "game/rewards/devtools/GiftTestScripts.h"

#if LEXORA_DEVELOPER
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#endif

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Engine::Vector3;
using namespace GiftTestScripts;

TEST(GiftTestScriptsTest, TheArcBulgesToOneSideAndCollapsesOnAPoint) {
    // From (0,0) to (4,0): d = (1,0), angle 0, the middle right of 0: side false, n = (0,1).
    ArcControls arc = HalfCircleControls({0, 0, 0}, {4, 0, 0}, 1.5f);
    // The bulge is half the distance times the factor, here 2 * 1.5 = 3, and both controls sit
    // straight above their own end of the line.
    EXPECT_FALSE(arc.side);
    EXPECT_EQ(arc.first, (Vector3{0, 3, 0}));
    EXPECT_EQ(arc.second, (Vector3{4, 3, 0}));
    // Leftward (angle 180) with the middle left of 0: both flips cancel.
    arc = HalfCircleControls({-2, 0, 0}, {-6, 0, 0}, 1);
    EXPECT_FALSE(arc.side);
    // Again half of 4, now times 1, which gives an offset of 2, this time towards negative y.
    EXPECT_EQ(arc.first, (Vector3{-2, -2, 0}));
    // Start on the end: nothing to bulge.
    arc = HalfCircleControls({3, 3, 0}, {3, 3, 0}, 2);
    // The two points have no direction between them, so both controls must fall back to the point
    // itself instead of carrying a value from a division by zero length.
    EXPECT_EQ(arc.first, (Vector3{3, 3, 0}));
    EXPECT_EQ(arc.second, (Vector3{3, 3, 0}));
}

TEST(GiftTestScriptsTest, SpineControlsFollowTheCoinCurve) {
    // The first control is halfway to the end in x (60) at the start's height. The second is
    // halfway in y (40) and lies 20 beyond the end in x.
    const SpineControls c = SpineControlsFor({100, 0, 0}, {20, 80, 0});
    EXPECT_EQ(c.first, (Vector3{60, 0, 0}));
    EXPECT_EQ(c.second, (Vector3{0, 40, 0}));
    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i) {
        // The random version yields one of two shapes, and each draw is checked against the one it
        // took. Along x, the controls overshoot both points by 20 in x (120 and 0) and stay on
        // their own sides of the middle height, 40. Otherwise they overshoot by 20 in y, to -20
        // and 100.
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

// "WELL DONE!" laid out as nine letters and a blank, each letter's bottom-right corner at x =
// 10 (i + 1).
std::vector<Engine::CharacterInfo> WellDone() {
    std::vector<Engine::CharacterInfo> characters(10);
    for (size_t i = 0; i < characters.size(); ++i) {
        // Index 4 is the gap between the two words. It is invisible but still takes a place, so x
        // = 50 belongs to it and must be missing from the emitter's path below.
        characters[i].visible = i != 4;
        characters[i].worldCorners[3].x = 10.0f * static_cast<float>(i + 1);
    }
    return characters;
}

TEST(GiftTestScriptsTest, TheLetterAnimationsSkipBlanksAndShareThePerLetterTime) {
    const std::vector<Engine::CharacterInfo> word = WellDone();
    // The total of 0.2 s is shared among the nine visible letters, not the ten characters, giving
    // about 0.022 s each.
    const float t = 0.2f / 9;
    // Each row holds the one tween expected for every letter. Rise ignores the time passed in and
    // lasts a full second without delay; the other three wait half a letter's time and then run
    // for one, ending after about 0.033 s.
    const struct {
        LetterAnimation kind;
        LetterProperty property;
        float from, to, delay, duration;
        bool follows;
    } cases[] = {
        {LetterAnimation::Rise, LetterProperty::OffsetY, 0, 30, 0, 1, false},
        {LetterAnimation::PopAndFollow, LetterProperty::Scale, 1.5f, 1, t / 2, t, true},
        {LetterAnimation::Grow, LetterProperty::Scale, 0, 1, t / 2, t, false},
        {LetterAnimation::FadeAndFollow, LetterProperty::Alpha, 0, 1, t / 2, t, true},
    };
    for (const auto& c : cases) {
        const std::vector<LetterTween> plan = PlanLetterAnimation(c.kind, word, 0.2f);
        std::vector<int> letters;
        std::vector<float> emitter;
        for (const LetterTween& step : plan) {
            // Emitter steps move the particle trail and belong to no letter, so they are gathered
            // apart from the letter checks.
            if (step.property == LetterProperty::EmitterX) {
                emitter.push_back(step.to);
                continue;
            }
            letters.push_back(step.character);
            EXPECT_EQ(step.property, c.property);
            EXPECT_FLOAT_EQ(step.from, c.from);
            EXPECT_FLOAT_EQ(step.to, c.to);
            EXPECT_FLOAT_EQ(step.delay, c.delay);
            EXPECT_FLOAT_EQ(step.duration, c.duration);
        }
        // Indices refer to the whole word, blank included: the list jumps from 3 to 5 and is not
        // renumbered.
        EXPECT_EQ(letters, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9})) << "the blank is skipped";
        if (c.follows) {
            // At once to the first corner, then along every letter's.
            EXPECT_EQ(emitter, (std::vector<float>{10, 10, 20, 30, 40, 60, 70, 80, 90, 100}));
        } else {
            EXPECT_TRUE(emitter.empty());
        }
        // Every tween starts with the others: the whole animation lasts one letter's time.
        EXPECT_FLOAT_EQ(PlanLength(plan), c.delay + c.duration);
    }
    EXPECT_TRUE(PlanLetterAnimation(LetterAnimation::Grow, {}, 0.2f).empty()) << "no letters, nothing to play";
}

#if LEXORA_DEVELOPER
// The test scene's praise word grows in letter by letter, then its trails run.
TEST(GiftTestScriptsTest, TheGrowingPraiseWordEndsWholeAndRunsItsTrails) {
    Engine::World world;
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Praise");
    static_cast<Engine::RectTransform*>(object->transform())->SetSizeDelta({600, 120});
    auto* text = object->AddComponent<Engine::Text>();
    auto* scene = object->AddComponent<TestGiftBoxes>();
    scene->textMesh = Engine::Ref<Engine::Text>(text);
    int trails = 0;
    // One counter serves both trails, so the final count of 2 is reached when each has run once.
    scene->motivationParticleControllers = {[&] { ++trails; }, [&] { ++trails; }};
    world.Step();
    text->SetText("WELL DONE!");
    scene->Animate3();
    // Read before the world is stepped again: the scale must be 0 as soon as the animation starts,
    // or the full word would flash up first.
    EXPECT_FLOAT_EQ(text->GetCharacterAnimation(0).scale, 0) << "every letter starts hidden";
    world.StepFor(0.5);
    for (int i = 0; i < text->CharacterCount(); ++i) EXPECT_FLOAT_EQ(text->GetCharacterAnimation(i).scale, 1) << i;
    EXPECT_EQ(trails, 2);
}
#endif

}  // namespace
