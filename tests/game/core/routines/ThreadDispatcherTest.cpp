/*
 * Checks a queue that any thread can add actions to and that a dispatcher object empties during
 * the frame. Actions may be queued before a dispatcher exists and then wait for one. The queue is
 * reached through static calls and is shared by the tests, so each test empties it at the end. A
 * table follows the queue over three frames, and the other tests cover order across threads and
 * survival of a scene load.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "tests/game/core/TwoScenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
using Engine::World;
using Tarvo::Utilities::ThreadDispatcher;

class ThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoreTest::LoadTheFirstOfTwoScenes(world);
    }
    // The dispatcher has to be made first, because queued actions stay in the queue until one
    // exists and a frame runs.
    void TearDown() override {
        // Leave nothing queued for the next test.
        ThreadDispatcher::Init();
        world.Step();
    }
    World world;
    // Filled by queued actions that capture the fixture, which is why none of them may be left
    // over when the fixture is gone.
    std::vector<std::string> ran;
};

// Each case queues its actions, then runs three frames; the dispatcher is made before the
// first frame, or before the third.
struct DrainCase {
    const char* name;
    bool dispatcherFirst;
    std::function<void(std::vector<std::string>&)> queue;
    // Each entry holds everything that has run so far, so later frames repeat the earlier actions.
    std::vector<std::vector<std::string>> ranByFrame;  // what has run after frames 1, 2, 3
    const char* loggedError = "";
};

const DrainCase kDrainCases[] = {
    {"actions queued before the dispatcher exists wait for it", false,
     [](std::vector<std::string>& ran) { ThreadDispatcher::AddAction([&ran] { ran.push_back("early"); }); },
     {{}, {}, {"early"}}},
    {"actions added while the queue drains run in the same frame", true,
     [](std::vector<std::string>& ran) {
         // The inner action enters the queue while the outer one is running. The drain goes on
         // until the queue is empty, so an action that keeps adding itself would never let the
         // frame finish.
         ThreadDispatcher::AddAction([&ran] {
             ran.push_back("first");
             ThreadDispatcher::AddAction([&ran] { ran.push_back("added during the drain"); });
         });
     },
     {{"first", "added during the drain"}, {"first", "added during the drain"}, {"first", "added during the drain"}}},
    {"a failing action ends the frame's drain; the rest run next frame", true,
     [](std::vector<std::string>& ran) {
         ThreadDispatcher::AddAction([&ran] { ran.push_back("before"); });
         // The failed action is logged and dropped, not tried again: frame 1 runs only "before",
         // and frame 2 goes on with the action behind the failure.
         ThreadDispatcher::AddAction([] { throw std::runtime_error("callback failed"); });
         ThreadDispatcher::AddAction([&ran] { ran.push_back("behind the failure"); });
     },
     {{"before"}, {"before", "behind the failure"}, {"before", "behind the failure"}},
     "callback failed"},
};

TEST_F(ThreadDispatcherTest, DrainsOncePerFrameInQueueOrder) {
    for (const DrainCase& c : kDrainCases) {
        World run;
        Engine::ScopedLogCapture log;
        std::vector<std::string> actions;
        if (c.dispatcherFirst) ThreadDispatcher::Init();
        c.queue(actions);
        for (size_t frame = 0; frame < c.ranByFrame.size(); ++frame) {
            // The index starts at 0, so 2 is the third frame; the first two frames run with no
            // dispatcher.
            if (!c.dispatcherFirst && frame == 2) ThreadDispatcher::Init();
            run.Step();
            EXPECT_EQ(actions, c.ranByFrame[frame]) << c.name << ", frame " << frame + 1;
        }
        // Only cases that name an error text are compared with the log.
        if (*c.loggedError) {
            EXPECT_TRUE(log.Contains(c.loggedError, Engine::LogLevel::Error)) << c.name;
        }
    }
}

// Four threads queue 500 actions each, and one frame has to run all 2000 on the thread that steps
// the world.
TEST_F(ThreadDispatcherTest, ActionsFromSeveralThreadsRunOnTheMainThreadInQueueOrder) {
    ThreadDispatcher::Init();
    constexpr int kThreads = 4, kPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads);
    bool offMainThread = false;
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // The thread and loop numbers are copied, since the loop has moved on when the
                // action runs. The shared results need no lock because the actions run one after
                // another on the main thread.
                ThreadDispatcher::AddAction([&, t, i] {
                    seen[t].push_back(i);
                    offMainThread |= std::this_thread::get_id() != mainId;
                });
            }
        });
    }
    // All producers must have finished before the step, or a late action would miss the single
    // frame that is checked.
    for (auto& p : producers) p.join();
    world.Step();
    EXPECT_FALSE(offMainThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << t;
        // The order is fixed only within one thread; how the threads mix is left open and is not
        // tested.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }

    // Queued one after another from different threads: exactly that order.
    std::thread([this] { ThreadDispatcher::AddAction([this] { ran.push_back("a"); }); }).join();
    ThreadDispatcher::AddAction([this] { ran.push_back("b"); });
    std::thread([this] { ThreadDispatcher::AddAction([this] { ran.push_back("c"); }); }).join();
    world.Step();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), ran);
}

TEST_F(ThreadDispatcherTest, DispatcherSurvivesSceneLoads) {
    ThreadDispatcher::Init();
    ThreadDispatcher* dispatcher = ThreadDispatcher::Instance();
    // The load takes effect in the following step, so the action below is queued when the first
    // scene is already gone.
    world.LoadScene(1);
    world.Step();
    ThreadDispatcher::AddAction([this] { ran.push_back("after the load"); });
    world.Step();
    // The same object must still be there; a dispatcher made anew after the load would not pass.
    EXPECT_EQ(ThreadDispatcher::Instance(), dispatcher);
    EXPECT_EQ(std::vector<std::string>{"after the load"}, ran);
}

}  // namespace
