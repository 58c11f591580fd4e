/*
 * Runs the sound manager and the background music controller in a stepped world and reads the
 * outcome from the audio engine's play history, the volume of their two audio sources and the
 * number of active tweens. The fixture plugs its own sound switch and music controller into
 * SoundManager::Services(), which the manager consults when it is called. Timed checks take a
 * start time before the call and then step to offsets from it.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/core/media/BackgroundMusicController.h"
#include "game/core/media/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::AudioEngine;

// Matches by substring over the whole history, so a count for "SFX_UI_Seri5_Bar_Fill" would also
// take in plays of "SFX_UI_Seri5_Bar_Fill_Number".
int PlaysOf(const std::string& name) {
    const auto& history = AudioEngine::Instance().History();
    return static_cast<int>(std::count_if(history.begin(), history.end(), [&](const Engine::PlayRecord& r) {
        return r.clip.find(name) != std::string::npos;
    }));
}

TEST(SoundAssets, EveryClipTheGameNamesIsAShortMonoClip) {
    Engine::World world;
    for (const std::string name :
         {"SFX_UI_Seri5_Bar_Fill", "SFX_UI_Seri5_Bar_Plane_Flight", "SFX_UI_Seri5_Bar_Fill_Number",
          "SFX_UI_Seri5_Plane_Appear", "SFX_UI_Seri5_Parachute_Fall", "SFX_UI_Seri5_Parachute_Place",
          "SFX_UI_Seri5_Parachute_Shining", "UI_Generic_Click", "UI_Swipe", "UI_Collect", "Music_WaitingLoop",
          "Music_Background"}) {
        auto clip = AudioEngine::Instance().LoadClip(SoundManager::kSoundsFolder + name);
        // ASSERT rather than EXPECT, since the checks below dereference the clip.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.02) << name;
        EXPECT_LE(clip->length(), 8.01) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
    }
}

// The sound manager and the background music as the scene has them, with the settings
// screen's sound setting and music controller stood in by the test.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        manager_ = CreateSoundManager()->GetComponent<SoundManager>();
        music_ = CreateBackgroundMusic()->GetComponent<BackgroundMusicController>();
        // Reads the member at the time of asking, so a test that flips soundOn_ later changes what
        // the manager sees.
        SoundManager::Services().sound = [this] { return soundOn_; };
        SoundManager::Services().backgroundMusicController = [this] { return music_; };
        world_.Step();
    }
    // Steps until `seconds` of game time have passed since `from`.
    void StepUntil(double from, double seconds) {
        // Measured from a fixed start, so overshoot does not add up from call to call; the 1e-6
        // accepts a frame that misses the target only by rounding.
        world_.StepUntil([&] { return Engine::Time::time() - from >= seconds - 1e-6; });
    }
    Engine::AudioSource& Waiting() { return *manager_->WaitingAudioSource.Get(); }
    Engine::AudioSource& Music() { return *music_->BackgroundAudioSource.Get(); }

    Engine::World world_;
    SoundManager* manager_ = nullptr;
    BackgroundMusicController* music_ = nullptr;
    bool soundOn_ = true;
};

TEST_F(SoundManagerTest, EffectsPlayOnceByNameAtOnceOrAfterTheirDelayOfGameTime) {
    manager_->PlaySoundFx("SFX_UI_Seri5_Bar_Fill");
    // ASSERT, so that back() below is not reached with an empty history.
    ASSERT_EQ(PlaysOf("SFX_UI_Seri5_Bar_Fill"), 1);
    const Engine::PlayRecord& played = AudioEngine::Instance().History().back();
    EXPECT_EQ(played.track, Engine::AudioTrack::Effects);
    EXPECT_FLOAT_EQ(played.volume, 1);
    EXPECT_FALSE(played.loop);

    const size_t before = AudioEngine::Instance().History().size();
    manager_->PlaySoundFx("SFX_No_Such_Sound");
    EXPECT_EQ(AudioEngine::Instance().History().size(), before) << "a name without a clip plays nothing";

    const double start = Engine::Time::time();
    manager_->PlaySoundFx("SFX_UI_Seri5_Parachute_Place", 2);
    // The checks at 1.95 s and 2.02 s bracket the 2 s delay and leave room for the frame it falls
    // in.
    StepUntil(start, 1.95);
    EXPECT_EQ(PlaysOf("SFX_UI_Seri5_Parachute_Place"), 0);
    StepUntil(start, 2.02);
    EXPECT_EQ(PlaysOf("SFX_UI_Seri5_Parachute_Place"), 1);

    manager_->PlayGenericClick();
    EXPECT_EQ(PlaysOf("UI_Generic_Click"), 1);

    SoundManager::ApplySoundSetting(false);
    EXPECT_TRUE(AudioEngine::Instance().IsTrackMuted(Engine::AudioTrack::Effects));
    SoundManager::ApplySoundSetting(true);
    EXPECT_FALSE(AudioEngine::Instance().IsTrackMuted(Engine::AudioTrack::Effects));
}

TEST_F(SoundManagerTest, TheWaitingLoopFadesInOverOneSecondAndOutOverTwoBeforeItStops) {
    const double start = Engine::Time::time();
    manager_->StartWaitingLoopMusic();
    EXPECT_TRUE(Waiting().isPlaying());
    EXPECT_FLOAT_EQ(Waiting().volume, 0);
    StepUntil(start, 0.5);
    // Full volume is 0.5 and a quadratic ease-out is at 1 - (1 - 0.5)^2 = 0.75 at half time, hence
    // 0.5 * 0.75 = 0.375.
    EXPECT_NEAR(Waiting().volume, 0.375f, 0.02f) << "half-way along the default ease";
    StepUntil(start, 1.02);
    EXPECT_FLOAT_EQ(Waiting().volume, 0.5f);
    manager_->StartWaitingLoopMusic();
    EXPECT_FLOAT_EQ(Waiting().volume, 0.5f) << "already playing: nothing changes";

    const double stop = Engine::Time::time();
    manager_->StopWaitingLoopMusic();
    StepUntil(stop, 1);
    EXPECT_TRUE(Waiting().isPlaying()) << "still playing while it fades out";
    // The same ease on the way down: half-way through two seconds a quarter of 0.5 is left.
    EXPECT_NEAR(Waiting().volume, 0.125f, 0.02f);
    manager_->StartWaitingLoopMusic();
    // A restarted fade-in would have put the volume back to 0, as the first start did.
    EXPECT_GT(Waiting().volume, 0.1f) << "a start while it fades out does nothing";
    StepUntil(stop, 2.05);
    EXPECT_FALSE(Waiting().isPlaying());
    EXPECT_FLOAT_EQ(Waiting().volume, 0);

    // A needless fade would show up as an extra tween, even though the volume stays at 0.
    const size_t tweens = Engine::TweenManager::ActiveCount();
    manager_->StopWaitingLoopMusic();
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), tweens) << "stopping a silent loop does nothing";

    soundOn_ = false;
    manager_->StartWaitingLoopMusic();
    EXPECT_FALSE(Waiting().isPlaying()) << "the sound setting is off";
}

TEST_F(SoundManagerTest, TheMusicDipGoesDownHoldsAndComesBackOverItsDuration) {
    music_->PlayMusic();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume, 0.5f);

    const double start = Engine::Time::time();
    manager_->FadeOutInBgMusic(2);
    struct Point {
        double at;
        float volume;
    };
    // For a dip of 2 s the fall is done by 0.52 s, the low level still holds at 1.48 s and the old
    // volume is back by 2.02 s.
    for (Point p : {Point{0.52, 0.1f}, Point{1.0, 0.1f}, Point{1.48, 0.1f}, Point{2.02, 0.5f}}) {
        StepUntil(start, p.at);
        EXPECT_NEAR(Music().volume, p.volume, 1e-4f) << "at " << p.at << " s";
    }

    // A dip that starts during another returns to the lowered volume.
    const double second = Engine::Time::time();
    music_->FadeOutInBgMusic(2);
    StepUntil(second, 0.6);
    // At 0.6 s the volume is already 0.1, so that is the level this dip goes back to. It ends at
    // 2.6 s, and the check at 3.0 s lies past both dips.
    music_->FadeOutInBgMusic(2);
    StepUntil(second, 3.0);
    EXPECT_NEAR(Music().volume, 0.1f, 1e-4f);
    // Starting the music again is what restores the full volume after overlapping dips.
    music_->PlayMusic();
    EXPECT_FLOAT_EQ(Music().volume, 0.5f);

    music_->MuteMusic(true);
    EXPECT_TRUE(Music().mute);
    music_->StopMusic();
    const size_t tweens = Engine::TweenManager::ActiveCount();
    music_->FadeOutInBgMusic(2);
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), tweens) << "no dip while the music is stopped";

    // The service itself is unset here, so the call below passes simply by returning.
    SoundManager::Services().backgroundMusicController = nullptr;
    manager_->FadeOutInBgMusic(2);  // without the settings screen, nothing to dip
}

}  // namespace
