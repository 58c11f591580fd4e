// Task results, errors, completion sources and the road back to the main thread.

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {
using namespace Engine;

class TaskTest : public ::testing::Test {
protected:
    World world;
};

Task<int> AddOne(Task<int> input) {
    int value = co_await input;
    co_return value + 1;
}

Task<void> RecordsSteps(std::vector<std::string>* log) {
    log->push_back("before wait");
    co_await Tasks::NextFrame();
    log->push_back("after wait");
}

Task<int> Immediate(int value) { co_return value; }

TEST_F(TaskTest, BodyRunsAtCallUpToItsFirstWait) {
    std::vector<std::string> log;
    auto task = RecordsSteps(&log);
    EXPECT_EQ(log, std::vector<std::string>{"before wait"});
    EXPECT_FALSE(task.IsCompleted());
    world.Step();
    EXPECT_EQ(log.back(), "after wait");
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    auto done = Immediate(4);
    ASSERT_TRUE(done.IsCompleted()) << "a body that never waits has ended when the call returns";
    EXPECT_EQ(done.Result(), 4);
}

TEST_F(TaskTest, CompletionSourceEndsTheTaskOnceAndResumesAwaitersAtOnce) {
    struct Case {
        const char* name;
        void (*complete)(TaskCompletionSource<int>&);
        TaskStatus status;
    };
    const Case cases[] = {
        {"result", [](TaskCompletionSource<int>& s) { s.SetResult(41); }, TaskStatus::Succeeded},
        {"error", [](TaskCompletionSource<int>& s) { s.SetException(std::make_exception_ptr(std::runtime_error("no"))); },
         TaskStatus::Faulted},
        {"canceled", [](TaskCompletionSource<int>& s) { s.SetCanceled(); }, TaskStatus::Canceled},
    };
    for (const auto& c : cases) {
        TaskCompletionSource<int> source;
        auto awaiting = AddOne(source.Task());
        EXPECT_FALSE(awaiting.IsCompleted()) << c.name;
        c.complete(source);
        // Completed on the main thread: the awaiter resumed inside the call, no frame needed.
        ASSERT_TRUE(awaiting.IsCompleted()) << c.name;
        EXPECT_EQ(source.Task().Status(), c.status) << c.name;
        EXPECT_EQ(awaiting.Status(), c.status) << c.name << ": the awaiter ends the way its input did";
        EXPECT_FALSE(source.TrySetResult(1)) << c.name;
        EXPECT_FALSE(source.TrySetCanceled()) << c.name;
        EXPECT_THROW(source.SetResult(1), std::logic_error) << c.name;
        switch (c.status) {
            case TaskStatus::Succeeded: EXPECT_EQ(awaiting.Result(), 42); break;
            case TaskStatus::Faulted: EXPECT_THROW(awaiting.Result(), std::runtime_error); break;
            default: EXPECT_THROW(awaiting.Result(), OperationCanceledException); break;
        }
    }
}

TEST_F(TaskTest, PendingAndEmptyTasksRefuseAResult) {
    TaskCompletionSource<int> source;
    EXPECT_THROW(source.Task().Result(), std::logic_error);
    Task<int> empty;
    EXPECT_FALSE(empty.IsCompleted());
    EXPECT_THROW(empty.Result(), std::logic_error);
    auto awaitingEmpty = AddOne(empty);
    EXPECT_TRUE(awaitingEmpty.IsFaulted());
}

Task<std::unique_ptr<int>> MakeBox(int value) {
    co_await Tasks::NextFrame();
    co_return std::make_unique<int>(value);
}

Task<int> OpenBox() {
    auto box = co_await MakeBox(9);
    co_return *box;
}

TEST_F(TaskTest, MoveOnlyResultReachesItsAwaiter) {
    auto task = OpenBox();
    world.Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 9);
}

Task<int> InnerFails() {
    co_await Tasks::NextFrame();
    throw std::runtime_error("inner broke");
}

Task<int> Middle(Task<int> inner) {
    int value = co_await inner;
    co_return value * 2;
}

Task<std::string> Outer(Task<int> middle) {
    std::string seen = "no error";
    try {
        co_await middle;
    } catch (const std::runtime_error& e) {
        seen = e.what();
    }
    co_return seen;
}

TEST_F(TaskTest, ErrorReachesTheAwaiterTwoLevelsUp) {
    auto inner = InnerFails();
    auto middle = Middle(inner);
    auto outer = Outer(middle);
    EXPECT_FALSE(outer.IsCompleted());
    world.Step();
    EXPECT_TRUE(inner.IsFaulted());
    EXPECT_TRUE(middle.IsFaulted()) << "the error passed through the middle task";
    ASSERT_TRUE(outer.IsCompletedSuccessfully());
    EXPECT_EQ(outer.Result(), "inner broke");
    EXPECT_THROW(middle.Result(), std::runtime_error);
}

Task<void> ThrowsCancellation() {
    co_await Tasks::NextFrame();
    throw OperationCanceledException();
}

TEST_F(TaskTest, EscapedCancellationEndsTheTaskAsCanceled) {
    auto task = ThrowsCancellation();
    world.Step();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(task.IsFaulted());
}

Task<int> AwaitOnMain(Task<int> input, std::thread::id* resumedOn) {
    int value = co_await input;
    *resumedOn = std::this_thread::get_id();
    co_return value;
}

Task<int> WorkOnWorker(std::shared_future<void> gate, std::thread::id* workerId, std::thread::id* resumedOn) {
    auto work = [gate, workerId] {
        gate.wait();  // finish only once the awaiter has suspended
        *workerId = std::this_thread::get_id();
        return 7;
    };
    int value = co_await Tasks::RunOnWorker(work);
    *resumedOn = std::this_thread::get_id();
    co_return value;
}

TEST_F(TaskTest, WorkFinishedOnAnotherThreadResumesOnTheMainThreadNextFrame) {
    const auto mainId = std::this_thread::get_id();
    {
        std::thread::id workerId, resumedOn;
        std::promise<void> gate;
        auto task = WorkOnWorker(gate.get_future().share(), &workerId, &resumedOn);
        gate.set_value();
        Tasks::WaitForWorkers();
        EXPECT_FALSE(task.IsCompleted()) << "the awaiter must not run on the worker";
        EXPECT_NE(workerId, mainId);
        world.Step();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result(), 7);
        EXPECT_EQ(resumedOn, mainId);
    }
    {
        TaskCompletionSource<int> source;
        std::thread::id resumedOn;
        auto task = AwaitOnMain(source.Task(), &resumedOn);
        std::thread other([source]() mutable { source.SetResult(5); });
        other.join();
        EXPECT_TRUE(source.Task().IsCompleted());
        EXPECT_FALSE(task.IsCompleted()) << "the continuation is queued, not run on the setting thread";
        EXPECT_EQ(world.MainQueue().Pending(), 1u);
        world.Step();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result(), 5);
        EXPECT_EQ(resumedOn, mainId);
    }
}

Task<std::string> CatchWorkerError() {
    auto work = []() -> int { throw std::runtime_error("disk unreadable"); };
    std::string seen = "no error";
    try {
        co_await Tasks::RunOnWorker(work);
    } catch (const std::runtime_error& e) {
        seen = e.what();
    }
    co_return seen;
}

TEST_F(TaskTest, WorkerErrorIsRethrownAtTheAwait) {
    auto task = CatchWorkerError();
    Tasks::WaitForWorkers();
    world.Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), "disk unreadable");
}

Task<void> FailsNextFrame() {
    co_await Tasks::NextFrame();
    throw std::runtime_error("lost purchase");
}

Task<void> CanceledNextFrame() {
    co_await Tasks::NextFrame();
    throw OperationCanceledException();
}

TEST_F(TaskTest, ForgottenTaskLogsItsErrorOnce) {
    ScopedLogCapture capture;
    auto errors = [&] {
        int n = 0;
        for (const auto& e : capture.Sink().Entries()) n += e.level == LogLevel::Error;
        return n;
    };
    Tasks::Forget(FailsNextFrame());
    Tasks::Forget(CanceledNextFrame());
    std::vector<std::string> log;
    Tasks::Forget(RecordsSteps(&log));
    EXPECT_EQ(errors(), 0);
    world.StepFrames(3);
    EXPECT_EQ(errors(), 1) << "one error for the fault, none for the cancellation";
    EXPECT_TRUE(capture.Contains("lost purchase", LogLevel::Error));

    Tasks::Forget(Tasks::FromException(std::make_exception_ptr(std::runtime_error("already broken"))));
    EXPECT_TRUE(capture.Contains("already broken", LogLevel::Error)) << "an ended task is reported at once";
    EXPECT_EQ(errors(), 2);
}

}  // namespace
