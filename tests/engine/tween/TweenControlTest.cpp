// Controlling tweens: kill and complete (by handle, id or target), pause, restart, real time
// under a zero time scale, late updates, lifetime with the objects they animate, failures
// inside tweens, and callbacks that act on tweens while they run.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Captures the address of the value, which must outlive the tween. Linear easing from 0 to 10 over
// 1 s gives the value 1 for each tenth of a second.
Tween TweenOf(float& value, float end, float duration) {
    float* v = &value;
    return Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration).SetEase(Ease::Linear);
}

// Gives each test its own world, one value to animate and a list of the callbacks called, in
// order.
class TweenControlTest : public testing::Test {
protected:
    World world;
    float value = 0;
    std::vector<std::string> calls;

    // A tween that notes its step, complete and kill callbacks, so that a test can compare which
    // ones came and in what order. An absent entry counts as much as a present one.
    Tween Recorded(float end = 10, float duration = 1) {
        return TweenOf(value, end, duration)
            .OnStepComplete([this] { calls.push_back("step"); })
            .OnComplete([this] { calls.push_back("complete"); })
            .OnKill([this] { calls.push_back("kill"); });
    }
    void StepTenths(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1);
    }
};

// One way to end a tween half way through, with the value, the callbacks and the active state it
// must leave behind.
struct EndCase {
    const char* name;
    bool autoKill;
    // Called with the tween at half time. Cases that go by id or target use the manager and also
    // check how many tweens it found.
    std::function<void(Tween&)> end;
    float value;
    std::vector<std::string> calls;
    bool activeAfter;
};

// Joins the shared fixture with the row of the table as the parameter.
class TweenEndTest : public TweenControlTest, public testing::WithParamInterface<EndCase> {};

// Five steps bring the value to 5 before the case acts. The tween gets an id and a target so that
// the manager can find it either way. Ten more steps then cover its whole duration, so a tween
// that was still moving or calling back would be noticed, also in the case where it stays alive.
TEST_P(TweenEndTest, EndsWithTheRightValueAndCallbacks) {
    const EndCase& c = GetParam();
    Tween t = Recorded().SetAutoKill(c.autoKill).SetId("fade").SetTarget(&value);
    StepTenths(5);
    c.end(t);
    EXPECT_NEAR(value, c.value, 1e-3f);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(t.IsActive(), c.activeAfter);
    // Nothing more happens afterwards.
    StepTenths(10);
    EXPECT_NEAR(value, c.value, 1e-3f);
    EXPECT_EQ(calls, c.calls);
}

// Completing ends the running loop first, so the step callback comes before complete, and the kill
// comes last.
const std::vector<std::string> kCompleteThenKill = {"step", "complete", "kill"};

// The rows differ in whether they jump to the end value and which callbacks they allow. A plain
// kill leaves 5 and calls kill alone; completing without callbacks still moves to 10 and still
// calls kill. The last argument names each test after its row, so the names must be unique and
// hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenEndTest,
    testing::Values(
        EndCase{"KillStopsWhereItIs", true, [](Tween& t) { t.Kill(); }, 5, {"kill"}, false},
        EndCase{"KillWithCompleteJumpsToTheEnd", true, [](Tween& t) { t.Kill(true); }, 10, kCompleteThenKill, false},
        EndCase{"CompleteCallsCompleteThenKills", true, [](Tween& t) { t.Complete(); }, 10, kCompleteThenKill, false},
        EndCase{"CompleteWithoutCallbacksStillKills", true, [](Tween& t) { t.Complete(false); }, 10, {"kill"},
                false},
        EndCase{"CompleteWithoutAutoKillStaysAlive", false, [](Tween& t) { t.Complete(); }, 10,
                {"step", "complete"}, true},
        EndCase{"KillById", true, [](Tween&) { EXPECT_EQ(TweenManager::Kill("fade"), 1); }, 5, {"kill"}, false},
        EndCase{"CompleteByTarget", true, [](Tween& t) { EXPECT_EQ(TweenManager::Complete(t.Target()), 1); }, 10,
                kCompleteThenKill, false},
        EndCase{"KillAllWithComplete", true, [](Tween&) { EXPECT_EQ(TweenManager::KillAll(true), 1); }, 10,
                kCompleteThenKill, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Endless loops have no final end to jump to, so Complete goes to the end of the current one. At
// 1.5 s the second loop runs back from 10, and its end is 0. The first step entry comes from the
// loop that ended by itself, the second from Complete.
TEST_F(TweenControlTest, CompletingEndlessLoopsEndsTheCurrentLoop) {
    Tween t = Recorded().SetLoops(-1, LoopType::Yoyo);
    StepTenths(15);  // in the backward loop
    t.Complete();
    EXPECT_NEAR(value, 0, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"step", "step", "complete", "kill"}));
}

// Complete skips what is left of the delay, yet the tween still has to start first, so OnStart is
// called before it jumps from 3 to 10.
TEST_F(TweenControlTest, CompletingBeforeTheDelayEndsStartsAndFinishes) {
    bool started = false;
    value = 3;
    Tween t = Recorded().SetDelay(5).OnStart([&] { started = true; });
    t.Complete();
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(value, 10);
}

// Paused frames do not count towards the tween: 3 steps, 5 while paused and 2 more give 5, not 10.
TEST_F(TweenControlTest, PauseHoldsAndPlayResumes) {
    Tween t = Recorded();
    StepTenths(3);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    StepTenths(5);
    EXPECT_NEAR(value, 3, 1e-3f);
    t.Play();
    StepTenths(2);
    EXPECT_NEAR(value, 5, 1e-3f);
    EXPECT_EQ(TweenManager::Pause(TweenId(&value)), 0);  // no target set: nothing found
}

// Auto-kill is off because a killed tween could not be restarted. Restart writes the start value
// at once, without waiting for a frame, and the second run calls step and complete again.
TEST_F(TweenControlTest, RestartPlaysAgainFromTheStartValue) {
    Tween t = Recorded().SetAutoKill(false);
    StepTenths(12);
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(t.IsPlaying());
    StepTenths(5);
    EXPECT_NEAR(value, 5, 1e-3f);
    StepTenths(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"step", "complete", "step", "complete"}));
}

// Goto takes seconds and pauses unless its second argument asks it to keep playing. From 0.5 s one
// step leads to 0.6 s and the value 6.
TEST_F(TweenControlTest, GotoMovesWithoutCallbacksAndPauses) {
    Tween t = Recorded();
    t.Goto(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    t.Goto(0.5f, true);
    StepTenths(1);
    EXPECT_NEAR(value, 6, 1e-3f);
    EXPECT_TRUE(calls.empty());
}

// At a time scale of 0 the scaled tween must not even start, while the one set to real time and
// the delayed call, whose last argument asks for real time, run to their end. The 60 frames amount
// to one second, so at half scale they move the scaled tween by 0.5 s, to 5.
TEST_F(TweenControlTest, UnscaledTweensPlayUnderAZeroTimeScale) {
    float scaled = 0;
    float real = 0;
    bool scaledStarted = false;
    bool called = false;
    TweenOf(scaled, 10, 1).OnStart([&] { scaledStarted = true; });
    TweenOf(real, 10, 1).SetUpdate(true);
    Tween::DelayedCall(0.5f, [&] { called = true; }, true);
    Time::SetTimeScale(0);
    world.StepFrames(60);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FALSE(scaledStarted);
    EXPECT_FLOAT_EQ(real, 10);
    EXPECT_TRUE(called);
    Time::SetTimeScale(0.5f);
    world.StepFrames(60);
    EXPECT_NEAR(scaled, 5, 1e-3f);
}

// Without the last argument the delay counts scaled time, and the call comes in the frame that
// reaches it: the fifth tenth for 0.5 s.
TEST_F(TweenControlTest, DelayedCallWaitsScaledTime) {
    int calledAtFrame = -1;
    Tween::DelayedCall(0.5f, [&] { calledAtFrame = static_cast<int>(Time::frameCount()); });
    StepTenths(4);
    EXPECT_EQ(calledAtFrame, -1);
    StepTenths(1);
    EXPECT_EQ(calledAtFrame, 5);
}

// Reads the tweened values during LateUpdate.
class LateReader : public Behaviour {
public:
    // Set by the test after the component is added; left empty, LateUpdate does nothing.
    std::function<void()> onLate;

protected:
    void LateUpdate() override {
        if (onLate) onLate();
    }
};

// In the first LateUpdate the normal tween has already moved to 1 and the late one is still at 0.
// In the second the late one shows 1, its value from the frame before, and it reaches 2 after that
// reader has run.
TEST_F(TweenControlTest, LateTweensMoveAfterLateUpdate) {
    float normal = 0;
    float late = 0;
    TweenOf(normal, 10, 1);
    TweenOf(late, 10, 1).SetUpdate(UpdateType::Late);
    std::vector<std::pair<float, float>> seen;
    auto* reader = GameObject::Create("reader")->AddComponent<LateReader>();
    reader->onLate = [&] { seen.emplace_back(normal, late); };
    StepTenths(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].first, 1, 1e-4f);
    EXPECT_FLOAT_EQ(seen[0].second, 0);
    EXPECT_NEAR(seen[1].second, 1, 1e-4f);
    EXPECT_NEAR(late, 2, 1e-4f);
}

// The transform tweens register the transform as their target, so no SetTarget is needed to find
// them. Kill returns the number ended, here the move and the scale of the first object.
TEST_F(TweenControlTest, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    Tween move = TweenLocalMove(first->transform(), {5, 0, 0}, 1);
    Tween scale = TweenScale(first->transform(), 2.0f, 1);
    Tween other = TweenLocalMove(second->transform(), {5, 0, 0}, 1);
    StepTenths(2);
    EXPECT_TRUE(TweenManager::IsTweening(first->transform()));
    EXPECT_EQ(TweenManager::TweensOf(first->transform()).size(), 2u);
    EXPECT_EQ(TweenManager::Kill(first->transform()), 2);
    EXPECT_FALSE(TweenManager::IsTweening(first->transform()));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 1u);
    // A paused tween still counts as tweening its target, unless the second argument asks for
    // playing ones.
    other.Pause();
    EXPECT_TRUE(TweenManager::IsTweening(second->transform()));
    EXPECT_FALSE(TweenManager::IsTweening(second->transform(), true));
}

// Once appended, a tween is driven by its sequence. The manager no longer finds it by target, and
// killing it through its handle is refused with a warning; killing the sequence ends it as well.
TEST_F(TweenControlTest, TweensInsideASequenceBelongToIt) {
    GameObject* go = GameObject::Create("icon");
    Tween move = TweenLocalMove(go->transform(), {5, 0, 0}, 1);
    Sequence s = Sequence::Create().Append(move);
    EXPECT_TRUE(move.IsNested());
    EXPECT_FALSE(TweenManager::IsTweening(go->transform()));
    EXPECT_EQ(TweenManager::Kill(go->transform()), 0);
    ScopedLogCapture capture;
    move.Kill();  // refused: the sequence drives it
    EXPECT_TRUE(capture.Contains("part of a sequence", LogLevel::Warning));
    EXPECT_TRUE(move.IsActive());
    s.Kill();
    EXPECT_FALSE(move.IsActive());
}

// The first step starts the sequence, and its contents are fixed from then on. A late Append logs
// a message and leaves the duration at 1.
TEST_F(TweenControlTest, SequenceRefusesChangesOnceStarted) {
    float other = 0;
    Sequence s = Sequence::Create().Append(TweenOf(value, 10, 1));
    StepTenths(1);
    ScopedLogCapture capture;
    s.Append(TweenOf(other, 10, 1));
    EXPECT_TRUE(capture.Contains("can no longer change"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
}

// TweenLocalMove ties the tween to its object by itself, with no SetLink here. The kill callback
// still runs when the object goes.
TEST_F(TweenControlTest, TweenIsKilledWhenItsObjectIsDestroyed) {
    GameObject* go = GameObject::Create("coin");
    bool killed = false;
    Tween t = TweenLocalMove(go->transform(), {10, 0, 0}, 1).OnKill([&] { killed = true; });
    StepTenths(2);
    GameObject::Destroy(go);
    StepTenths(2);  // the object goes at the end of the first frame
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenControlTest, LinkedTweenNeverTouchesItsDestroyedObject) {
    // The setter reaches the transform through a raw pointer; only the link keeps it safe
    // (AddressSanitizer would catch a write after the object is freed).
    GameObject* go = GameObject::Create("plain");
    Transform* raw = go->transform();
    Tween t = Tween::To<float>([raw] { return raw->localPosition.x; }, [raw](float x) { raw->localPosition.x = x; },
                               10.0f, 1)
                  .SetLink(go);
    StepTenths(2);
    GameObject::Destroy(go);
    StepTenths(3);
    EXPECT_FALSE(t.IsActive());
}

// The two tweens run side by side. Losing the target of one drops that part alone: the other still
// reaches 10 and the sequence ends by itself.
TEST_F(TweenControlTest, SequencePlaysOnWhenOneOfItsTargetsIsDestroyed) {
    GameObject* go = GameObject::Create("letter");
    Sequence s = Sequence::Create()
                     .Append(TweenLocalMove(go->transform(), {10, 0, 0}, 1))
                     .Join(TweenOf(value, 10, 1));
    StepTenths(3);
    GameObject::Destroy(go);
    StepTenths(10);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(s.IsActive());
}

// The setter throws on its first call and must not be called again, hence one failure in ten
// frames. The error names the tween by its id, and a tween beside it goes on to its end.
TEST_F(TweenControlTest, FailingSetterIsLoggedAndKilledAlone) {
    ScopedLogCapture capture;
    int failures = 0;
    Tween bad = Tween::To<float>([] { return 0.0f; },
                                 [&](float) {
                                     ++failures;
                                     throw std::runtime_error("no such label");
                                 },
                                 1.0f, 1)
                    .SetId("broken");
    TweenOf(value, 10, 1);
    StepTenths(10);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(capture.Contains("Tween 'broken' failed and was killed: no such label", LogLevel::Error));
    EXPECT_NEAR(value, 10, 1e-3f);
}

// The callback throws on each update, but the tween keeps moving, and the error is logged once
// rather than in every frame.
TEST_F(TweenControlTest, FailingCallbackIsLoggedAndTheTweenGoesOn) {
    ScopedLogCapture capture;
    Tween t = TweenOf(value, 10, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    StepTenths(10);
    EXPECT_NEAR(value, 10, 1e-3f);
    EXPECT_TRUE(capture.Contains("OnUpdate failed: boom", LogLevel::Error));
    int logged = 0;
    for (const auto& e : capture.Sink().Entries()) logged += e.message.find("boom") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

// The callbacks hold the handles by reference, so the handles must stay alive while the tweens
// run. Killing at 3 leaves the value there and gives no step or complete.
TEST_F(TweenControlTest, CallbacksMayKillOrCompleteTheirOwnTween) {
    Tween self = Recorded();
    self.OnUpdate([&] {
        if (value >= 3) self.Kill();
    });
    StepTenths(6);
    EXPECT_NEAR(value, 3, 1e-3f);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});

    calls.clear();
    float other = 0;
    Tween looping = TweenOf(other, 10, 0.5f).SetLoops(5).OnComplete([this] { calls.push_back("complete"); });
    // Calls Complete from inside the step callback at the end of the first of five loops. The
    // complete callback must still come exactly once, although completing a tween ends a loop
    // itself.
    looping.OnStepComplete([&] { looping.Complete(); });
    StepTenths(6);
    EXPECT_FALSE(looping.IsActive());
    EXPECT_FLOAT_EQ(other, 10);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

// The kill comes from a callback inside the sequence, between its two tweens. Twenty steps would
// be enough for both, so a later value of 0 shows that the second never ran.
TEST_F(TweenControlTest, SequenceCallbackKillingTheSequenceStopsTheRest) {
    float later = 0;
    Sequence s = Sequence::Create();
    s.Append(TweenOf(value, 10, 1)).AppendCallback([&] { s.Kill(); }).Append(TweenOf(later, 10, 1));
    StepTenths(20);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FLOAT_EQ(later, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenControlTest, TweensAliveWhenTheWorldEndsAreDropped) {
    // A callback holding its own handle is a cycle; ending the world must break it (the leak
    // checker would report it otherwise), without calling anything.
    bool killed = false;
    {
        World inner;
        Tween t = TweenOf(value, 10, 100).SetLoops(-1);
        t.OnComplete([t] { (void)t; }).OnKill([&] { killed = true; });
        inner.Step(0.1);
    }
    EXPECT_FALSE(killed);
}

// Calls on an empty handle do nothing, and the setters still return a handle so that chains go on.
// A tween made for a null target logs a warning and comes back as such an empty handle.
TEST_F(TweenControlTest, EmptyHandlesAreHarmless) {
    Tween none;
    none.Kill();
    none.Complete();
    none.Play();
    none.SetLoops(3).SetEase(Ease::OutBack).OnComplete([] {});
    EXPECT_FALSE(none.IsActive());
    EXPECT_FLOAT_EQ(none.Duration(), 0);
    ScopedLogCapture capture;
    Tween fromNothing = TweenLocalMove(nullptr, {1, 0, 0}, 1);
    EXPECT_FALSE(fromNothing);
    EXPECT_TRUE(capture.Contains("TweenLocalMove: no target", LogLevel::Warning));
}

}  // namespace
}  // namespace Engine
