// Feedback players: steps fire at their times on the virtual clock (nothing is drawn), are
// found by label and type, and take new targets and values at the next play.

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSteps.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/ParticleSystem.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <utility>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Allows for rounding, since 0.1 has no exact binary value and the animated values are built up
// from such steps.
constexpr float kTol = 1e-3f;

// Members are built in the order they are declared, so world has to stay first: the objects below
// are created in it.
class FeedbackPlayerTest : public testing::Test {
protected:
    World world;
    GameObject* root = GameObject::CreateWith<RectTransform>("screen");
    FeedbackPlayer* player = root->AddComponent<FeedbackPlayer>();
    std::vector<std::string> log;

    Text* MakeText(const char* name) {
        return GameObject::CreateWith<RectTransform>(name, root)->AddComponent<Text>();
    }
    // The frame number doubles as a clock: with steps of a tenth, frame 5 is 0.5 s after the start
    // of the test.
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
    void StepTenths(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1);
    }
};

TEST_F(FeedbackPlayerTest, StepsFireAtTheirTimesWithNothingDrawn) {
    Text* counter = MakeText("counter");
    GameObject* glow = GameObject::Create("glow", root);
    player->AddStep<CallbackStep>("first")->callback = [this] { Note("callback"); };
    auto* text = player->AddStep<SetTextStep>("label", 0.2f);
    text->target = counter;
    text->text = "+5";
    player->AddStep<SetActiveStep>("hide", 0.3f)->target = glow;
    // The lookup returns the step added on the line before, so this changes that step and not a
    // copy.
    player->FindStep<SetActiveStep>("hide")->active = false;
    player->AddStep<EventStep>("MoveCoins", 0.5f)->onPlay.AddListener([this] { Note("MoveCoins"); });

    player->PlayFeedbacks();
    EXPECT_TRUE(player->IsPlaying());
    StepTenths(1);
    // A step without a delay fires in the first frame after the play call.
    EXPECT_EQ(log, std::vector<std::string>{"callback@1"});
    StepTenths(1);
    EXPECT_EQ(counter->GetText(), "+5");
    EXPECT_TRUE(glow->ActiveSelf());
    StepTenths(1);
    EXPECT_FALSE(glow->ActiveSelf());
    StepTenths(1);
    // At 0.4 s the event, due at 0.5 s, has not been noted yet.
    EXPECT_EQ(log.size(), 1u);
    StepTenths(1);
    EXPECT_EQ(log, (std::vector<std::string>{"callback@1", "MoveCoins@5"}));
    // The last step has fired and has no length, so the play is over in that same frame.
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(FeedbackPlayerTest, FindsPlayersAndStepsByLabelAndType) {
    player->label = "ShopCoinAddingFeedback";
    auto* child = GameObject::Create("arrow", root, false)->AddComponent<FeedbackPlayer>();
    player->AddStep<CountToStep>("CoinIncreaseText");
    player->AddStep<ScaleStep>("TextPopUp");
    EXPECT_EQ(FeedbackPlayer::Find(root, "ShopCoinAddingFeedback"), player);
    EXPECT_EQ(FeedbackPlayer::Find(root, "arrow"), child);  // unnamed players go by their object
    EXPECT_EQ(FeedbackPlayer::Find(root, "missing"), nullptr);
    EXPECT_NE(player->FindStep<CountToStep>("CoinIncreaseText"), nullptr);
    // The label exists but belongs to a step of another type; both have to match.
    EXPECT_EQ(player->FindStep<ScaleStep>("CoinIncreaseText"), nullptr);
    EXPECT_EQ(player->FindStep("TextPopUp")->Kind(), std::string("Scale"));
    EXPECT_EQ(player->FindStep("Nope"), nullptr);
}

TEST_F(FeedbackPlayerTest, RetargetedStepsActOnTheirNewTargetAtTheNextPlay) {
    Text* first = MakeText("first");
    Text* second = MakeText("second");
    auto* set = player->AddStep<SetTextStep>("CoinText");
    set->target = first;
    set->text = "10";
    auto* count = player->AddStep<CountToStep>("CoinIncreaseText", 0.1f);
    count->target = first;
    count->countTo = 3;
    count->duration = 0.3f;
    count->ease = Ease::Linear;
    player->PlayFeedbacks();
    // The count starts at 0.1 s and lasts 0.3 s, so 0.5 s takes it to its end, where it has
    // written over the "10" of the first step.
    StepTenths(5);
    EXPECT_EQ(first->GetText(), "3");

    set->target = second;
    set->text = "20";
    count->target = second;
    count->countFrom = 5;
    count->countTo = 8;
    count->format = "{0} coins";
    // The targets and values above are changed between plays, on steps that have already run once.
    player->Initialization();
    player->PlayFeedbacks();
    StepTenths(5);
    // The old label keeps its text from the first play, so neither step wrote to it again.
    EXPECT_EQ(first->GetText(), "3");
    EXPECT_EQ(second->GetText(), "8 coins");
}

TEST_F(FeedbackPlayerTest, CountStepWithABadFormatWritesThePlainNumber) {
    Text* label = MakeText("label");
    auto* count = player->AddStep<CountToStep>("count");
    count->target = label;
    count->countTo = 4;
    count->duration = 0.2f;
    // The number goes in at {0}, as in the test above; {1} asks for a second value that is not
    // there.
    count->format = "{1}";
    ScopedLogCapture capture;
    player->PlayFeedbacks();
    StepTenths(3);
    EXPECT_EQ(label->GetText(), "4");
    EXPECT_TRUE(capture.Contains("format \"{1}\" failed", LogLevel::Warning));
}

TEST_F(FeedbackPlayerTest, AnimatedStepsMoveFadeScaleAndReveal) {
    GameObject* coin = GameObject::CreateWith<RectTransform>("coin", root);
    GameObject* slot = GameObject::CreateWith<RectTransform>("slot", root);
    slot->transform()->SetPosition({100, 50, 0});
    auto* group = coin->AddComponent<CanvasGroup>();
    Text* text = MakeText("text");

    auto* move = player->AddStep<MoveStep>("move");
    move->target = coin->transform();
    move->destinationTransform = slot->transform();
    move->duration = 1;
    move->ease = Ease::Linear;
    auto* fade = player->AddStep<FadeStep>("fade", 0.5f);
    fade->group = group;
    // Differs from the 0.3 that the group is given before the play, so the moment the step first
    // writes can be seen.
    fade->fromAlpha = 1;
    fade->toAlpha = 0;
    fade->duration = 0.5f;
    fade->ease = Ease::Linear;
    auto* pulse = player->AddStep<ScaleStep>("pulse");
    pulse->target = coin->transform();
    pulse->to = {2, 2, 2};
    // Two loops share the one second: up to 2 in the first half, back to 1 in the second.
    pulse->loops = 2;
    pulse->duration = 1;
    pulse->ease = Ease::Linear;
    auto* reveal = player->AddStep<TextRevealStep>("reveal", 0.2f);
    reveal->target = text;
    reveal->text = "abcd";
    reveal->duration = 0.4f;

    // Neither the start nor the end value of the fade, so a write before 0.5 s would show.
    group->alpha = 0.3f;
    player->PlayFeedbacks();
    StepTenths(4);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);  // not yet started
    StepTenths(1);
    EXPECT_NEAR(coin->transform()->Position().x, 50, kTol);
    EXPECT_NEAR(coin->transform()->localScale.x, 2, kTol);
    EXPECT_NEAR(group->alpha, 1, kTol);  // set to its from-value when it starts
    // The whole text is set at once and the reveal only raises the number of visible characters.
    // At 0.5 s it has run 0.3 of its 0.4 s, which is three of four letters.
    EXPECT_EQ(text->GetText(), "abcd");
    EXPECT_EQ(text->maxVisibleCharacters, 3);
    StepTenths(3);
    EXPECT_NEAR(group->alpha, 0.4f, kTol);  // from 1, three fifths of the way to 0
    // When the reveal is done the limit is lifted and not left at 4, so a longer text set later
    // would not be cut.
    EXPECT_EQ(text->maxVisibleCharacters, INT_MAX);
    StepTenths(2);
    EXPECT_NEAR(coin->transform()->Position().y, 50, kTol);
    EXPECT_NEAR(coin->transform()->localScale.x, 1, kTol);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(FeedbackPlayerTest, AnchoredAndRelativeMoves) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("panel", root);
    // The cast holds because the panel was created with a RectTransform as its transform.
    auto* rect = static_cast<RectTransform*>(panel->transform());
    rect->SetAnchoredPosition({10, 10});
    auto* move = player->AddStep<MoveStep>("HardTextPosition");
    move->target = rect;
    move->space = MoveSpace::Anchored;
    move->destination = {0, 90, 0};
    move->relative = true;
    move->duration = 0.2f;
    player->PlayFeedbacks();
    StepTenths(3);
    // A relative destination is added to the start: 10 + 90 = 100, while x gets 10 + 0.
    EXPECT_NEAR(rect->AnchoredPosition().y, 100, kTol);
    EXPECT_NEAR(rect->AnchoredPosition().x, 10, kTol);
}

TEST_F(FeedbackPlayerTest, StopHaltsWhereItIsAndLaterStepsNeverFire) {
    Text* label = MakeText("label");
    auto* count = player->AddStep<CountToStep>("count");
    count->target = label;
    count->countTo = 10;
    count->duration = 1;
    count->ease = Ease::Linear;
    player->AddStep<EventStep>("end", 1)->onPlay.AddListener([this] { Note("end"); });
    int completions = 0;
    player->onComplete.AddListener([&] { ++completions; });
    player->PlayFeedbacks();
    StepTenths(4);
    player->StopFeedbacks();
    EXPECT_FALSE(player->IsPlaying());
    StepTenths(10);
    // Stopped at 0.4 s of a one-second count to 10. The label neither runs on nor jumps to the end
    // value.
    EXPECT_EQ(label->GetText(), "4");
    EXPECT_TRUE(log.empty());
    // Stopping is not completing, so the listener has not been called.
    EXPECT_EQ(completions, 0);

    player->PlayFeedbacks();
    StepTenths(3);
    player->PlayFeedbacks();  // restarts: the event fires once, for the second play
    StepTenths(11);
    // The first play and the wait after it took 14 frames and the broken-off second one 3. The
    // restart at frame 17 puts the event at 27.
    EXPECT_EQ(log, std::vector<std::string>{"end@27"});
    // Only the play that reached its end counts; the stopped one and the restarted one do not.
    EXPECT_EQ(completions, 1);
}

TEST_F(FeedbackPlayerTest, MissingTargetIsSkippedAndReportedOnce) {
    player->AddStep<SetTextStep>("CoinText");
    player->AddStep<EventStep>("after", 0.1f)->onPlay.AddListener([this] { Note("after"); });
    ScopedLogCapture capture;
    player->PlayFeedbacks();
    StepTenths(2);
    player->PlayFeedbacks();
    StepTenths(2);
    // The step without a target does not hold up the one after it, in either play.
    EXPECT_EQ(log, (std::vector<std::string>{"after@1", "after@3"}));
    int warnings = 0;
    // Each match adds 1 to the count, as the comparison's bool turns into a number.
    for (const auto& e : capture.Sink().Entries())
        warnings += e.message.find("'CoinText' has no target") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(FeedbackPlayerTest, DestroyedPlayerStopsItsEffect) {
    // The player sits on a child object, so it can be destroyed while the fixture's root stays.
    auto* other = GameObject::Create("gift", root)->AddComponent<FeedbackPlayer>();
    other->AddStep<EventStep>("MoveCoins", 0.5f)->onPlay.AddListener([this] { Note("MoveCoins"); });
    other->PlayFeedbacks();
    StepTenths(2);
    GameObject::Destroy(other->gameObject());
    // Goes on to 0.8 s, past the 0.5 s at which the event would have fired.
    StepTenths(6);
    EXPECT_TRUE(log.empty());
    // The effect itself must be gone from the tween manager, not merely silent.
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(FeedbackPlayerTest, TargetDestroyedMidPlayIsLeftAlone) {
    GameObject* coin = GameObject::Create("coin", root);
    auto* scale = player->AddStep<ScaleStep>("pop");
    scale->target = coin->transform();
    scale->to = {3, 3, 3};
    scale->duration = 1;
    player->AddStep<EventStep>("end", 1)->onPlay.AddListener([this] { Note("end"); });
    player->PlayFeedbacks();
    StepTenths(3);
    // The scale is 0.3 s into its one second here, so the remaining frames run with its target
    // gone.
    GameObject::Destroy(coin);
    StepTenths(8);
    // The player outlives the target and its later step still fires on time.
    EXPECT_EQ(log, std::vector<std::string>{"end@10"});
}

TEST_F(FeedbackPlayerTest, AwaitedPlayEndsWithTheLastStep) {
    player->AddStep<CallbackStep>("tick", 0.3f)->callback = [this] { Note("tick"); };
    Task<void> played = player->PlayFeedbacksAsync();
    // A callback takes no time itself, so the total is its delay.
    EXPECT_FLOAT_EQ(player->TotalDuration(), 0.3f);
    StepTenths(2);
    EXPECT_FALSE(played.IsCompleted());
    StepTenths(1);
    // The task completes in the same step that fires the last callback, not one frame later.
    EXPECT_TRUE(played.IsCompletedSuccessfully());
    EXPECT_EQ(log, std::vector<std::string>{"tick@3"});
}

TEST_F(FeedbackPlayerTest, UnscaledPlayerRunsWhileTheGameIsPaused) {
    player->unscaledTime = true;
    player->AddStep<CallbackStep>("tick", 0.2f)->callback = [this] { Note("tick"); };
    // Scaled time stands still from here on, so a player that followed it would not get to 0.2 s.
    Time::SetTimeScale(0);
    player->PlayFeedbacks();
    StepTenths(2);
    EXPECT_EQ(log, std::vector<std::string>{"tick@2"});
}

TEST_F(FeedbackPlayerTest, ParticleAndSoundSteps) {
    namespace fs = std::filesystem;
    fs::path dir = TestSupport::ScratchDir("feedback-sounds-");
    fs::create_directories(dir / "Sounds");
    {
        // A tiny valid WAV: 8 kHz mono 16-bit, 0.1 s of silence.
        std::string wav = "RIFF";
        // Writes the lowest n bytes of v, low byte first, as WAV wants them: 8000 is 0x1F40 and
        // becomes 40 1F 00 00 for n = 4.
        auto le = [&wav](uint32_t v, int n) {
            for (int i = 0; i < n; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        // 0.1 s x 8000 samples x 2 bytes.
        const uint32_t data = 1600;
        // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk
        // and 8 for the data chunk's header make 36.
        le(36 + data, 4);
        wav += "WAVEfmt ";
        // In the order of the format chunk: its size, PCM, one channel, samples per second, bytes
        // per second, bytes per sample frame, bits per sample.
        for (auto [value, bytes] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {8000u, 4}, {16000u, 4}, {2u, 2}, {16u, 2}})
            le(value, bytes);
        wav += "data";
        le(data, 4);
        wav.append(data, '\0');
        std::ofstream(dir / "Sounds" / "Coin.wav", std::ios::binary) << wav;
    }
    // The root is static and outlives this test, so it is kept here and put back at the end.
    const std::string previousRoot = Resources::Root();
    Resources::SetRoot(dir.string());

    auto* particles = GameObject::Create("sparks", root)->AddComponent<ParticleSystem>();
    // Turned off so that isPlaying below can be put down to the step.
    particles->main.playOnAwake = false;
    auto* burst = player->AddStep<ParticlesStep>("Particle", 0.1f);
    burst->target = particles;
    auto* sound = player->AddStep<SoundStep>("coin", 0.2f);
    // Named without its extension, and the history checked below holds the name in the same form.
    sound->clip = "Sounds/Coin";
    sound->volume = 0.5f;
    player->PlayFeedbacks();
    StepTenths(1);
    EXPECT_TRUE(particles->isPlaying());
    // At 0.1 s the particles are due, the sound only at 0.2 s.
    EXPECT_TRUE(AudioEngine::Instance().History().empty());
    StepTenths(1);
    ASSERT_EQ(AudioEngine::Instance().History().size(), 1u);
    EXPECT_EQ(AudioEngine::Instance().History()[0].clip, "Sounds/Coin");
    EXPECT_FLOAT_EQ(AudioEngine::Instance().History()[0].volume, 0.5f);

    Resources::SetRoot(previousRoot);
    std::error_code ec;
    // The error_code form does not throw on a file system error, so a failed cleanup does not fail
    // the test.
    fs::remove_all(dir, ec);
}

TEST_F(FeedbackPlayerTest, ShakeStepShakesAndSettles) {
    GameObject* icon = GameObject::Create("icon", root);
    icon->transform()->localPosition = {1, 1, 0};
    auto* shake = player->AddStep<ShakeStep>("shake");
    shake->target = icon->transform();
    shake->duration = 0.5f;
    // A fixed seed gives the same shake on each run, so the check in mid-shake does not depend on
    // chance.
    shake->settings.seed = 3;
    player->PlayFeedbacks();
    StepTenths(2);
    EXPECT_NE(icon->transform()->localPosition, (Vector3{1, 1, 0}));
    StepTenths(4);
    // Compared exactly, without a tolerance: at 0.6 s the shake of 0.5 s is over and must leave no
    // remainder in the position.
    EXPECT_EQ(icon->transform()->localPosition, (Vector3{1, 1, 0}));
}

}  // namespace
}  // namespace Engine
