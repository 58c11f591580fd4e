// Waiting for tweens from frame-stepped routines and from asynchronous tasks.

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAwait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// An empty behaviour, needed because coroutines are started on a component.
class Host : public Behaviour {};

// The tween keeps the address of the value, so the value has to live as long as the tween writes
// to it. Linear easing makes the value easy to predict after any number of steps.
Tween TweenOf(float& value, float end, float duration) {
    float* v = &value;
    return Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration).SetEase(Ease::Linear);
}

// Notes the frame in which the routine goes on. The log is passed as a pointer because the routine
// outlives the call that starts it; it points at the fixture's member.
Routine WaitAndNote(Tween tween, std::vector<std::string>* log) {
    co_await WaitForTween(tween);
    log->push_back("resumed@" + std::to_string(Time::frameCount()));
}

// The same for a task. It starts without being awaited, so the tests can hold it and ask for its
// state.
Task<void> AwaitAndNote(Tween tween, std::vector<std::string>* log) {
    co_await AwaitCompletion(tween);
    log->push_back("after@" + std::to_string(Time::frameCount()));
}

// The world stands first among the members because host creates a game object in its initializer,
// and Create takes no world to put it in.
class TweenAwaitTest : public testing::Test {
protected:
    World world;
    float value = 0;
    std::vector<std::string> log;
    Host* host = GameObject::Create("host")->AddComponent<Host>();

    // Runs n frames of a tenth of a second, so frame numbers and tween times can be worked out by
    // hand: 0.5 s ends in frame 5.
    void StepTenths(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1);
    }
};

// The tween ends in frame 5, but the routine is not resumed until frame 6, hence the empty log
// after five steps.
TEST_F(TweenAwaitTest, RoutineResumesInTheFrameAfterTheTweenCompletes) {
    Tween t = TweenOf(value, 1, 0.5f);
    host->StartCoroutine(WaitAndNote(t, &log));
    StepTenths(5);
    EXPECT_TRUE(log.empty());
    StepTenths(1);
    EXPECT_EQ(log, std::vector<std::string>{"resumed@6"});
}

// The kill falls between frames 2 and 3. The routine is not resumed inside Kill but by the next
// step.
TEST_F(TweenAwaitTest, RoutineResumesWhenTheTweenIsKilled) {
    Tween t = TweenOf(value, 1, 5);
    host->StartCoroutine(WaitAndNote(t, &log));
    StepTenths(2);
    t.Kill();
    StepTenths(1);
    EXPECT_EQ(log, std::vector<std::string>{"resumed@3"});
}

// An empty handle counts as ended, so the routine runs to its end inside StartCoroutine, before
// any frame.
TEST_F(TweenAwaitTest, RoutineGoesOnAtOnceForAnEndedTween) {
    host->StartCoroutine(WaitAndNote(Tween(), &log));
    EXPECT_EQ(log, std::vector<std::string>{"resumed@0"});
}

// The tween is not tied to the host: it still reaches 1 after the host is gone, but its end must
// not resume a routine that went with the host.
TEST_F(TweenAwaitTest, HostDestroyedWhileWaitingFreesTheRoutine) {
    Tween t = TweenOf(value, 1, 1);
    host->StartCoroutine(WaitAndNote(t, &log));
    StepTenths(2);
    GameObject::Destroy(host->gameObject());
    StepTenths(10);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(value, 1);
}

// Unlike a routine, a task goes on in the very frame that completes the tween: frame 5, not 6.
TEST_F(TweenAwaitTest, TaskContinuesInsideTheCompletingFrame) {
    Tween t = TweenOf(value, 1, 0.5f);
    Task<void> task = AwaitAndNote(t, &log);
    StepTenths(4);
    EXPECT_FALSE(task.IsCompleted());
    StepTenths(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(log, std::vector<std::string>{"after@5"});
}

// A kill ends the wait as a success, not a cancellation, and does so inside the call to Kill with
// no frame in between. Waiting for a dead or empty handle is over at once.
TEST_F(TweenAwaitTest, TaskSucceedsWhenTheTweenIsKilledOrAlreadyOver) {
    Tween t = TweenOf(value, 1, 5);
    Task<void> killed = AwaitCompletion(t);
    t.Kill();
    EXPECT_TRUE(killed.IsCompletedSuccessfully());
    EXPECT_TRUE(AwaitCompletion(t).IsCompletedSuccessfully());
    EXPECT_TRUE(AwaitCompletion(Tween()).IsCompletedSuccessfully());
}

// Canceling acts both ways at once: the task ends as canceled and the tween is killed.
TEST_F(TweenAwaitTest, CancelingTheTokenKillsTheTweenAndCancelsTheTask) {
    CancellationTokenSource source;
    Tween t = TweenOf(value, 1, 5);
    Task<void> task = AwaitCompletion(t, source.Token());
    StepTenths(1);
    source.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(t.IsActive());
    // A token canceled before the wait begins has the same effect on a tween that was still
    // running.
    Tween other = TweenOf(value, 1, 5);
    EXPECT_TRUE(AwaitCompletion(other, source.Token()).IsCanceled());
    EXPECT_FALSE(other.IsActive());
}

// The task is declared outside the block so that it outlives the world. Nothing could complete it
// any more, so the end of the world has to cancel it.
TEST(TweenAwaitWorldTest, TaskIsAbandonedWhenTheWorldEndsFirst) {
    Task<void> task;
    {
        World world;
        float value = 0;
        task = AwaitCompletion(TweenOf(value, 1, 5));
        world.Step(0.1);
    }
    EXPECT_TRUE(task.IsCanceled());
}

}  // namespace
}  // namespace Engine
