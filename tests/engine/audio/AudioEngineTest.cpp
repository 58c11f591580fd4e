/*
 * Drives the audio engine on the world's stepped clock and checks which voices play, where they
 * stand and how loud they are. A spy backend takes the place of a sound device and writes each
 * call it gets to a log that the test owns, so a test can compare the engine's own state with what
 * the backend was told. The later tests put a deferred backend in between: it holds back sounds
 * until it is opened, then hands them to the spy. Time moves only when a test steps the world, so
 * the expected positions and fades are plain arithmetic.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {
using namespace Engine;

// Records what the engine asks of its backend: the volume each voice is heard at.
class SpyBackend final : public AudioBackend {
public:
    // Kept apart from the backend because the backend is handed over to the engine, while the test
    // goes on reading the log. Stopping a voice leaves its last volume in the map.
    struct Log {
        std::map<VoiceId, float> heard;
        std::vector<VoiceId> started, stopped;
        std::vector<std::string> prepared;  // clip names, in order
        bool paused = false;
    };
    explicit SpyBackend(Log& log) : log_(log) {}
    std::string_view Name() const override { return "spy"; }
    bool Prepare(const AudioClip& clip) override {
        log_.prepared.push_back(clip.name());
        return true;
    }
    bool Start(VoiceId v, const AudioClip&, bool, float volume) override {
        log_.started.push_back(v);
        log_.heard[v] = volume;
        return true;
    }
    void SetVolume(VoiceId v, float volume) override { log_.heard[v] = volume; }
    void Stop(VoiceId v) override { log_.stopped.push_back(v); }
    void SetPaused(bool p) override { log_.paused = p; }

private:
    Log& log_;
};

class AudioEngineTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the log and the world exist by the time
    // the backend is installed. Moving audio_ above either of them would break this.
    AudioEngineTest() : audio_(AudioEngine::Install(std::make_unique<SpyBackend>(spy_))) {}
    // Looking up an id that was never started inserts it and gives 0, so a result of 0 alone
    // doesn't prove that the voice was started.
    float Heard(SoundHandle h) { return spy_.heard[h.id]; }

    SpyBackend::Log spy_;  // outlives the world, whose engine writes to it
    World world_;
    AudioEngine& audio_;
};

TEST_F(AudioEngineTest, OneShotPlaysForItsClipLengthOnTheVirtualClock) {
    // One step before playing makes the frame count 1, which the history entry is checked for at
    // the end.
    world_.Step();
    auto clip = AudioClip::Declared("Sounds/Pop", 0.5);
    SoundHandle h = audio_.PlayOneShot(clip, 0.8f);
    ASSERT_TRUE(h);
    EXPECT_TRUE(audio_.IsPlaying(h));
    EXPECT_FLOAT_EQ(Heard(h), 0.8f);
    world_.StepFrames(29);  // 29/60 s: still short of the end
    EXPECT_TRUE(audio_.IsPlaying(h));
    EXPECT_NEAR(*audio_.Position(h), 29.0 / 60.0, 1e-6);
    world_.Step();  // 30/60 s
    EXPECT_FALSE(audio_.IsPlaying(h));
    EXPECT_FALSE(audio_.Position(h));
    ASSERT_EQ(spy_.stopped.size(), 1u);
    ASSERT_EQ(audio_.History().size(), 1u);
    EXPECT_EQ(audio_.History()[0].clip, "Sounds/Pop");
    EXPECT_EQ(audio_.History()[0].frameCount, 1u);
}

// A long session plays thousands of sounds; the history keeps the latest ones only.
TEST_F(AudioEngineTest, TheHistoryKeepsTheLatestSoundsOnly) {
    world_.Step();
    // Far more than the limit, and not a multiple of it, so the history must have been trimmed
    // several times and the end falls at an uneven point.
    const size_t played = AudioEngine::kHistoryKept * 5 + 7;
    for (size_t i = 0; i < played; ++i) audio_.PlayOneShot(AudioClip::Declared("Sounds/" + std::to_string(i), 0.1), 1);
    const auto& history = audio_.History();
    ASSERT_GE(history.size(), AudioEngine::kHistoryKept);
    // The size may lie anywhere between the limit and twice the limit, so the test doesn't depend
    // on when the engine trims.
    EXPECT_LE(history.size(), 2 * AudioEngine::kHistoryKept);
    EXPECT_EQ(history.back().clip, "Sounds/" + std::to_string(played - 1)) << "the newest last";
    // Clips are named by their number, so the first name and the size together show that there is
    // no gap. With 57 played and 17 held, the first must be number 40 and the last number 56.
    EXPECT_EQ(history.front().clip, "Sounds/" + std::to_string(played - history.size())) << "nothing skipped";
}

TEST_F(AudioEngineTest, SoundsRunOnRealTimeWhatEverTheTimeScale) {
    // With the time scale at 0 game time stands still, yet 0.3 s of stepping must still finish a
    // 0.25 s sound.
    Time::SetTimeScale(0);
    SoundHandle h = audio_.PlayOneShot(AudioClip::Declared("fx", 0.25), 1);
    world_.StepFor(0.3);
    EXPECT_FALSE(audio_.IsPlaying(h));
}

TEST_F(AudioEngineTest, StopEndsAtOnceOrAfterItsFadeOut) {
    auto clip = AudioClip::Declared("loop", 1.0);
    PlayOptions looping;
    looping.loop = true;
    SoundHandle a = audio_.Play(clip, looping);
    SoundHandle b = audio_.Play(clip, looping);
    world_.StepFor(2.5);
    EXPECT_TRUE(audio_.IsPlaying(a)) << "a loop plays past its length";
    // 2.5 s into a loop of 1.0 s is halfway through its third round, so the position wraps to 0.5.
    EXPECT_NEAR(*audio_.Position(a), 0.5, 1e-3);
    audio_.Stop(a);
    EXPECT_FALSE(audio_.IsPlaying(a));
    audio_.Stop(b, 1.0f);
    world_.StepFor(0.5);
    EXPECT_TRUE(audio_.IsPlaying(b)) << "fading out still counts as playing";
    // The fade is linear: half of its 1.0 s has passed, so half of the full volume is left.
    EXPECT_NEAR(Heard(b), 0.5f, 0.02f);
    // Slightly more than the remaining half second, so that rounding in the frame steps can't
    // leave the fade unfinished.
    world_.StepFor(0.51);
    EXPECT_FALSE(audio_.IsPlaying(b));
    audio_.Stop(b);  // stopping a finished sound does nothing
    audio_.Stop({});
}

TEST_F(AudioEngineTest, MusicFadesInReplacesAndFadesOut) {
    auto first = AudioClip::Declared("Music/A", 60);
    auto second = AudioClip::Declared("Music/B", 60);
    // The last two arguments are the target volume and the fade-in time. The voice starts at 0,
    // reaches 0.25 after 0.5 s and stays at 0.5 once the second is over.
    SoundHandle a = audio_.PlayMusic(first, true, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(Heard(a), 0.0f);
    world_.StepFor(0.5);
    EXPECT_NEAR(Heard(a), 0.25f, 0.01f);
    world_.StepFor(0.6);
    EXPECT_FLOAT_EQ(Heard(a), 0.5f);
    EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.5f);

    // The new music becomes the current one at once, while the old voice lives on for the 2.0 s of
    // the fade. For that time both are playing.
    SoundHandle b = audio_.PlayMusic(second, true, 1.0f, 2.0f);
    EXPECT_EQ(audio_.CurrentMusic(), b);
    world_.StepFor(1.0);
    EXPECT_TRUE(audio_.IsPlaying(a)) << "the old music fades out over the new one's fade-in";
    world_.StepFor(1.05);
    EXPECT_FALSE(audio_.IsPlaying(a));
    EXPECT_FLOAT_EQ(Heard(b), 1.0f);

    audio_.FadeMusicTo(0.1f, 0.5f);
    world_.StepFor(0.55);
    EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.1f);
    audio_.StopMusic(0.5f);
    // The current music is cleared as soon as the stop is asked for; the voice itself ends only
    // after its 0.5 s fade.
    EXPECT_FALSE(audio_.CurrentMusic());
    world_.StepFor(0.55);
    EXPECT_FALSE(audio_.IsPlaying(b));
}

TEST_F(AudioEngineTest, TracksMuteSeparatelyAndMutedSoundsKeepTheirTime) {
    SoundHandle fx = audio_.PlayOneShot(AudioClip::Declared("fx", 1.0), 1);
    SoundHandle music = audio_.PlayMusic(AudioClip::Declared("music", 10), true, 0.5f);
    audio_.SetEffectsMuted(true);
    EXPECT_FLOAT_EQ(Heard(fx), 0.0f);
    EXPECT_FLOAT_EQ(Heard(music), 0.5f);
    audio_.SetMusicMuted(true);
    audio_.SetEffectsMuted(false);
    EXPECT_FLOAT_EQ(Heard(fx), 1.0f);
    EXPECT_FLOAT_EQ(Heard(music), 0.0f);
    EXPECT_TRUE(audio_.IsTrackMuted(AudioTrack::Music));
    audio_.SetTrackVolume(AudioTrack::Effects, 0.5f);
    audio_.SetMasterVolume(0.5f);
    // The volumes multiply: 1.0 for the voice, 0.5 for its track and 0.5 for the master make 0.25.
    EXPECT_FLOAT_EQ(Heard(fx), 0.25f);
    world_.StepFor(1.0);
    EXPECT_FALSE(audio_.IsPlaying(fx));
    EXPECT_TRUE(audio_.IsPlaying(music)) << "muted music still plays on";
    EXPECT_NEAR(*audio_.Position(music), 1.0, 1e-3);
}

TEST_F(AudioEngineTest, ApplicationPauseHoldsEverySound) {
    SoundHandle h = audio_.PlayOneShot(AudioClip::Declared("fx", 1.0), 1);
    world_.StepFor(0.5);
    world_.SendApplicationPause(true);
    EXPECT_TRUE(spy_.paused);
    // These 5 s are far longer than the clip, so the sound survives them only if its clock stands
    // still. The position must still be the 0.5 s reached before the pause.
    world_.StepFor(5);
    EXPECT_TRUE(audio_.IsPlaying(h));
    EXPECT_NEAR(*audio_.Position(h), 0.5, 1e-3);
    world_.SendApplicationPause(false);
    EXPECT_FALSE(spy_.paused);
    world_.StepFor(0.51);
    EXPECT_FALSE(audio_.IsPlaying(h));
}

TEST_F(AudioEngineTest, SourceFollowsItsVolumeAndMuteAndStopsWithItsObject) {
    GameObject* go = GameObject::Create("Music");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip::Declared("Music/Loop", 4);
    source->loop = true;
    source->track = AudioTrack::Music;
    source->volume = 0;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The field is written directly, with no call to the engine; the source passes the new value
    // on during the next step.
    source->volume = 0.5f;  // what a volume tween does
    world_.Step();
    ASSERT_EQ(audio_.ActiveVoices().size(), 1u);
    SoundHandle h = audio_.ActiveVoices()[0].handle;
    EXPECT_FLOAT_EQ(Heard(h), 0.5f);
    source->mute = true;
    world_.Step();
    EXPECT_FLOAT_EQ(Heard(h), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    world_.StepFor(5);
    EXPECT_TRUE(source->isPlaying());
    // Two single frames and 5 s have passed, 5 + 2/60 s in all; taking off one round of the 4 s
    // loop leaves 1 + 2/60.
    EXPECT_NEAR(source->time(), 1.0 + 2.0 / 60.0, 1e-3);

    // A one-shot gets a voice of its own beside the loop, and disabling the object must end both.
    source->PlayOneShot(AudioClip::Declared("fx", 3), 0.5f);
    EXPECT_EQ(audio_.ActiveVoices().size(), 2u);
    go->SetActive(false);
    EXPECT_TRUE(audio_.ActiveVoices().empty()) << "disabling stops the source";
    go->SetActive(true);
    source->Play();
    GameObject::Destroy(go);
    world_.Step();
    EXPECT_TRUE(audio_.ActiveVoices().empty()) << "destroying stops the source";
}

TEST_F(AudioEngineTest, PlayOnAwakeStartsWhenEnabled) {
    // Created inactive, so that the clip and the flag can be set before the object is first
    // enabled.
    GameObject* go = GameObject::Create("Loop", nullptr, false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip::Declared("Music/Waiting", 10);
    source->playOnAwake = true;
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioEngineWorldTest, EachWorldHasItsOwnSilentEngine) {
    {
        // The inner scope ends this world while its 10 s sound is still playing, so anything
        // carried over would show up in the next world. No backend is installed here, which leaves
        // the silent one.
        World world;
        AudioEngine::Instance().PlayOneShot(AudioClip::Declared("fx", 10), 1);
        EXPECT_EQ(AudioEngine::Instance().Backend().Name(), "silent");
        EXPECT_EQ(AudioEngine::Instance().ActiveVoices().size(), 1u);
    }
    World world;
    EXPECT_TRUE(AudioEngine::Instance().ActiveVoices().empty());
    EXPECT_TRUE(AudioEngine::Instance().History().empty());
}

}  // namespace

namespace {

TEST(DeferredAudioBackendTest, SoundsPlayedBeforeItOpensStartWhenItDoes) {
    SpyBackend::Log spy;
    World world;
    bool opened = false;
    // The callback runs only when the backend is opened, and it captures locals by reference, so
    // they have to live until then.
    AudioEngine& audio = AudioEngine::Install(CreateDeferredAudioBackend([&] {
        opened = true;
        return std::make_unique<SpyBackend>(spy);
    }));
    SoundHandle music = audio.PlayMusic(AudioClip::Declared("Music/Theme", 60), true, 0.5f);
    SoundHandle pop = audio.PlayOneShot(AudioClip::Declared("Sounds/Pop", 5));
    SoundHandle gone = audio.PlayOneShot(AudioClip::Declared("Sounds/Gone", 5));
    audio.Stop(gone);
    audio.SetVolume(pop, 0.25f);
    audio.SetPaused(true);
    world.Step();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(audio.IsPlaying(pop)) << "the engine keeps time whether or not it is heard yet";

    EXPECT_TRUE(audio.Backend().Open());
    EXPECT_TRUE(opened);
    EXPECT_EQ(audio.Backend().Name(), "spy");
    EXPECT_EQ(spy.started, (std::vector<VoiceId>{music.id, pop.id})) << "in the order played, the stopped one left out";
    EXPECT_FLOAT_EQ(spy.heard[music.id], 0.5f);
    // The sound was played at the default volume and changed while it waited; the device must end
    // up with the latest value.
    EXPECT_FLOAT_EQ(spy.heard[pop.id], 0.25f);
    EXPECT_TRUE(spy.paused);

    audio.SetPaused(false);
    audio.Stop(pop);
    EXPECT_FALSE(spy.paused) << "once open, calls go straight through";
    EXPECT_EQ(spy.stopped, (std::vector<VoiceId>{pop.id}));
    EXPECT_TRUE(audio.Backend().Open()) << "opening again changes nothing";
    // Still two starts: a second opening must not start the waiting voices again.
    EXPECT_EQ(spy.started.size(), 2u);
}

// A clip loaded ahead (for a scene to come) is handed on to be decoded once the device opens,
// after the clips of the voices that wait.
TEST(DeferredAudioBackendTest, ClipsPreparedBeforeItOpensAreDecodedWhenItDoes) {
    SpyBackend::Log spy;
    World world;
    AudioEngine& audio = AudioEngine::Install(CreateDeferredAudioBackend([&] { return std::make_unique<SpyBackend>(spy); }));
    const auto ahead = AudioClip::Declared("Music/Ahead", 30);
    ASSERT_TRUE(audio.Backend().Prepare(*ahead));
    audio.PlayOneShot(AudioClip::Declared("Sounds/Pop", 5));
    // Nothing may reach the device before it is opened, neither the clip prepared ahead nor the
    // one just played.
    EXPECT_TRUE(spy.prepared.empty());
    EXPECT_TRUE(audio.Backend().Open());
    ASSERT_FALSE(spy.prepared.empty());
    EXPECT_EQ(spy.prepared.front(), "Sounds/Pop") << "the waiting voice's clip first";
    // Only the first place is fixed; the clip loaded ahead may stand anywhere after it.
    EXPECT_NE(std::find(spy.prepared.begin(), spy.prepared.end(), "Music/Ahead"), spy.prepared.end());
}

TEST(DeferredAudioBackendTest, ADeviceThatCannotOpenLeavesTheSoundsSilent) {
    World world;
    // A null result stands for a device that failed to open. Opening then reports false, the
    // silent backend takes over, and sounds both old and new still get voices that run their time.
    AudioEngine& audio = AudioEngine::Install(CreateDeferredAudioBackend([] { return nullptr; }));
    SoundHandle pop = audio.PlayOneShot(AudioClip::Declared("Sounds/Pop", 1));
    EXPECT_FALSE(audio.Backend().Open());
    EXPECT_EQ(audio.Backend().Name(), "silent");
    EXPECT_TRUE(audio.IsPlaying(pop));
    EXPECT_TRUE(audio.PlayOneShot(AudioClip::Declared("Sounds/Pop", 1)));
}

}  // namespace
