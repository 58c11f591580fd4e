// Tasks and the things they outlive or that outlive them: routines, worlds, completion
// sources that are never set.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {
using namespace Engine;

struct Host : Behaviour {};

Routine ReadAfterWait(Task<int> task, int* value, uint64_t* frame) {
    co_await WaitForTask(task);
    *frame = Time::frameCount();
    *value = task.Result();
}

TEST(TaskRoutineTest, RoutineWaitsForATaskOncePerFrame) {
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    TaskCompletionSource<int> source;
    int value = 0;
    uint64_t frame = 0;
    host->StartCoroutine(ReadAfterWait(source.Task(), &value, &frame));
    world.StepFrames(3);
    EXPECT_EQ(value, 0);
    source.SetResult(12);
    EXPECT_EQ(value, 0) << "a routine resumes in its frame step, not inside SetResult";
    world.Step();
    EXPECT_EQ(value, 12);
    EXPECT_EQ(frame, 4u);

    // An ended task does not hold the routine back.
    value = 0;
    host->StartCoroutine(ReadAfterWait(Tasks::FromResult(3), &value, &frame));
    EXPECT_EQ(value, 3);

    // The routine's host goes first; the task ends later with nothing left to resume.
    TaskCompletionSource<int> late;
    value = 0;
    host->StartCoroutine(ReadAfterWait(late.Task(), &value, &frame));
    GameObject::Destroy(host->gameObject());
    world.Step();
    late.SetResult(1);
    world.Step();
    EXPECT_EQ(value, 0);
}

// Counts how many task bodies were freed, and how many went past their wait.
struct Tally {
    int freed = 0;
    int resumed = 0;
};
struct FreedMark {
    Tally* tally;
    ~FreedMark() { ++tally->freed; }
};

Task<void> Waits(Task<void> wait, Tally* tally) {
    FreedMark mark{tally};
    co_await wait;
    ++tally->resumed;
}

Task<int> WaitsForValue(Task<int> wait, Tally* tally) {
    FreedMark mark{tally};
    int value = co_await wait;
    ++tally->resumed;
    co_return value;
}

Task<void> AwaitsTwoLevels(Tally* tally) {
    FreedMark mark{tally};
    co_await Waits(Tasks::Delay(10000), tally);
    ++tally->resumed;
}

TEST(TaskTeardownTest, DestroyingTheWorldFreesPendingTasksWithoutResumingThem) {
    Tally tally;
    TaskCompletionSource<int> outside;  // outlives the world
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<Task<void>> kept;
    Task<int> waitingOnWorker;
    {
        World world;
        world.StepFrames(2);
        kept.push_back(Waits(Tasks::Delay(10000), &tally));
        kept.push_back(Waits(Tasks::Delay(10000, DelayType::Realtime), &tally));
        kept.push_back(Waits(Tasks::NextFrame(), &tally));
        kept.push_back(Waits(Tasks::EndOfFrame(), &tally));
        CancellationTokenSource cts;
        kept.push_back(Waits(Tasks::Delay(10000, cts.Token()), &tally));
        Tasks::Forget(AwaitsTwoLevels(&tally));
        Tasks::Forget(WaitsForValue(outside.Task(), &tally));
        auto blocked = [released] {
            released.wait();
            return 1;
        };
        waitingOnWorker = WaitsForValue(Tasks::RunOnWorker(blocked), &tally);
        TaskCompletionSource<int> setElsewhere;
        Tasks::Forget(WaitsForValue(setElsewhere.Task(), &tally));
        std::thread other([setElsewhere]() mutable { setElsewhere.SetResult(2); });
        other.join();  // its awaiter is queued for a frame that never comes
        cts.Cancel();  // flagged, but the world goes before any frame could resume it
    }
    EXPECT_EQ(tally.freed, 8) << "every body waiting on the world was freed with it";
    for (const auto& task : kept) EXPECT_TRUE(task.IsCanceled()) << "an abandoned task reads as canceled";

    outside.SetResult(1);  // its awaiter belonged to the gone world: freed, not resumed
    release.set_value();
    Tasks::WaitForWorkers();  // the worker's result finds no world and frees its awaiter
    EXPECT_EQ(tally.freed, 10);
    EXPECT_EQ(tally.resumed, 0);
    EXPECT_FALSE(waitingOnWorker.IsCompletedSuccessfully());
}

TEST(TaskTeardownTest, CompletionSourceDroppedUnsetFreesItsAwaiters) {
    World world;
    Tally tally;
    Task<int> awaiting;
    Task<int> dropped;
    {
        TaskCompletionSource<int> source;
        dropped = source.Task();
        awaiting = WaitsForValue(source.Task(), &tally);
        auto copy = source;  // copies share the task: it stays pending until both are gone
    }
    EXPECT_EQ(tally.freed, 1);
    EXPECT_EQ(tally.resumed, 0);
    EXPECT_TRUE(dropped.IsCanceled());
    EXPECT_THROW(dropped.Result(), OperationCanceledException);
}

TEST(TaskTeardownTest, NeverAwaitedTasksEndOnTheirOwn) {
    World world;
    Tally tally;
    static_cast<void>(Waits(Tasks::Delay(50), &tally));  // the returned task is dropped at once
    Tasks::Forget(Waits(Tasks::NextFrame(), &tally));
    world.StepFrames(4);
    EXPECT_EQ(tally.resumed, 2);
    EXPECT_EQ(tally.freed, 2);
}

}  // namespace
