// Tween and sequence timelines on the virtual clock: each case builds tweens of two plain
// floats and reads them at given times, stepping frames of 0.1 s.

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Checks where tweens and sequences put their values, and in which order they call back, at given
// times. The table cases share one test body: a case's build function starts tweens on a fresh
// Values, then frames are stepped to each sample time and both floats compared. The later fixture
// logs callbacks with their frame time and compares the whole list. The tweens hold pointers to
// the floats, so the Values must outlive the stepping.
struct Values {
    float a = 0;
    float b = 0;
};

// Tweens the float through a pointer copied into both lambdas, so the float must stay in place
// while the tween runs. The linear ease makes expected values simple fractions; a case can replace
// it by calling SetEase again.
Tween TweenOf(float& value, float end, float duration) {
    float* v = &value;
    return Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration).SetEase(Ease::Linear);
}

struct Sample {
    double time;
    float a;
    // Cases with one value leave this out, and the test then checks that b stayed at 0.
    float b = 0;
};

struct TimelineCase {
    const char* name;
    // Starts the tweens and drops the handles, so a tween has to keep running without one.
    std::function<void(Values&)> build;
    std::vector<Sample> samples;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of TimelineCase.
// Failures then show the name instead of raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

// The name becomes part of the test name, so it must be unique within its suite and use only
// letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<TimelineCase>& info) { return info.param.name; }

class TweenTimelineTest : public testing::TestWithParam<TimelineCase> {};

TEST_P(TweenTimelineTest, ValuesFollowTheTimeline) {
    World world;
    Values values;
    GetParam().build(values);
    int frames = 0;
    for (const Sample& s : GetParam().samples) {
        // Rounds instead of truncating, since the product may land just below a whole number and
        // lose a frame.
        const int wanted = static_cast<int>(std::lround(s.time * 10));
        // The frame count carries on from sample to sample, so times must be listed in rising
        // order. A sample at 0.0 is read before any frame has run.
        while (frames < wanted) {
            world.Step(0.1);
            ++frames;
        }
        EXPECT_NEAR(values.a, s.a, 1e-3f) << "a at " << s.time;
        EXPECT_NEAR(values.b, s.b, 1e-3f) << "b at " << s.time;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenTimelineTest,
    testing::Values(
        TimelineCase{"LinearReachesTheEndAndStays", [](Values& v) { TweenOf(v.a, 10, 1); },
                     {{0.5, 5}, {1.0, 10}, {1.5, 10}}},
        TimelineCase{"DelayHoldsTheStart", [](Values& v) { TweenOf(v.a, 10, 1).SetDelay(0.5f); },
                     {{0.4, 0}, {1.0, 5}, {1.5, 10}}},
        TimelineCase{"RestartLoopsPlayFromTheStartAgain",
                     [](Values& v) { TweenOf(v.a, 10, 1).SetLoops(2); }, {{0.5, 5}, {1.5, 5}, {2.0, 10}, {3.0, 10}}},
        TimelineCase{"YoyoLoopsPlayEveryOtherLoopBackwards",
                     [](Values& v) { TweenOf(v.a, 10, 1).SetLoops(2, LoopType::Yoyo); },
                     {{0.5, 5}, {1.0, 10}, {1.5, 5}, {2.0, 0}}},
        TimelineCase{"YoyoBackwardLoopRunsTheEaseInReverse",
                     [](Values& v) { TweenOf(v.a, 10, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo); },
                     {{0.5, 2.5}, {1.5, 2.5}}},
        TimelineCase{"IncrementalLoopsContinueFromTheLastEnd",
                     [](Values& v) { TweenOf(v.a, 10, 1).SetLoops(3, LoopType::Incremental); },
                     {{0.5, 5}, {1.5, 15}, {3.0, 30}, {4.0, 30}}},
        TimelineCase{"EndlessLoopsNeverEnd", [](Values& v) { TweenOf(v.a, 10, 1).SetLoops(-1); },
                     {{2.5, 5}, {7.2, 2}}},
        TimelineCase{"RelativeEndIsAddedToTheStart",
                     [](Values& v) {
                         // The end becomes 2 + 3 = 5, and halfway there is 3.5.
                         v.a = 2;
                         TweenOf(v.a, 3, 1).SetRelative();
                     },
                     {{0.5, 3.5}, {1.0, 5}}},
        TimelineCase{"FromJumpsAtOnceAndPlaysBack",
                     [](Values& v) {
                         // The current value 2 turns into the end and 10 into the start. The
                         // sample at 0.0 shows that the jump needs no frame, and halfway back is
                         // 6.
                         v.a = 2;
                         TweenOf(v.a, 10, 1).From();
                     },
                     {{0.0, 10}, {0.5, 6}, {1.0, 2}}},
        TimelineCase{"EaseShapesTheChange", [](Values& v) { TweenOf(v.a, 10, 1).SetEase(Ease::InQuad); },
                     {{0.5, 2.5}, {1.0, 10}}},
        TimelineCase{"CustomCurveShapesTheChange",
                     [](Values& v) { TweenOf(v.a, 10, 1).SetEase([](float t) { return t * t * t; }); },
                     {{0.5, 1.25}}},
        TimelineCase{"SpeedBasedDurationIsDistanceOverSpeed",
                     [](Values& v) { TweenOf(v.a, 10, 5).SetSpeedBased(); }, {{1.0, 5}, {2.0, 10}}},
        TimelineCase{"TimeScaleOfOneTween", [](Values& v) { TweenOf(v.a, 10, 1).SetTimeScale(2); },
                     {{0.3, 6}, {0.5, 10}}},
        TimelineCase{"StartValueIsReadWhenTheTweenStarts",
                     [](Values& v) {
                         // Both tweens are made while a is 0. The second must read its start after
                         // its delay, when a is 4: halfway to 10 is then 7, where a start read at
                         // creation would give 5.
                         TweenOf(v.a, 4, 0.5f);
                         TweenOf(v.a, 10, 1).SetDelay(0.5f);  // starts from where the first ended
                     },
                     {{0.5, 4}, {1.0, 7}}}),
    CaseName);

// Rows give time, a, b. In the first case b is still 0 at 0.5 s, so a tween placed in a sequence
// follows the sequence's time and not its own. In the last case InQuad turns 0.5 of the timeline
// into 0.25, which puts a at 2.5.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TweenTimelineTest,
    testing::Values(
        TimelineCase{"AppendPlaysStepsOneAfterAnother",
                     [](Values& v) { Sequence::Create().Append(TweenOf(v.a, 10, 1)).Append(TweenOf(v.b, 10, 1)); },
                     {{0.5, 5, 0}, {1.5, 10, 5}, {2.0, 10, 10}}},
        TimelineCase{"JoinStartsWithThePreviousStep",
                     [](Values& v) {
                         // Both tweens start at 0.2 s, after the pause. At 0.5 s, a is 0.3 of the
                         // way and b, twice as fast, 0.6. The join does not wait for a to end.
                         Sequence::Create()
                             .AppendInterval(0.2f)
                             .Append(TweenOf(v.a, 10, 1))
                             .Join(TweenOf(v.b, 10, 0.5f));
                     },
                     {{0.2, 0, 0}, {0.5, 3, 6}, {0.7, 5, 10}}},
        TimelineCase{"InsertPlacesAStepAtATime",
                     [](Values& v) {
                         // b runs from 0.5 to 1.5 s, overlapping a and stretching the sequence
                         // beyond the end of a.
                         Sequence::Create().Append(TweenOf(v.a, 10, 1)).Insert(0.5f, TweenOf(v.b, 10, 1));
                     },
                     {{0.5, 5, 0}, {1.0, 10, 5}, {1.5, 10, 10}}},
        TimelineCase{"PrependPutsAStepBeforeEverything",
                     [](Values& v) {
                         // The prepended 0.5 s pushes a back, so it runs from 0.5 to 1.5 s and is
                         // halfway at 1.0.
                         Sequence::Create().Append(TweenOf(v.a, 10, 1)).Prepend(TweenOf(v.b, 10, 0.5f));
                     },
                     {{0.5, 0, 10}, {1.0, 5, 10}}},
        TimelineCase{"AppendIntervalWaitsBetweenSteps",
                     [](Values& v) {
                         Sequence::Create()
                             .Append(TweenOf(v.a, 10, 1))
                             .AppendInterval(0.5f)
                             .Append(TweenOf(v.b, 10, 1));
                     },
                     {{1.2, 10, 0}, {2.0, 10, 5}}},
        TimelineCase{"PrependIntervalDelaysEverything",
                     [](Values& v) { Sequence::Create().Append(TweenOf(v.a, 10, 1)).PrependInterval(0.5f); },
                     {{0.5, 0}, {1.0, 5}}},
        TimelineCase{"SequenceDelay",
                     [](Values& v) { Sequence::Create().Append(TweenOf(v.a, 10, 1)).SetDelay(0.5f); },
                     {{0.5, 0}, {1.0, 5}}},
        TimelineCase{"YoyoSequencePlaysTheTimelineBackwards",
                     [](Values& v) {
                         // One pass takes 2 s. Time 2.5 is 1.5 on the timeline read backwards, and
                         // 3.5 is 0.5, where b is back at its start.
                         Sequence::Create()
                             .Append(TweenOf(v.a, 10, 1))
                             .Append(TweenOf(v.b, 10, 1))
                             .SetLoops(2, LoopType::Yoyo);
                     },
                     {{1.5, 10, 5}, {2.5, 10, 5}, {3.5, 5, 0}, {4.0, 0, 0}}},
        TimelineCase{"RestartSequenceRewindsEveryStep",
                     [](Values& v) {
                         // The second pass starts at 2 s. At 2.5 b must be 0 again although its
                         // step has not come up yet, so the rewind has to reset all steps and not
                         // just the first.
                         Sequence::Create()
                             .Append(TweenOf(v.a, 10, 1))
                             .Append(TweenOf(v.b, 10, 1))
                             .SetLoops(2);
                     },
                     {{1.5, 10, 5}, {2.5, 5, 0}, {4.0, 10, 10}}},
        TimelineCase{"RewindLetsTheEarliestStepWin",
                     [](Values& v) {
                         // Both steps write a, the first starting from 0 and the second from 10.
                         // The rewind has to leave 0, so that the second pass is at 5 after half a
                         // second.
                         Sequence::Create()
                             .Append(TweenOf(v.a, 10, 1))
                             .Append(TweenOf(v.a, 20, 1))
                             .SetLoops(2);
                     },
                     {{1.5, 15}, {2.5, 5}}},
        TimelineCase{"IncrementalSequenceAddsALoopOfChangeEachPass",
                     [](Values& v) {
                         // A pass is 1.5 s with its pause. At 2.0 the second pass is 0.5 in, so a
                         // is 10 from the first pass plus 5.
                         Sequence::Create()
                             .Append(TweenOf(v.a, 10, 1).SetRelative())
                             .AppendInterval(0.5f)
                             .SetLoops(2, LoopType::Incremental);
                     },
                     {{1.2, 10}, {2.0, 15}, {3.0, 20}}},
        TimelineCase{"StepDelayAndLoopsCountInItsLength",
                     [](Values& v) {
                         // The first step lasts 0.5 + 2 * 0.5 = 1.5 s, with the delay counted
                         // once. At 1.2 s it is 0.2 into the backward loop, so a is 10 - 4 = 6,
                         // and b starts at 1.5.
                         Sequence::Create()
                             .Append(TweenOf(v.a, 10, 0.5f).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo))
                             .Append(TweenOf(v.b, 10, 1));
                     },
                     {{0.5, 0, 0}, {0.8, 6, 0}, {1.2, 6, 0}, {1.5, 0, 0}, {2.0, 0, 5}}},
        TimelineCase{"NestedSequenceIsOneStep",
                     [](Values& v) {
                         // The trailing pause belongs to the inner sequence, making it 1.5 s long,
                         // so b is halfway at 2.0.
                         Sequence inner = Sequence::Create().Append(TweenOf(v.a, 10, 1)).AppendInterval(0.5f);
                         Sequence::Create().Append(inner).Append(TweenOf(v.b, 10, 1));
                     },
                     {{0.5, 5, 0}, {1.5, 10, 0}, {2.0, 10, 5}}},
        TimelineCase{"SequenceEaseBendsItsWholeTimeline",
                     [](Values& v) { Sequence::Create().Append(TweenOf(v.a, 10, 1)).SetEase(Ease::InQuad); },
                     {{0.5, 2.5}, {1.0, 10}}}),
    CaseName);

// Callback order on one timeline, with the frame time each was called at.
class TimelineLogTest : public testing::Test {
protected:
    World world;
    std::vector<std::string> log;
    Values values;

    // Makes a callback that logs its name and the time of the current frame in tenths. That is the
    // frame's time and not the exact point on the timeline: a callback at 0.55 s is logged as @6.
    // The name is copied, as the callback runs long after this returns.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(std::lround(Time::time() * 10))); };
    }
    void StepTenths(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1);
    }
};

TEST_F(TimelineLogTest, SequenceCallsItsStepsAndCallbacksInTimeOrder) {
    // Where several calls fall on the same time, the order matters: at 1 s a completes, then cb1
    // runs, then b starts, all in frame 10. At the end the sequence reports its step, then
    // completion, then the kill.
    Sequence::Create()
        .InsertCallback(0, Note("cb0"))
        .Append(TweenOf(values.a, 10, 1).OnStart(Note("a.start")).OnComplete(Note("a.complete")))
        .AppendCallback(Note("cb1"))
        .Append(TweenOf(values.b, 10, 1).OnStart(Note("b.start")).OnComplete(Note("b.complete")))
        .InsertCallback(0.55f, Note("cb0.55"))
        .OnStart(Note("seq.start"))
        .OnStepComplete(Note("seq.step"))
        .OnComplete(Note("seq.complete"))
        .OnKill(Note("seq.kill"));
    // Five frames more than the 2 s timeline, so a call made after the kill would show up in the
    // log.
    StepTenths(25);
    const std::vector<std::string> expected = {"seq.start@1",  "cb0@1",        "a.start@1",    "cb0.55@6",
                                               "a.complete@10", "cb1@10",      "b.start@10",   "b.complete@20",
                                               "seq.step@20",  "seq.complete@20", "seq.kill@20"};
    EXPECT_EQ(log, expected);
}

TEST_F(TimelineLogTest, LoopsCallStepCompleteEachLoopAndCompleteOnce) {
    TweenOf(values.a, 10, 0.5f)
        .SetLoops(3)
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Runs 0.5 s past the last loop end; the third loop must report its step before the
    // completion.
    StepTenths(20);
    const std::vector<std::string> expected = {"step@5", "step@10", "step@15", "complete@15", "kill@15"};
    EXPECT_EQ(log, expected);
}

TEST_F(TimelineLogTest, OneLongFrameCrossesEveryLoopInOrder) {
    int loopsSeen = 0;
    Tween t = TweenOf(values.a, 10, 0.1f).SetLoops(3, LoopType::Incremental).OnStepComplete([&] {
        ++loopsSeen;
        // Logs the value as the callback sees it. It must be exactly 10 and then 20, so each loop
        // end has to be applied before its callback, even though the frame ends at 25.
        log.push_back(std::to_string(values.a));
    });
    world.Step(0.25);  // one frame of a quarter second covers two loop ends
    EXPECT_EQ(loopsSeen, 2);
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(10.0f), std::to_string(20.0f)}));
    EXPECT_NEAR(values.a, 25, 1e-3f);
}

TEST_F(TimelineLogTest, RestartedSequenceCallsItsCallbacksAgain) {
    // The callback sits at time 0 of each pass. The first frame ends at 0.1 s, hence @1; frame 5
    // ends the first pass and enters the second, hence @5.
    Sequence s = Sequence::Create().AppendCallback(Note("cb")).Append(TweenOf(values.a, 10, 0.5f)).SetLoops(2);
    StepTenths(12);
    const std::vector<std::string> expected = {"cb@1", "cb@5"};
    EXPECT_EQ(log, expected);
}

TEST_F(TimelineLogTest, YoyoSequenceCallsCallbacksOnTheWayBack) {
    // Going forward, 0.25 s is crossed in frame 3. On the way back it lies at 2 - 0.25 = 1.75 s,
    // which frame 18 crosses.
    Sequence::Create()
        .Append(TweenOf(values.a, 10, 1))
        .InsertCallback(0.25f, Note("quarter"))
        .SetLoops(2, LoopType::Yoyo);
    StepTenths(20);
    const std::vector<std::string> expected = {"quarter@3", "quarter@18"};
    EXPECT_EQ(log, expected);
}

TEST_F(TimelineLogTest, ValueTypeComesFromTheGetterNotTheEndLiteral) {
    // An int literal as the end must not turn a float tween into whole steps.
    float x = 0;
    // Were the type taken from the int end, the value could not be 0.5 at half time.
    Tween::To([&x] { return x; }, [&x](float v) { x = v; }, 1, 1).SetEase(Ease::Linear);
    Vector2 p{};
    // A braced list has no type to deduce from, so this call compiles only if the value type comes
    // from elsewhere.
    Tween::To([&p] { return p; }, [&p](Vector2 v) { p = v; }, {2, 4}, 1).SetEase(Ease::Linear);
    StepTenths(5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f);
}

TEST_F(TimelineLogTest, TweensMadeDuringAnUpdateWaitForTheNextFrame) {
    // The first tween ends within one frame, so the second is made in the middle of the manager's
    // update. Had it been advanced in that same frame, b would already be 1 at the first check; it
    // gets there one frame later.
    TweenOf(values.a, 1, 0.1f).OnComplete([this] { TweenOf(values.b, 10, 1); });
    world.Step(0.1);
    EXPECT_FLOAT_EQ(values.a, 1);
    EXPECT_FLOAT_EQ(values.b, 0);
    world.Step(0.1);
    EXPECT_NEAR(values.b, 1, 1e-4f);
}

}  // namespace
}  // namespace Engine
