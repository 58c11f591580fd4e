/*
 * Checks the life of a ParticleSystem: playing, stopping, pausing, bursts, play on awake, the
 * motion and shape of its particles, and the unseen mode. Tests mostly take a system from
 * MakeSystem, change its modules and then drive it with World::Step, so counts follow from rate,
 * lifetime and elapsed time. Play and Pause reach child systems by default. An emitter can finish
 * emitting while its particles live on, so emitting, playing and alive are checked separately.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/world2d/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
using namespace Engine;

class ParticleSystemTest : public ::testing::Test {
protected:
    // A system that emits 8 per second for 1 s, particles living 0.5 s, not yet playing.
    // Frames of 1/8 s keep the counts exact.
    ParticleSystem* MakeSystem(const char* name = "fx", GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.duration = 1;
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        ps->main.startSpeed = 0;
        ps->emission.rateOverTime = 8;
        return ps;
    }
    World world;
};

TEST_F(ParticleSystemTest, PlayEmitsForItsDurationThenStopsItselfWhenTheLastParticleDies) {
    auto* ps = MakeSystem();
    world.Step(0.125);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0) << "play on awake is off";

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    // Each 0.125 s frame emits 8 x 0.125 = 1 particle, and the first reaches its 0.5 s lifetime in
    // the fifth frame.
    for (int i = 0; i < 4; ++i) world.Step(0.125);
    EXPECT_EQ(ps->particleCount(), 4) << "8 per second for 0.5 s, none old enough to die";
    world.Step(0.125);
    EXPECT_EQ(ps->particleCount(), 4) << "the first one died as the fifth was born";
    // These bring the played time to 8 x 0.125 = 1 s, exactly the duration.
    for (int i = 0; i < 3; ++i) world.Step(0.125);
    EXPECT_FALSE(ps->isEmitting()) << "past the one-second duration";
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    EXPECT_GT(ps->particleCount(), 0);
    world.StepFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndEitherLetsParticlesFinishOrClearsThem) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        bool particlesRemain;
    };
    for (auto c : {Case{ParticleSystemStopBehavior::StopEmitting, true},
                   Case{ParticleSystemStopBehavior::StopEmittingAndClear, false}}) {
        auto* ps = MakeSystem();
        ps->main.loop = true;
        ps->Play();
        world.StepFor(0.3);
        int before = ps->particleCount();
        ASSERT_GT(before, 0);
        ps->Stop(true, c.behavior);
        EXPECT_FALSE(ps->isEmitting());
        // An explicit Stop ends isPlaying at once, even with particles left, unlike running out of
        // duration, where it stays true until the last one dies. IsAlive is what still reports the
        // remainder.
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount() > 0, c.particlesRemain);
        EXPECT_EQ(ps->IsAlive(), c.particlesRemain);
        world.Step(0.1);
        EXPECT_LE(ps->particleCount(), before) << "nothing new after a stop";
        world.StepFor(0.5);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_FALSE(ps->IsAlive());
    }
}

TEST_F(ParticleSystemTest, LoopingKeepsEmittingAndBurstsFireEachCycle) {
    auto* ps = MakeSystem();
    ps->main.loop = true;
    // Longer than the test runs, so nothing dies and the counts only add up.
    ps->main.startLifetime = 10;
    ps->emission.rateOverTime = 0;
    // The second burst emits 2 at 0.5 s and, with 2 cycles 0.2 s apart, 2 more at 0.7 s. The
    // checks fall at about 0.1, 0.65, 0.85 and 1.25 s, giving 5, 7, 9 and 14.
    ps->emission.bursts = {ParticleBurst{0.f, 5}, ParticleBurst{0.5f, MinMaxCurve(2), 2, 0.2f}};
    ps->Play();
    world.Step(0.1);
    EXPECT_EQ(ps->particleCount(), 5) << "the burst at 0 fires on the first frame";
    world.StepFor(0.55);
    EXPECT_EQ(ps->particleCount(), 7) << "second burst, first cycle at 0.5 s";
    world.StepFor(0.2);
    EXPECT_EQ(ps->particleCount(), 9) << "its second cycle at 0.7 s";
    world.StepFor(0.4);
    EXPECT_EQ(ps->particleCount(), 14) << "the duration looped: the burst at 0 again";
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, StartDelayPausesAndChildrenFollowThePlay) {
    auto* parent = MakeSystem("parent");
    auto* child = MakeSystem("child", parent->gameObject());
    parent->main.startDelay = 0.5f;
    parent->Play();
    EXPECT_TRUE(child->isPlaying()) << "with children by default";
    world.StepFor(0.4);
    EXPECT_EQ(parent->particleCount(), 0) << "start delay";
    EXPECT_GT(child->particleCount(), 0);
    // At 0.7 s the parent has emitted for 0.2 s past its delay, 8 x 0.2 = 1.6, so at least one
    // particle exists.
    world.StepFor(0.3);
    EXPECT_GT(parent->particleCount(), 0);

    parent->Pause();
    int paused = parent->particleCount();
    // This is twice the lifetime: particles that kept ageing would all be dead.
    world.StepFor(1);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_EQ(parent->particleCount(), paused) << "paused particles neither move nor die";
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(child->isPaused());

    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnTheFirstFrameUnlessCodeSaidOtherwise) {
    auto* go = GameObject::Create("auto");
    auto* automatic = go->AddComponent<ParticleSystem>();
    auto* held = GameObject::Create("held")->AddComponent<ParticleSystem>();
    // Called before the first frame, so it must cancel an automatic start that has not happened
    // yet.
    held->Stop();
    world.Step();
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_FALSE(held->isPlaying());

    world.StepFor(0.5);
    go->SetActive(false);
    EXPECT_EQ(automatic->particleCount(), 0) << "deactivation clears";
    go->SetActive(true);
    EXPECT_TRUE(automatic->isPlaying()) << "and activation plays again";
}

TEST_F(ParticleSystemTest, ParticlesMoveAgeAndTakeTheirColourOverLife) {
    auto* ps = MakeSystem();
    ps->transform()->localPosition = {2, 0, 0};
    ps->shape.enabled = true;
    ps->shape.shapeType = ParticleSystemShapeType::Edge;
    // With no radius the particle is born exactly at the emitter, so its position shows the motion
    // alone.
    ps->shape.radius = 0;
    ps->main.startSpeed = 1;
    ps->main.startSize = 0.2f;
    ps->main.startLifetime = 1;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    // Emit works without Play, and the particle still moves and ages in the steps below.
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    world.Step(0.25);
    world.Step(0.25);
    const auto& p = ps->GetParticles()[0];
    EXPECT_NEAR(p.position.y, 0.5f, 1e-4) << "an edge sends particles up at the start speed";
    EXPECT_NEAR(ps->ParticleColor(p).a, 0.5f, 1e-4);
    // Corner 0 is bottom-left and corner 2 top-right: the centre is (2, 0.5) and half the size is
    // 0.1, which gives x 1.9 and y 0.6.
    auto corners = ps->ParticleCorners(p);
    EXPECT_NEAR(corners[0].x, 1.9f, 1e-4) << "local space: drawn around the emitter's position";
    EXPECT_NEAR(corners[2].y, 0.6f, 1e-4);
    Mesh2D m = ps->GetMesh();
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.indices.size(), 6u);
}

TEST_F(ParticleSystemTest, HalfTurnAboutXAndZMirrorsAParticle) {
    auto* ps = MakeSystem();
    ps->main.startRotation3D = true;
    // The turns are in radians. Half a turn about X takes the corner (-1, -1) to (-1, 1), and half
    // a turn about Z takes that to (1, -1), so only x ends up flipped.
    ps->main.startRotationX = 3.14159265f;
    ps->main.startRotationZ = -3.14159265f;
    ps->main.startSize = 2;
    ps->shape.enabled = false;
    ps->main.startSpeed = 0;
    ps->Emit(1);
    auto c = ps->ParticleCorners(ps->GetParticles()[0]);
    EXPECT_NEAR(c[0].x, 1, 1e-4) << "the bottom-left corner lands bottom-right";
    EXPECT_NEAR(c[0].y, -1, 1e-4);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    auto* ps = MakeSystem();
    ps->main.maxParticles = 3;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, UnseenParticlesLiveTheSameLivesWithoutBeingMoved) {
    // The same script, drawn and unseen: a looping burst, a stop that lets particles finish,
    // then a one-shot play that stops itself when its last particle dies.
    auto run = [this](bool unseen) {
        // The switch is static rather than per system, so the run has to set it back before the
        // next run or test.
        ParticleSystem::SetUnseen(unseen);
        auto* ps = MakeSystem(unseen ? "unseen" : "seen");
        ps->main.startSpeed = 3;
        ps->main.gravityModifier = 1;
        ps->emission.bursts.push_back(ParticleBurst{0.25f, 5});
        std::vector<std::pair<int, bool>> frames;
        std::vector<float> heights;
        auto record = [&] {
            frames.emplace_back(ps->particleCount(), ps->isPlaying());
            for (const auto& p : ps->GetParticles()) heights.push_back(p.position.y);
        };
        ps->Play();
        for (int i = 0; i < 6; ++i) world.Step(0.125), record();
        ps->Stop(true, ParticleSystemStopBehavior::StopEmitting);
        // 6 x 0.125 = 0.75 s is longer than the 0.5 s lifetime, so the second Play starts empty.
        for (int i = 0; i < 6; ++i) world.Step(0.125), record();
        ps->Play();
        // 1.75 s covers the 1 s duration plus the 0.5 s lifetime, long enough for the play to end
        // by itself.
        for (int i = 0; i < 14; ++i) world.Step(0.125), record();
        ParticleSystem::SetUnseen(false);
        return std::make_pair(frames, heights);
    };
    auto [seen, seenHeights] = run(false);
    auto [unseen, unseenHeights] = run(true);
    EXPECT_EQ(unseen, seen) << "the same counts and states, frame by frame";
    EXPECT_FALSE(seen.back().second) << "the one-shot play stopped by itself";
    // Without this, the check after it would prove little: the settings might not move particles
    // even when seen.
    EXPECT_TRUE(std::any_of(seenHeights.begin(), seenHeights.end(), [](float y) { return y != 0; }));
    EXPECT_TRUE(std::all_of(unseenHeights.begin(), unseenHeights.end(), [](float y) { return y == 0; }))
        << "nothing is moved while unseen";
}

}  // namespace
