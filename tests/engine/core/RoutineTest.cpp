/*
 * Checks when coroutines hosted by a component run, wait, nest and end, with frames stepped by
 * hand. The small Routine functions write to logs and counters of the test through raw pointers,
 * so these must be alive whenever a step runs. StartCoroutine runs a routine up to its first wait
 * inside the call, which is frame 0 before the first step; the later parts run inside World::Step.
 * Some tests set 8 frames a second, so that waits in eighths of a second end on exact frames.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "tests/support/Sanitizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace Engine;

// Adds nothing to Behaviour; it is there to be attached to an object and to start routines from.
struct Host : Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
    // Some tests build a second World while this one is alive. Objects created after that belong
    // to the newer one, since stepping it is what runs their routines.
    World world;
};

// Records the frame each step runs in.
Routine Steps(std::vector<uint64_t>* frames, std::function<Routine()> waitMaker, int count) {
    // With count 1 this leaves two entries: the frame of the start and the frame in which the wait
    // ended. The function object is a by-value parameter, so it lives in the coroutine's frame and
    // can still be called after a suspension.
    for (int i = 0; i < count; ++i) {
        frames->push_back(Time::frameCount());
        co_await waitMaker();
    }
    frames->push_back(Time::frameCount());
}

// The waits are of different types; wrapping each in a Routine lets one table hold them all as
// std::function<Routine()>. Each case therefore also goes through a nested routine.
Routine Await(NextFrame w) { co_await w; }
Routine Await(WaitForSeconds w) { co_await w; }
Routine Await(WaitForSecondsRealtime w) { co_await w; }
Routine Await(WaitForFixedUpdate w) { co_await w; }
Routine Await(WaitForEndOfFrame w) { co_await w; }

struct WaitCase {
    const char* name;
    std::function<Routine()> wait;
    float timeScale;
    uint64_t expectedResumeFrame;  // started in frame 0 (before the first Step)
};

TEST_F(RoutineTest, WaitsResumeInTheExpectedFrame) {
    // At 60 fps one second is 60 frames. Half a scaled second at half speed takes one real second,
    // so 60 again, and half a real second takes 30 even with the scale at 0. A frame lasts about
    // 0.0167 s, less than the fixed step of 0.02 s, so the first fixed step falls in frame 2.
    const WaitCase cases[] = {
        {"next frame", [] { return Await(NextFrame{}); }, 1, 1},
        {"zero seconds lasts one frame", [] { return Await(WaitForSeconds{0}); }, 1, 1},
        {"one scaled second at 60 fps", [] { return Await(WaitForSeconds{1}); }, 1, 60},
        {"scaled seconds at half speed", [] { return Await(WaitForSeconds{0.5f}); }, 0.5f, 60},
        {"real seconds ignore the time scale", [] { return Await(WaitForSecondsRealtime{0.5f}); }, 0, 30},
        {"fixed step", [] { return Await(WaitForFixedUpdate{}); }, 1, 2},  // fixed step is 0.02 s
        {"end of frame", [] { return Await(WaitForEndOfFrame{}); }, 1, 0},
    };
    for (const auto& c : cases) {
        World w;
        w.TimeValues().timeScale = c.timeScale;
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        std::vector<uint64_t> frames;
        host->StartCoroutine(Steps(&frames, c.wait, 1));
        ASSERT_EQ(frames.size(), 1u) << c.name << ": the first step runs inside the start call";
        // Frame 0 stands for the end-of-frame case, where only the number of entries is checked
        // and not the frame they name.
        if (c.expectedResumeFrame == 0) {
            // End-of-frame waits made outside a frame resume at the end of the next frame.
            w.Step();
            EXPECT_EQ(frames.size(), 2u) << c.name;
            continue;
        }
        // The limit of 500 frames ends the loop if the wait does not; the assertion after it
        // guards the read of frames[1].
        w.StepUntil([&] { return frames.size() == 2; }, 500);
        ASSERT_EQ(frames.size(), 2u) << c.name;
        EXPECT_EQ(frames[1], c.expectedResumeFrame) << c.name;
    }
}

Routine UntilFlag(bool* flag, int* resumed) {
    // The callable is built outside the co_await expression: g++ 12 destroys a capturing
    // lambda made inside one twice. The capture has a destructor on purpose.
    auto shared = std::make_shared<bool*>(flag);
    // The first star goes through the shared_ptr, the second through the bool pointer, so each
    // check reads the test's flag as it is then.
    auto ready = [shared] { return **shared; };
    co_await WaitUntil{ready};
    ++*resumed;
}

TEST_F(RoutineTest, ConditionWaitsLastAtLeastOneFrame) {
    auto* host = MakeHost();
    bool flag = true;
    int resumed = 0;
    host->StartCoroutine(UntilFlag(&flag, &resumed));
    // The flag was true before the start, yet the wait still suspends; its condition first counts
    // in the next frame.
    EXPECT_EQ(resumed, 0);
    world.Step();
    EXPECT_EQ(resumed, 1);
    flag = false;
    host->StartCoroutine(UntilFlag(&flag, &resumed));
    world.StepFrames(5);
    EXPECT_EQ(resumed, 1);
    flag = true;
    world.Step();
    EXPECT_EQ(resumed, 2);
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await NextFrame{};
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    co_await Inner(log);
    log->push_back("outer after inner");
    co_await NextFrame{};
    log->push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsFirstStepAtOnceAndResumesOuterWhenDone) {
    auto* host = MakeHost();
    std::vector<std::string> log;
    auto handle = host->StartCoroutine(Outer(&log));
    // Awaiting Inner runs it up to its own wait within the same StartCoroutine call.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    world.Step();
    // Inner's end and Outer's next part share a frame, so returning from a nested routine costs no
    // extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
    EXPECT_TRUE(handle.IsRunning());
    world.Step();
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_FALSE(handle.IsRunning());
}

Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, RoutinesEndWithTheirHost) {
    struct Case {
        const char* name;
        std::function<void(Host*)> end;
        // The most further ticks allowed after the end; a destroyed object's routine may run once
        // more.
        int framesUntilGone;
    };
    const Case cases[] = {
        {"stopped by handle", nullptr, 0},
        {"host disabled", [](Host* h) { h->SetEnabled(false); }, 0},
        {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }, 0},
        {"object destroyed", [](Host* h) { GameObject::Destroy(h->gameObject()); }, 1},
        {"component destroyed", [](Host* h) { GameObject::Destroy(h); }, 0},
    };
    for (const auto& c : cases) {
        World w;
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        int ticks = 0;
        auto handle = host->StartCoroutine(Forever(&ticks));
        w.StepFrames(3);
        // One tick inside the start call and one in each of the three frames.
        EXPECT_EQ(ticks, 4) << c.name;
        // A null function marks the case that needs the handle, which the function's signature
        // does not carry.
        if (c.end) c.end(host);
        else host->StopCoroutine(handle);
        int before = ticks;
        w.StepFrames(3);
        EXPECT_LE(ticks - before, c.framesUntilGone) << c.name;
        EXPECT_FALSE(handle.IsRunning()) << c.name;
        EXPECT_EQ(w.RoutineCount(), 0u) << c.name;
    }
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("broken step");
}

TEST_F(RoutineTest, FailingStepIsLoggedAndEndsTheRoutine) {
    ScopedLogCapture capture;
    auto* host = MakeHost();
    auto h = host->StartCoroutine(Throws());
    // The exception stays inside the step: it comes out as a log entry and not as a throw from
    // Step.
    world.Step();
    EXPECT_TRUE(capture.Contains("broken step", LogLevel::Error));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StartOnInactiveHostIsRefused) {
    ScopedLogCapture capture;
    auto* host = MakeHost();
    host->gameObject()->SetActive(false);
    int ticks = 0;
    auto h = host->StartCoroutine(Forever(&ticks));
    EXPECT_FALSE(h);
    // The first part would have run inside the start call, so 0 shows that a refused routine is
    // not entered at all.
    EXPECT_EQ(ticks, 0);
}

Routine DestroysOwnHost(Host* host, int* after) {
    co_await NextFrame{};
    host->gameObject()->SetActive(false);  // stops this routine while it runs
    ++*after;
    co_await NextFrame{};
    ++*after;
}

// Deactivating the object stops the routine while its own code is on the stack. The rest of that
// step still runs, which makes after 1, and the part behind the next wait does not.
TEST_F(RoutineTest, RoutineThatStopsItselfFinishesItsStepSafely) {
    auto* host = MakeHost();
    int after = 0;
    host->StartCoroutine(DestroysOwnHost(host, &after));
    world.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

// The name is taken by value because callers pass literals: a reference would point to a temporary
// string that is gone by the time the routine wakes.
Routine Sleeper(std::string name, float seconds, bool realtime, std::vector<std::string>* log) {
    if (realtime) co_await WaitForSecondsRealtime{seconds};
    else co_await WaitForSeconds{seconds};
    log->push_back(name + "@" + std::to_string(Time::frameCount()));
}

Routine EveryFrameFrom(std::string name, uint64_t from, int frames, std::vector<std::string>* log) {
    for (int i = 0; i < frames; ++i) {
        // With from 2 and frames 3 the passes fall in frames 0, 1 and 2, so only the last one
        // logs.
        if (Time::frameCount() >= from) log->push_back(name + "@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, TimedWaitsWakeByTimeAndSameFrameOnesInStartOrder) {
    // 8 fps: frame n comes at n/8 s of scaled and of real time, exact in binary.
    world.App().targetFrameRate = 8;
    auto* host = MakeHost();
    std::vector<std::string> log;
    host->StartCoroutine(EveryFrameFrom("every", 2, 3, &log));
    host->StartCoroutine(Sleeper("a", 0.375f, false, &log));
    host->StartCoroutine(Sleeper("b", 0.125f, false, &log));
    host->StartCoroutine(Sleeper("realB", 0.125f, true, &log));
    host->StartCoroutine(Sleeper("c", 0.25f, false, &log));
    host->StartCoroutine(Sleeper("d", 0.125f, false, &log));
    host->StartCoroutine(Sleeper("realC", 0.25f, true, &log));
    world.StepFrames(4);
    // Waits of 0.125 s end in frame 1, 0.25 s in frame 2 and 0.375 s in frame 3, so "a" comes last
    // although it started before "b". Within a frame, scaled, real and next-frame waits mix in the
    // order they were started.
    EXPECT_EQ(log, (std::vector<std::string>{"b@1", "realB@1", "d@1", "every@2", "c@2", "realC@2", "a@3"}));
}

TEST_F(RoutineTest, ScaledWaitsHoldWhileTimeStandsAndRealOnesGoOn) {
    world.App().targetFrameRate = 8;
    auto* host = MakeHost();
    std::vector<std::string> log;
    host->StartCoroutine(Sleeper("late", 0.5f, false, &log));
    host->StartCoroutine(Sleeper("scaled", 0.25f, false, &log));
    host->StartCoroutine(Sleeper("real", 0.25f, true, &log));
    // Set after the starts, so waits already under way must follow the change too.
    world.TimeValues().timeScale = 0;
    world.StepFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"real@2"}));
    world.TimeValues().timeScale = 1;
    world.StepFrames(5);
    // Frames 1 to 5 add no scaled time. From there 0.25 s takes two more frames, to 7, and 0.5 s
    // takes four, to 9.
    EXPECT_EQ(log, (std::vector<std::string>{"real@2", "scaled@7", "late@9"}));
}

Routine SetsFlagNextFrame(bool* flag) {
    co_await NextFrame{};
    *flag = true;
}

TEST_F(RoutineTest, ConditionSeesWhatRoutinesEarlierInThePassDid) {
    // Resumed in start order, one by one: a condition checked after the routine that makes it
    // true holds in the same frame, one checked before it holds in the next.
    for (bool setterFirst : {true, false}) {
        World w;
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        bool flag = false;
        int resumed = 0;
        if (setterFirst) host->StartCoroutine(SetsFlagNextFrame(&flag));
        host->StartCoroutine(UntilFlag(&flag, &resumed));
        if (!setterFirst) host->StartCoroutine(SetsFlagNextFrame(&flag));
        w.Step();
        EXPECT_TRUE(flag);
        EXPECT_EQ(resumed, setterFirst ? 1 : 0) << (setterFirst ? "setter first" : "setter second");
        w.Step();
        // Both orders end at 1: the flag stays true, but a routine that has finished is not
        // resumed again.
        EXPECT_EQ(resumed, 1);
    }
}

TEST_F(RoutineTest, StoppedSleepersAreForgottenAndTheRestStillWake) {
    world.App().targetFrameRate = 8;
    std::vector<std::string> log;
    auto* keep = MakeHost();
    auto* stopped = MakeHost();
    auto* destroyed = MakeHost();
    auto* disabled = MakeHost();
    keep->StartCoroutine(Sleeper("keep", 0.375f, false, &log));
    auto handle = stopped->StartCoroutine(Sleeper("stopped", 0.25f, false, &log));
    // Waits on real time, so that a dropped wait is tested there as well as on scaled time. It
    // would have logged in frame 3.
    destroyed->StartCoroutine(Sleeper("destroyed", 0.375f, true, &log));
    disabled->StartCoroutine(Sleeper("disabled", 0.25f, false, &log));
    world.Step();
    stopped->StopCoroutine(handle);
    GameObject::Destroy(destroyed->gameObject());
    disabled->SetEnabled(false);
    // This is frame 2, when the 0.25 s sleepers would have woken had they not been stopped and
    // disabled.
    world.Step();
    EXPECT_EQ(world.RoutineCount(), 1u);
    // New routines reuse the freed memory; AddressSanitizer fails this if a stale wait is read.
    for (int i = 0; i < 8; ++i) keep->StartCoroutine(Sleeper("new", 0.125f, false, &log));
    world.StepFrames(3);
    std::vector<std::string> expected{"keep@3"};
    // Started in frame 2 with one frame to wait, the eight wake in frame 3 together with "keep",
    // which goes first as the earliest started.
    expected.insert(expected.end(), 8, "new@3");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

// The leak checker is the test: it fails the run when the routines' frames outlive the world.
TEST_F(RoutineTest, WorldTeardownFreesSuspendedRoutines) {
    // Without the sanitizer nothing here could fail, so the test is reported as skipped and not as
    // passed.
    if (!TestSupport::kAddressSanitizer) GTEST_SKIP() << TestSupport::kNeedsSanitizer;
    std::vector<std::string> log;
    auto w = std::make_unique<World>();
    int ticks = 0;
    GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(Forever(&ticks));
    auto* host2 = GameObject::Create("host2")->AddComponent<Host>();
    // Left suspended inside Inner, so the teardown has two frames to free, one awaiting the other.
    host2->StartCoroutine(Outer(&log));
    w.reset();
    SUCCEED();
}

}  // namespace
