/*
 * Covers the ways code is called back in the engine: delegates that can be compared, events that
 * hold them, the queue that brings work to the main thread, and values that report their changes.
 * Events find a handler to remove by delegate equality, so the delegate rules come first. The
 * queue and the per-frame observer act only when the world is stepped, and the tests check the
 * state before and after a step for that reason.
 */
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Reactive.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {
using namespace Engine;

struct Screen {
    int closes = 0;
    void Close() { ++closes; }
    void Other() {}
};

TEST(Delegate, EqualWhenOwnerAndOperationMatch) {
    Screen a, b;
    EXPECT_EQ(Action::Bind(&a, &Screen::Close), Action::Bind(&a, &Screen::Close));
    EXPECT_NE(Action::Bind(&a, &Screen::Close), Action::Bind(&b, &Screen::Close));
    EXPECT_NE(Action::Bind(&a, &Screen::Close), Action::Bind(&a, &Screen::Other));
    // The two lambdas are of different types; the owner and the name alone decide that the
    // delegates are equal.
    EXPECT_EQ(Action::Named(&a, "close", [] {}), Action::Named(&a, "close", [] {}));
    Action lambda = [] {};
    Action copy = lambda;
    EXPECT_EQ(lambda, copy);
    // A bare lambda has no owner or name to go by, so it equals only copies of the same delegate.
    // To remove such a handler later, keep the delegate.
    EXPECT_NE(lambda, Action([] {}));
}

TEST(Event, RemovesByAnEqualDelegateBuiltAnew) {
    Screen s;
    Event<> e;
    e.Add(Action::Bind(&s, &Screen::Close));
    e.Add(Action::Bind(&s, &Screen::Close));
    e.Invoke();
    EXPECT_EQ(s.closes, 2);
    // The handler was added twice and each removal takes out one entry, so the next call raises
    // the count by one, from 2 to 3.
    EXPECT_TRUE(e.Remove(Action::Bind(&s, &Screen::Close)));
    e.Invoke();
    EXPECT_EQ(s.closes, 3);
    EXPECT_TRUE(e.Remove(Action::Bind(&s, &Screen::Close)));
    EXPECT_FALSE(e.Remove(Action::Bind(&s, &Screen::Close)));
    EXPECT_FALSE(e.HasHandlers());
}

TEST(Event, HandlersMayRemoveThemselvesWhileRaised) {
    Event<int> e;
    std::vector<int> seen;
    ActionOf<int> first;
    // Declared before it is assigned, because the lambda refers to the delegate in order to remove
    // it.
    first = ActionOf<int>::Named(&seen, "first", [&](int v) {
        seen.push_back(v);
        e.Remove(first);
    });
    e.Add(first);
    e.Add([&](int v) { seen.push_back(v * 10); });
    e.Invoke(1);
    e.Invoke(2);
    // In the first round the second handler still runs although the first has just removed itself;
    // in the second round it is the only one left.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(Event, TokenUnsubscribesWhenDropped) {
    Event<> e;
    int n = 0;
    {
        auto token = e.Subscribe([&] { ++n; });
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(n, 1);
    // Held by pointer so that the test can choose when the token is destroyed, here after its
    // event.
    auto outlives = std::make_unique<EventToken>();
    {
        Event<> shortLived;
        *outlives = shortLived.Subscribe([] {});
    }
    outlives.reset();  // the event is gone; dropping the token must not touch it
}

TEST(MainThreadQueue, ActionsFromManyThreadsRunInQueueOrderOnTheMainThread) {
    World world;
    std::mutex m;
    std::vector<std::pair<int, int>> order;
    std::vector<std::pair<int, int>> ran;
    auto mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // Recording and posting happen under one lock. Without it another thread could
                // slip in between the two, and the recorded order would no longer be the queue's
                // order.
                std::lock_guard lock(m);  // the order of posting is the order recorded here
                order.emplace_back(t, i);
                MainThread::Post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                    // No lock is needed here, since the actions run on the main thread after the
                    // posting threads have been joined.
                    ran.emplace_back(t, i);
                });
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame drains the queue";
    world.Step();
    EXPECT_EQ(ran, order);
    EXPECT_TRUE(allOnMain);
}

TEST(MainThreadQueue, PostedDuringDrainRunsSameFrameAndFailureDefersTheRest) {
    World world;
    std::vector<int> ran;
    MainThread::Post([&] {
        ran.push_back(1);
        // Posted while the queue is being drained, it goes to the end, behind the action that adds
        // 2, but still runs in the same step.
        MainThread::Post([&] { ran.push_back(3); });
    });
    MainThread::Post([&] { ran.push_back(2); });
    world.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    ran.clear();
    MainThread::Post([] { throw std::runtime_error("bad action"); });
    MainThread::Post([&] { ran.push_back(4); });
    world.Step();
    // The exception ends the drain for this frame without leaving the step. The action behind it
    // stays queued and runs in the next frame, while the failed one isn't tried again.
    EXPECT_TRUE(ran.empty());
    world.Step();
    EXPECT_EQ(ran, (std::vector<int>{4}));
}

TEST(Reactive, PropertyAndEveryFrameObserverReportChanges) {
    World world;
    ReactiveProperty<bool> online(false);
    std::vector<bool> seen;
    auto token = online.Subscribe([&](const bool& v) { seen.push_back(v); });
    online.SetValue(false);
    online.SetValue(true);
    // The first false comes from subscribing, which reports the current value at once. Setting
    // false again changes nothing and is not reported.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    int source = 1;
    std::vector<int> samples;
    EveryFrameObserver<int> observer([&] { return source; }, [&](const int& v) { samples.push_back(v); });
    world.StepFrames(2);
    source = 5;
    world.StepFrames(2);
    // Four frames give two reports: the first value seen, then the change to 5. Frames with an
    // unchanged value stay quiet.
    EXPECT_EQ(samples, (std::vector<int>{1, 5}));
}

}  // namespace
