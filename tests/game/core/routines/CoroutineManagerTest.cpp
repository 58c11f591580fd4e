/*
 * Checks on which frame waits, delays, interpolations and repeated actions do their work, and on
 * which object their coroutines run. The table wraps each routine so that its end is recorded too,
 * runs it in a new world and compares the whole list of events. Its delta times mostly come from a
 * fixed provider, which makes the frame numbers independent of the real step length. The later
 * tests start routines with an owner, without one or with a destroyed one, and follow the shared
 * host through scene loads and quitting.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/core/routines/CoroutineManagerExtensions.h"
#include "game/core/routines/WaitAndDoUtil.h"
#include "tests/game/core/TwoScenes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using Engine::GameObject;
using Engine::Routine;
using Engine::World;
using Tarvo::Utilities::CoroutineManager;
using Tarvo::Utilities::CoroutineManagerExtensions;

// Does nothing itself; it gives coroutines an object to run on and to end with.
struct Host : Engine::Behaviour {};

// What happened, tagged with the frame it happened in ("2:act").
struct Recorder {
    std::vector<std::string> events;
    // Events before the first step carry frame 0, because a routine runs up to its first wait as
    // soon as it is started.
    void Add(const std::string& what) { events.push_back(fmt::format("{}:{}", Engine::Time::frameCount(), what)); }
    // The returned function keeps a pointer to this recorder and a copy of the text, so the
    // recorder must outlive the routine that calls it.
    std::function<void()> Note(std::string what) {
        return [this, what] { Add(what); };
    }
};

// Records the end only after the inner routine has finished, so a missing "end" shows that it is
// still waiting. The inner routine is taken by value and thus lives in this coroutine's own frame
// across the waits.
Routine Tracked(Routine inner, Recorder* recorder) {
    co_await std::move(inner);
    recorder->Add("end");
}

// 0.25 has an exact binary form, so four frames add up to exactly 1 and no rounding can shift an
// event to the next frame.
float Quarter() { return 0.25f; }
// Time that stands still, for a wait that must not end.
float Zero() { return 0.0f; }

struct RoutineCase {
    const char* name;
    // A factory, because a routine can be run only once and has to be bound to the recorder of its
    // own run.
    std::function<Routine(Recorder&)> make;
    // Reaches past the expected end where there is one, so that an event coming too late or twice
    // would show up.
    int frames;
    std::vector<std::string> expected;
};

using CM = CoroutineManager;

// Routines are started in frame 0 (before the first Step); a provider of 0.25 s per frame
// keeps the arithmetic exact.
const RoutineCase kCases[] = {
    {"wait of 0 seconds ends on the next frame", [](Recorder&) { return CM::WaitForSecondsCoroutine(0); }, 3,
     {"1:end"}},
    {"wait of 1 second in quarter seconds", [](Recorder&) { return CM::WaitForSecondsCoroutine(1, Quarter); }, 6,
     {"4:end"}},
    {"wait with a zero provider never ends", [](Recorder&) { return CM::WaitForSecondsCoroutine(1, Zero); }, 200, {}},
    {"wait interrupted in its first step ends at once",
     [](Recorder&) { return CM::WaitForSecondsCoroutine(5, Quarter, [] { return true; }); }, 2, {"0:end"}},
    {"wait for 3 frames", [](Recorder&) { return CM::WaitForFramesCoroutine(3); }, 5, {"3:end"}},
    {"wait for 0 frames ends at once", [](Recorder&) { return CM::WaitForFramesCoroutine(0); }, 2, {"0:end"}},
    {"delayed action", [](Recorder& r) { return CM::RunDelayedCoroutine(0.5f, r.Note("act"), {}, Quarter); }, 4,
     {"2:act", "2:end"}},
    {"an interrupt shortens the delay but keeps the action",
     [](Recorder& r) { return CM::RunDelayedCoroutine(10, r.Note("act"), [] { return true; }, Quarter); }, 2,
     {"0:act", "0:end"}},
    {"delayed action in frames", [](Recorder& r) { return CM::RunDelayedInFramesCoroutine(r.Note("act"), 2); }, 4,
     {"2:act", "2:end"}},
    {"lerp of 0 seconds jumps to 1 in its first step",
     [](Recorder& r) {
         // With a duration of 0 there is no fraction to compute: the value 1 is sent once and
         // completion follows in the same step.
         return CM::LerpCoroutine([&r](float v) { r.Add(fmt::format("v={}", v)); }, r.Note("done"), {}, Quarter, 0, false);
     },
     2, {"0:v=1", "0:done", "0:end"}},
    {"lerp over 1 second",
     [](Recorder& r) {
         // Each frame adds 0.25 of the one second. The value 0 is sent at the start, and 1 arrives
         // in frame 4, where completion and end follow without another frame.
         return CM::LerpCoroutine([&r](float v) { r.Add(fmt::format("v={}", v)); }, r.Note("done"), {}, Quarter, 1, false);
     },
     6, {"0:v=0", "1:v=0.25", "2:v=0.5", "3:v=0.75", "4:v=1", "4:done", "4:end"}},
    {"an interrupted lerp completes without reaching 1",
     [](Recorder& r) {
         // The interrupt holds from frame 2 on and is looked at before that frame's value, so 0.5
         // is not sent. Completion still runs, without a last value of 1.
         return CM::LerpCoroutine([&r](float v) { r.Add(fmt::format("v={}", v)); }, r.Note("done"),
                                  [] { return Engine::Time::frameCount() >= 2; }, Quarter, 1, false);
     },
     4, {"0:v=0", "1:v=0.25", "2:done", "2:end"}},
    {"every update for a while, then completion",
     [](Recorder& r) { return CM::RunInEveryUpdateForAWhileCoroutine(0.5f, r.Note("act"), r.Note("done"), {}, Quarter); },
     4, {"0:act", "1:act", "2:done", "2:end"}},
    {"every update ended by its interrupt skips completion",
     [](Recorder& r) {
         // Here the interrupt suppresses completion, unlike in the lerp. Completion is reserved
         // for the time running out.
         return CM::RunInEveryUpdateForAWhileCoroutine(5, r.Note("act"), r.Note("done"),
                                                       [] { return Engine::Time::frameCount() >= 2; }, Quarter);
     },
     4, {"0:act", "1:act", "2:end"}},
    {"forever ended by its interrupt calls completion",
     [](Recorder& r) {
         // This routine has no time limit, so the interrupt is its regular end and completion is
         // called after it.
         return CM::RunForeverInEveryUpdateCoroutine(r.Note("act"), r.Note("done"),
                                                     [] { return Engine::Time::frameCount() >= 3; });
     },
     5, {"0:act", "1:act", "2:act", "3:done", "3:end"}},
    {"periodically: every half second for one second",
     [](Recorder& r) { return CM::RunPeriodicallyForAWhileCoroutine(1, 0.5f, r.Note("act"), 0, r.Note("done"), {}, Quarter); },
     6, {"0:act", "2:act", "4:done", "4:end"}},
    {"periodically after a first delay of one period",
     [](Recorder& r) { return CM::RunPeriodicallyForAWhileCoroutine(1, 0.5f, r.Note("act"), 3, r.Note("done"), {}, Quarter); },
     8, {"2:act", "4:act", "6:done", "6:end"}},
};

// Every case gets a new world, which starts the frame count at 0 again. As an example, a period of
// 0.5 s is two frames of 0.25 s: the action runs in frames 0 and 2, and in frame 4 the full second
// is over, so completion runs there in place of a third action.
TEST(CoroutineManagerRoutines, StepAsTheirTimelinesSay) {
    for (const RoutineCase& c : kCases) {
        World world;
        Host* host = GameObject::Create("host")->AddComponent<Host>();
        Recorder recorder;
        host->StartCoroutine(Tracked(c.make(recorder), &recorder));
        for (int i = 0; i < c.frames; ++i) world.Step();
        EXPECT_EQ(c.expected, recorder.events) << c.name;
    }
}

// A lerp with nothing to call reports the error and ends in its first step. Completion is skipped
// as well, so "end" is the only event.
TEST(CoroutineManagerRoutines, LerpWithoutActionLogsItsOwnError) {
    World world;
    Engine::ScopedLogCapture log;
    Recorder recorder;
    CoroutineManagerExtensions::StartCoroutine(
        Tracked(CM::LerpCoroutine(nullptr, recorder.Note("done"), {}, {}, 1, false), &recorder));
    EXPECT_TRUE(log.Contains(CM::kLerpWithoutActionError, Engine::LogLevel::Error));
    EXPECT_EQ(std::vector<std::string>{"0:end"}, recorder.events);
}

// The last argument selects the fixed interval. 0.02 s of 0.08 s gives 0.25 per step, and the half
// second stepped here is far longer than needed, so surplus values would be seen.
TEST(CoroutineManagerRoutines, FixedStepLerpCountsTheFixedInterval) {
    World world;
    std::vector<float> values;
    CoroutineManagerExtensions::StartCoroutine(
        CM::LerpCoroutine([&values](float v) { values.push_back(v); }, {}, {}, {}, 0.08f, true));
    world.StepFor(0.5);
    // Four fixed steps of 0.02 s: 0, 0.25, 0.5, 0.75, then 1.
    EXPECT_EQ((std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}), values);
}

class SharedHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoreTest::LoadTheFirstOfTwoScenes(world);
    }
    int ticks = 0;
    // Counts once when started and once in each later frame. It has no end of its own, so it stops
    // only when it is stopped or its host goes.
    Routine Ticking() {
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }
    World world;
};

TEST_F(SharedHostTest, RoutineOfADestroyedOwnerRunsOnTheSharedHost) {
    Host* owner = GameObject::Create("owner")->AddComponent<Host>();
    Engine::Ref<Engine::Behaviour> ownerRef(owner);
    GameObject::Destroy(owner->gameObject());
    // The step lets the destruction take place, after which the reference reads as empty.
    world.Step();
    ASSERT_FALSE(ownerRef);

    Engine::Coroutine handle = CoroutineManagerExtensions::StartCoroutine(Ticking(), ownerRef);
    world.StepFrames(2);
    EXPECT_TRUE(handle.IsRunning());
    // One tick from the start itself and one from each of the two frames.
    EXPECT_EQ(ticks, 3);
    ASSERT_NE(CM::Instance(), nullptr);
    EXPECT_EQ(CM::Instance()->gameObject()->Name(), CM::kObjectName);
    EXPECT_EQ(CM::Instance()->RunningCoroutineCount(), 1u);
}

// A stop without an owner is directed to the shared host. Once the application is quitting the
// same call leaves the routine running, so it must not be relied on for cleanup at that stage.
TEST_F(SharedHostTest, StopWithoutOwnerStopsOnTheSharedHostUnlessQuitting) {
    Engine::Coroutine handle = CoroutineManagerExtensions::StartCoroutine(Ticking());
    CoroutineManagerExtensions::StopCoroutine(handle);
    world.Step();
    EXPECT_FALSE(handle.IsRunning());

    handle = CoroutineManagerExtensions::StartCoroutine(Ticking());
    world.SendApplicationQuit();
    CoroutineManagerExtensions::StopCoroutine(handle);
    EXPECT_TRUE(handle.IsRunning());
    CM* host = CM::Instance();
    ASSERT_NE(host, nullptr);  // the old host lives on; no new one is made while quitting
    // Removes the remaining host to show that Instance() then returns null. Callers have to expect
    // null while quitting.
    GameObject::Destroy(host->gameObject());
    world.Step();
    EXPECT_EQ(CM::Instance(), nullptr);
}

// The shared host belongs to the scene it was made in. Loading another scene destroys it along
// with its routines, and the next request makes a host in the scene that is then active.
TEST_F(SharedHostTest, HostGoesWithItsSceneAndIsMadeAgainOnRequest) {
    Engine::Coroutine handle = CoroutineManagerExtensions::StartCoroutine(Ticking());
    Engine::Ref<CM> oldHost(CM::Instance());
    world.LoadScene(1);
    world.Step();
    EXPECT_FALSE(oldHost);
    EXPECT_FALSE(handle.IsRunning());
    int ticksAfterLoad = ticks;
    world.StepFrames(3);
    EXPECT_EQ(ticks, ticksAfterLoad);

    CM* newHost = CM::Instance();
    ASSERT_NE(newHost, nullptr);
    EXPECT_EQ(newHost->gameObject()->GetScene()->Name(), "Second");
}

TEST_F(SharedHostTest, WaitAndDoRunsOnItsComponentAndDiesWithIt) {
    std::vector<std::string> calls;
    Host* a = GameObject::Create("a")->AddComponent<Host>();
    Host* b = GameObject::Create("b")->AddComponent<Host>();
    // Half speed pulls the scaled and the real waits apart, although both ask for 0.5 s.
    Engine::Time::SetTimeScale(0.5f);
    WaitAndDoUtil::WaitAndDo(a, 0.5f, [&] { calls.push_back(fmt::format("scaled@{}", Engine::Time::frameCount())); });
    // Half a real second is 30 frames, so this falls in frame 31, together with the shared wait of
    // 0.25 scaled seconds.
    WaitAndDoUtil::WaitAndDoRealtime(a, 0.5f, [&] { calls.push_back(fmt::format("real@{}", Engine::Time::frameCount())); });
    WaitAndDoUtil::WaitAndDo(b, 0.1f, [&] { calls.push_back("b"); });
    GameObject::Destroy(b);  // no fallback host: b's action never runs
    CM::WaitAndDo(0.25f, [&] { calls.push_back(fmt::format("shared@{}", Engine::Time::frameCount())); });
    world.StepFor(2);
    // Start in frame 1; at half speed 0.5 scaled seconds take 60 frames, 0.25 take 30.
    EXPECT_EQ((std::vector<std::string>{"real@31", "shared@31", "scaled@61"}), calls);
}

TEST(ProvidersTest, AreMadeOnceAndHandedOutAgain) {
    using Tarvo::Utilities::TimeHelper;
    // Compares addresses: the provider is handed out by reference, and each call must return the
    // same object.
    EXPECT_EQ(&TimeHelper::DeltaTimeFunc(), &TimeHelper::DeltaTimeFunc());
    EXPECT_NE(&TimeHelper::DeltaTimeFunc(), &TimeHelper::UnscaledDeltaTimeFunc());
    World world;
    // At time scale 0 a step of 0.1 s gives a scaled delta of 0 but an unscaled one of 0.1, and
    // the fixed interval stays at 0.02.
    Engine::Time::SetTimeScale(0);
    world.Step(0.1);
    EXPECT_FLOAT_EQ(TimeHelper::DeltaTimeFunc()(), 0.0f);
    EXPECT_FLOAT_EQ(TimeHelper::UnscaledDeltaTimeFunc()(), 0.1f);
    EXPECT_FLOAT_EQ(TimeHelper::FixedDeltaTimeFunc()(), 0.02f);
}

}  // namespace
