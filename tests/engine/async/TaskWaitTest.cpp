// Delays and frame waits on the virtual clock, cancellation, and combining tasks.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace Engine;

class TaskWaitTest : public ::testing::Test {
protected:
    World world;
};

Task<void> Twice(std::function<Task<void>()> wait, std::vector<uint64_t>* frames) {
    co_await wait();
    frames->push_back(Time::frameCount());
    co_await wait();
    frames->push_back(Time::frameCount());
}

TEST_F(TaskWaitTest, WaitsEndInTheExpectedFrame) {
    struct Case {
        const char* name;
        std::function<Task<void>()> wait;
        float timeScale;
        std::vector<uint64_t> frames;  // made before the first frame; at 60 frames a second
    };
    const Case cases[] = {
        {"one scaled second", [] { return Tasks::Delay(1000); }, 1, {60, 120}},
        {"scaled time at half speed", [] { return Tasks::Delay(250); }, 0.5f, {30, 60}},
        {"real time ignores a stopped clock", [] { return Tasks::Delay(500, DelayType::Realtime); }, 0, {30, 60}},
        {"zero lasts one frame", [] { return Tasks::Delay(0); }, 1, {1, 2}},
        {"negative lasts one frame", [] { return Tasks::Delay(-5); }, 1, {1, 2}},
        {"next frame", [] { return Tasks::NextFrame(); }, 1, {1, 2}},
        {"yield", [] { return Tasks::Yield(); }, 1, {1, 2}},
        {"end of frame", [] { return Tasks::EndOfFrame(); }, 1, {1, 2}},
    };
    for (const auto& c : cases) {
        World w;
        w.TimeValues().timeScale = c.timeScale;
        std::vector<uint64_t> frames;
        auto task = Twice(c.wait, &frames);
        w.StepUntil([&] { return task.IsCompleted(); }, 500);
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

TEST_F(TaskWaitTest, ScaledDelayStandsStillWhileTimeIsStopped) {
    world.TimeValues().timeScale = 0;
    auto delay = Tasks::Delay(100);
    world.StepFrames(100);
    EXPECT_FALSE(delay.IsCompleted());
    world.TimeValues().timeScale = 1;
    world.StepFrames(6);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
}

struct FrameProbe : Behaviour {
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

Task<void> Note(Task<void> wait, std::vector<std::string>* log, std::string name) {
    co_await wait;
    log->push_back(name + "@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskWaitTest, WaitsMadeInUpdateResumeAtTheirPointsOfTheFrame) {
    auto* probe = GameObject::Create("probe")->AddComponent<FrameProbe>();
    std::vector<std::string> log;
    probe->onUpdate = [&] {
        if (Time::frameCount() != 3) return;
        Tasks::Forget(Note(Tasks::NextFrame(), &log, "next frame"));
        Tasks::Forget(Note(Tasks::EndOfFrame(), &log, "end of frame"));
        Tasks::Forget(Note(Tasks::Yield(), &log, "yield"));
    };
    probe->onLateUpdate = [&] {
        if (Time::frameCount() == 3) log.push_back("late update@3");
    };
    world.StepFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"yield@3", "late update@3", "end of frame@3", "next frame@4"}));
}

Task<std::string> SeeCancellation(Task<void> wait) {
    std::string seen = "finished";
    try {
        co_await wait;
    } catch (const OperationCanceledException&) {
        seen = "canceled";
    }
    co_return seen;
}

TEST_F(TaskWaitTest, CanceledDelayEndsAsCanceledAndThrowsAtTheAwait) {
    for (bool fromOtherThread : {false, true}) {
        CancellationTokenSource cts;
        auto delay = Tasks::Delay(1000, DelayType::Realtime, cts.Token());
        auto outer = SeeCancellation(delay);
        world.StepFrames(10);
        EXPECT_FALSE(outer.IsCompleted());
        if (fromOtherThread) {
            std::thread other([cts]() mutable { cts.Cancel(); });
            other.join();
        } else {
            cts.Cancel();
        }
        world.Step();
        EXPECT_TRUE(delay.IsCanceled()) << fromOtherThread;
        ASSERT_TRUE(outer.IsCompletedSuccessfully()) << fromOtherThread;
        EXPECT_EQ(outer.Result(), "canceled") << fromOtherThread;
    }
}

Task<void> DelayThenMark(CancellationToken token, bool* after) {
    co_await Tasks::Delay(500, token);
    *after = true;
}

TEST_F(TaskWaitTest, CancellationMidAwaitIsSafeWhenNobodyAwaitsAndTheSourceIsGone) {
    bool after = false;
    auto cts = std::make_unique<CancellationTokenSource>();
    Tasks::Forget(DelayThenMark(cts->Token(), &after));
    world.StepFrames(3);
    cts->Cancel();
    cts.reset();
    world.StepFrames(60);
    EXPECT_FALSE(after);

    // A source dropped without canceling leaves the delay to run its course.
    cts = std::make_unique<CancellationTokenSource>();
    auto task = DelayThenMark(cts->Token(), &after);
    cts.reset();
    world.StepFrames(31);
    EXPECT_TRUE(after);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TaskWaitTest, AlreadyCanceledTokenEndsTheWaitAtOnce) {
    CancellationTokenSource cts;
    cts.Cancel();
    EXPECT_TRUE(Tasks::Delay(1000, cts.Token()).IsCanceled());
    EXPECT_TRUE(Tasks::WaitUntil([] { return false; }, cts.Token()).IsCanceled());
    EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST_F(TaskWaitTest, TokenCallbacksRunOnceInOrder) {
    CancellationTokenSource cts;
    std::vector<std::string> log;
    auto token = cts.Token();
    token.Register([&] { log.push_back("first"); });
    auto removed = token.Register([&] { log.push_back("removed"); });
    token.Register([] { throw std::runtime_error("bad callback"); });
    token.Register([&] { log.push_back("second"); });
    removed.Dispose();
    EXPECT_FALSE(token.IsCancellationRequested());
    cts.Cancel();
    cts.Cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"})) << "a throwing callback does not stop the rest";
    token.Register([&] { log.push_back("late"); });
    EXPECT_EQ(log.back(), "late") << "registering on a canceled token runs at once";
    EXPECT_FALSE(CancellationToken{}.CanBeCanceled());
}

TEST_F(TaskWaitTest, WaitUntilTestsOncePerFrame) {
    int calls = 0;
    bool ready = false;
    auto task = Tasks::WaitUntil([&] {
        ++calls;
        return ready;
    });
    EXPECT_EQ(calls, 1);
    world.StepFrames(3);
    EXPECT_EQ(calls, 4);
    ready = true;
    world.Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TaskWaitTest, WhenAllWaitsForEveryTaskAndKeepsTheirOrder) {
    std::vector<TaskCompletionSource<int>> sources(3);
    std::vector<Task<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.Task());
    auto all = Tasks::WhenAll(tasks);
    sources[2].SetResult(30);
    sources[0].SetResult(10);
    EXPECT_FALSE(all.IsCompleted());
    sources[1].SetResult(20);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{10, 20, 30}));

    TaskCompletionSource<void> plain;
    auto mixed = Tasks::WhenAll(Tasks::Delay(100), plain.Task(), Tasks::FromResult(std::string("ready")));
    world.StepFrames(10);
    EXPECT_FALSE(mixed.IsCompleted());
    plain.SetResult();
    EXPECT_TRUE(mixed.IsCompletedSuccessfully());
    EXPECT_TRUE(Tasks::WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
}

TEST_F(TaskWaitTest, WhenAllReportsTheFirstFaultAfterAllHaveEnded) {
    auto fault = [](const char* what) { return std::make_exception_ptr(std::runtime_error(what)); };
    TaskCompletionSource<int> slow;
    auto all = Tasks::WhenAll(std::vector<Task<int>>{
        slow.Task(), Tasks::FromException<int>(fault("second")), Tasks::FromException<int>(fault("third"))});
    EXPECT_FALSE(all.IsCompleted()) << "faults do not end it while a task still runs";
    slow.SetResult(1);
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second");
    }
    EXPECT_TRUE(Tasks::WhenAll(Tasks::FromCanceled(), Tasks::CompletedTask()).IsCanceled());
    EXPECT_TRUE(Tasks::WhenAll(Tasks::FromCanceled(), Tasks::FromException(fault("x"))).IsFaulted())
        << "a fault outranks a cancellation";
}

TEST_F(TaskWaitTest, WhenAnyYieldsTheIndexOfTheFirstToEnd) {
    TaskCompletionSource<int> a, b, c;
    auto any = Tasks::WhenAny(a.Task(), b.Task(), c.Task());
    EXPECT_FALSE(any.IsCompleted());
    b.SetException(std::make_exception_ptr(std::runtime_error("b failed")));
    ASSERT_TRUE(any.IsCompletedSuccessfully()) << "it ends however the first task ended";
    EXPECT_EQ(any.Result(), 1);
    a.SetResult(1);
    EXPECT_EQ(any.Result(), 1);

    auto timeout = Tasks::WhenAny(Tasks::Delay(1000), Tasks::Delay(100));
    world.StepUntil([&] { return timeout.IsCompleted(); }, 200);
    EXPECT_EQ(timeout.Result(), 1);

    auto ended = Tasks::WhenAny(std::vector<Task<int>>{c.Task(), Tasks::FromResult(5), Tasks::FromResult(6)});
    EXPECT_EQ(ended.Result(), 1) << "the lowest index among those already ended";
    EXPECT_THROW(Tasks::WhenAny(std::vector<Task<int>>{}).Result(), std::invalid_argument);
}

}  // namespace
