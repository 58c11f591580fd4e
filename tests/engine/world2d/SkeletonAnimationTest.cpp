/*
 * Drives skeleton animation through real world steps and checks which timeline events fire, when,
 * and what is drawn. A test gets its component from MakeRibbon, starts entries on track 0 of its
 * AnimationState, then steps the world so that handlers on entries or on the whole state run.
 * Animation lengths and skins come from the ribbon data, which has to be registered before a
 * component looks it up by name. The registry is shared by the whole process, so the fixture fills
 * it before a test and empties it afterwards. The last two tests cover reading such data from JSON
 * and from resource files.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world2d/SkeletonAnimation.h"
#include "engine/world2d/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
using namespace Engine;

// The lengths are powers of two, so steps of 0.25 s reach their ends exactly and the tests can
// compare event times without rounding slack.
SkeletonData Ribbon() {
    SkeletonData d;
    d.name = "test/ribbon";
    d.animations = {{"opening", 1.0f}, {"idle", 0.5f}, {"fade_out", 0.25f}};
    d.skins = {{"default", "Sprites/Ribbon"}, {"gold", "Sprites/RibbonGold"}};
    d.size = Vector2{4, 1};
    return d;
}

// Members are destroyed in reverse order: world goes first, while the events list that recorded
// handlers push into still exists. TearDown runs before that, so the registry is already empty
// when the world is destroyed.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { SkeletonDataRegistry::Register(Ribbon()); }
    void TearDown() override { SkeletonDataRegistry::Clear(); }

    // The object starts inactive so that the data name is in place before the component first
    // becomes active. Activating it first would let the component start without a name to look up.
    SkeletonAnimation* MakeRibbon() {
        auto* go = GameObject::Create("ribbon", nullptr, false);
        auto* anim = go->AddComponent<SkeletonAnimation>();
        anim->skeletonDataName = "test/ribbon";
        go->SetActive(true);
        return anim;
    }
    // Records "<event> <animation> @<seconds>" for the whole state.
    void Record(AnimationState& state) {
        // The handler keeps the fixture pointer and the literal's address, both of which outlive
        // the subscription's use. Time is read when the event fires, so the text shows the game
        // clock of the step that raised it.
        auto note = [this](const char* what) {
            return [this, what](TrackEntry* e) {
                events.push_back(fmt::format("{} {} @{:.3f}", what, e->Animation(), Time::time()));
            };
        };
        tokens.push_back(state.Start.Subscribe(note("start")));
        tokens.push_back(state.Complete.Subscribe(note("complete")));
        tokens.push_back(state.End.Subscribe(note("end")));
    }
    std::vector<std::string> events;
    std::vector<EventToken> tokens;
    World world;
};

TEST_F(SkeletonAnimationTest, CompleteFiresWhenTheAnimationEndsOnTheGameClock) {
    auto* anim = MakeRibbon();
    auto entry = anim->AnimationState().SetAnimation(0, "opening", false);
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->AnimationEnd(), 1.0f);
    int completes = 0;
    entry->Complete.Add([&](TrackEntry*) { completes++; });
    // Stops just short of the 1 s length; the next 0.1 s takes the clock to about 1.05 s and
    // crosses the end once.
    world.StepFor(0.95);
    EXPECT_EQ(completes, 0);
    world.StepFor(0.1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(entry->IsComplete());
    world.StepFor(2);
    EXPECT_EQ(completes, 1) << "a one-shot completes once and holds";
    // With nothing queued, a finished one-shot stays the current entry rather than leaving the
    // track empty.
    EXPECT_EQ(anim->AnimationState().GetCurrent(0), entry);
}

TEST_F(SkeletonAnimationTest, TimeScalesStretchTheTimeline) {
    auto* anim = MakeRibbon();
    anim->timeScale = 2;
    anim->AnimationState().TimeScale = 0.5f;
    auto entry = anim->AnimationState().SetAnimation(0, "idle", true);
    entry->TimeScale = 4;  // 2 * 0.5 * 4: four times as fast
    int completes = 0;
    entry->Complete.Add([&](TrackEntry*) { completes++; });
    // Two steps make 0.5 s of game time, or 2 s of animation time at four times the speed. That is
    // four loops of 0.5 s, two in each step, so one step must be able to raise Complete more than
    // once.
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_EQ(completes, 4) << "a looping 0.5 s animation, 2 s of animation time";
    Time::SetTimeScale(0);
    world.Step(0.25);
    EXPECT_EQ(completes, 4) << "a paused game pauses the animation";
    // The time scale is set through a static call rather than on this world, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(SkeletonAnimationTest, QueuedAnimationsStartAfterTheirDelayInOrder) {
    auto* anim = MakeRibbon();
    Record(anim->AnimationState());
    // Opening once, then idle looping queued to start 2 s after opening started.
    anim->AnimationState().SetAnimation(0, "opening", false);
    // The delay counts from the start of the opening, not from its end: the opening completes at 1
    // s, holds its place, and gives way at 2 s.
    anim->AnimationState().AddAnimation(0, "idle", true, 2);
    // Ten steps of 0.25 s end at 2.5 s, exactly where idle finishes its first 0.5 s loop. Within
    // the step at 2 s, the old entry's End comes before the new entry's Start.
    for (int i = 0; i < 10; ++i) world.Step(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"start opening @0.000", "complete opening @1.000",
                                                "end opening @2.000", "start idle @2.000",
                                                "complete idle @2.500"}));
}

TEST_F(SkeletonAnimationTest, ZeroDelayQueuesBehindTheEndAndOvershootCarriesOver) {
    auto* anim = MakeRibbon();
    auto& state = anim->AnimationState();
    state.SetAnimation(0, "opening", false);
    world.Step(0.25);
    world.Step(0.25);
    // A delay of zero or less is worked out from the current entry's end. Half a second has
    // already played, yet the stored delay is 1.0, because it is measured from the opening's start
    // and not from now.
    auto fade = state.AddAnimation(0, "fade_out", false, 0);
    EXPECT_FLOAT_EQ(fade->Delay, 1.0f) << "behind the opening's end";
    world.Step(0.25);
    world.Step(0.25);
    // This step takes the clock to 1.25 s. The switch was due at 1.0 s, so the fade has 0.25 s
    // behind it, which is its full length, and it is already complete.
    world.Step(0.25);
    EXPECT_EQ(state.GetCurrent(0), fade);
    EXPECT_NEAR(fade->TrackTime, 0.25f, 1e-5) << "the 0.25 s past the switch are not lost";
    EXPECT_TRUE(fade->IsComplete());

    state.SetAnimation(0, "idle", true);
    world.Step(0.2);
    // Idle is 0.2 s into its first 0.5 s loop, so the next loop end is at 0.5 and the delay
    // becomes 0.5 - 0.1 = 0.4.
    auto after = state.AddAnimation(0, "opening", false, -0.1f);
    EXPECT_NEAR(after->Delay, 0.4f, 1e-5) << "the next loop end of a looping entry, minus 0.1";
}

TEST_F(SkeletonAnimationTest, SettingOrClearingATrackEndsWhatPlayedThere) {
    auto* anim = MakeRibbon();
    auto& state = anim->AnimationState();
    auto opening = state.SetAnimation(0, "opening", false);
    auto queued = state.AddAnimation(0, "fade_out", false, 0);
    int interrupts = 0, ends = 0;
    opening->Interrupt.Add([&](TrackEntry*) { interrupts++; });
    opening->End.Add([&](TrackEntry*) { ends++; });
    // Replacing the current entry raises Interrupt and End on it during the call itself, without a
    // world step in between.
    auto idle = state.SetAnimation(0, "idle", true);
    EXPECT_EQ(interrupts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(state.GetQueue(0).empty()) << "the queue went with it";
    // The queued entry never started, but it still counts as ended, so code holding on to it can
    // tell that it will not play.
    EXPECT_TRUE(queued->IsEnded());

    int idleEnds = 0;
    idle->End.Add([&](TrackEntry*) { idleEnds++; });
    state.ClearTrack(0);
    EXPECT_EQ(idleEnds, 1);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    // A further step shows that nothing left over from before brings the cleared track back to
    // life.
    world.Step(1);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, HandlerMayReplaceTheAnimationFromComplete) {
    auto* anim = MakeRibbon();
    auto& state = anim->AnimationState();
    auto first = state.SetAnimation(0, "fade_out", false);
    // The handler runs while the state is in the middle of its update and swaps out the very entry
    // that is raising the event. The update has to cope with that, and the replaced entry must
    // stay readable afterwards.
    first->Complete.Add([&](TrackEntry*) { state.SetAnimation(0, "idle", true); });
    world.Step(0.25);
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->Animation(), "idle");
    EXPECT_TRUE(first->IsEnded());
}

TEST_F(SkeletonAnimationTest, UnknownAnimationPlaysEmptyAndCompletesAtOnce) {
    ScopedLogCapture log;
    auto* anim = MakeRibbon();
    // A name missing from the data still gives a usable entry. Code that waits for Complete
    // therefore carries on after the next step instead of hanging, and the mistake shows up as an
    // error in the log.
    auto entry = anim->AnimationState().SetAnimation(0, "missing", false);
    ASSERT_TRUE(entry);
    bool completed = false;
    entry->Complete.Add([&](TrackEntry*) { completed = true; });
    world.Step();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(log.Contains("'missing' not found", LogLevel::Error));
}

TEST_F(SkeletonAnimationTest, SkinPicksThePictureAndInitializeStartsOver) {
    auto* anim = MakeRibbon();
    anim->animationName = "idle";
    anim->loop = true;
    // The animation name and loop flag were set after the component was activated, so a forced
    // initialise is needed to start idle from them.
    anim->Initialize(true);
    EXPECT_EQ(anim->AnimationState().GetCurrent(0)->Animation(), "idle");
    EXPECT_EQ(anim->GetMesh().sprite, "Sprites/Ribbon");
    EXPECT_TRUE(anim->skeleton().SetSkin("gold"));
    EXPECT_EQ(anim->GetMesh().sprite, "Sprites/RibbonGold");
    {
        ScopedLogCapture log;
        EXPECT_FALSE(anim->skeleton().SetSkin("platinum"));
        // A refused skin leaves the earlier choice in place instead of falling back to the
        // default.
        EXPECT_EQ(anim->skeleton().Skin(), "gold");
    }
    anim->transform()->localPosition = {1, 1, 0};
    auto corners = anim->WorldCorners();
    // The data's 4 by 1 size is centred on (1, 1): x runs from 1 - 2 = -1 to 3 and y from 0.5 to
    // 1.5. Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_EQ(corners[0], (Vector3{-1, 0.5f, 0})) << "drawn at the data's size around the centre";
    EXPECT_EQ(corners[2], (Vector3{3, 1.5f, 0}));

    int completes = 0;
    auto token = anim->AnimationState().Complete.Subscribe([&](TrackEntry*) { completes++; });
    // Starting over drops the gold skin and plays idle again, while the subscription made on the
    // state beforehand survives. Two steps of 0.25 s then finish one loop.
    anim->Initialize(true);
    EXPECT_EQ(anim->skeleton().Skin(), "default");
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_EQ(completes, 1) << "state handlers keep listening after a re-initialise";
}

TEST_F(SkeletonAnimationTest, InterfaceGraphicRunsTheSameTimelineOverItsRectangle) {
    auto* canvasObject = GameObject::CreateWith<RectTransform>("canvas");
    canvasObject->AddComponent<Canvas>();
    auto* go = GameObject::CreateWith<RectTransform>("gift", canvasObject, false);
    auto* graphic = go->AddComponent<SkeletonGraphic>();
    graphic->skeletonDataName = "test/ribbon";
    graphic->startingAnimation = "opening";
    // Both names are set while the object is inactive; activating it starts the opening on track 0
    // with no call to SetAnimation.
    go->SetActive(true);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta({200, 50});
    Canvas::ForceUpdateCanvases();

    auto entry = graphic->AnimationState().GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Animation(), "opening");
    bool completed = false;
    entry->Complete.Add([&](TrackEntry*) { completed = true; });
    for (int i = 0; i < 4; ++i) world.Step(0.25);
    EXPECT_TRUE(completed);

    graphic->color.a = 0.5f;
    UIMesh m = graphic->GetMesh();
    EXPECT_EQ(m.sprite, "Sprites/Ribbon");
    ASSERT_EQ(m.vertices.size(), 4u);
    auto corners = rt->GetWorldCorners();
    // The mesh fills the rectangle's four world corners in their own order, so here the rectangle
    // sets the drawn size and not the data's size.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(m.vertices[i].position, corners[i]);
    EXPECT_FLOAT_EQ(m.vertices[0].color.a, 0.5f);
}

TEST_F(SkeletonAnimationTest, DataLoadsFromJsonAndBadJsonIsRefused) {
    auto data = SkeletonData::FromJson(
        R"({"animations": {"hide": 0.4, "ver2": 2}, "skins": {"default": "Sprites/Egg"}, "size": [1, 2]})");
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(*data->AnimationDuration("ver2"), 2.0f);
    EXPECT_EQ(data->SkinSprite("default"), "Sprites/Egg");
    EXPECT_EQ(*data->size, (Vector2{1, 2}));

    // In order: broken syntax, a root that is not an object, a negative length, a length that is
    // text, a skin that is not text, and a size with one number. Each must give no data and also
    // fill in the error.
    const char* bad[] = {"{", "[]", R"({"animations": {"a": -1}})", R"({"animations": {"a": "long"}})",
                         R"({"skins": {"default": 3}})", R"({"size": [1]})"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(SkeletonData::FromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(SkeletonAnimationTest, RegistryReadsAResourceOnceAndRemembersAMissingOne) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(Application::persistentDataPath()) / "skeleton-assets";
    fs::create_directories(root / "Skeletons");
    // The stream is a temporary, so it is closed, and the text written to disk, at the end of this
    // statement, before Find reads the file.
    std::ofstream(root / "Skeletons" / "Egg.json") << R"({"animations": {"idle": 1.5}})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(root.string());

    auto egg = SkeletonDataRegistry::Find("Skeletons/Egg");
    ASSERT_TRUE(egg);
    EXPECT_FLOAT_EQ(*egg->AnimationDuration("idle"), 1.5f);
    {
        ScopedLogCapture log;
        EXPECT_FALSE(SkeletonDataRegistry::Find("Skeletons/Bird"));
        // The second lookup adds no log entry, which shows that the miss itself is remembered.
        EXPECT_FALSE(SkeletonDataRegistry::Find("Skeletons/Bird"));
        EXPECT_EQ(log.Sink().Entries().size(), 1u);
    }
    // The root goes back to its old value before the folder it pointed at is deleted.
    Resources::SetRoot(oldRoot);
    fs::remove_all(root);
}

}  // namespace
