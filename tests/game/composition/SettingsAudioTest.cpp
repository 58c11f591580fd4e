// The settings' music and sound toggles in the whole game, read where the player hears them:
// the audio engine's music and effects. Each toggle turns its sound off and on again, and what
// was chosen is what the game starts with after a restart.

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::AudioEngine;
using Engine::AudioTrack;
using Engine::PlayerPrefs;
using ScreenManager::SettingsScreenManager;

// What the mixer plays on a track, summed over its voices (0 when silent or muted).
float Heard(AudioTrack track) {
    float sum = 0;
    for (const Engine::VoiceInfo& voice : AudioEngine::Instance().ActiveVoices()) {
        if (voice.track == track) sum += voice.effectiveVolume;
    }
    return sum;
}

// What an effect played now is heard at.
float EffectHeardAt() {
    AudioEngine& audio = AudioEngine::Instance();
    const Engine::SoundHandle handle = audio.PlayOneShot(Engine::AudioClip::Declared("Sounds/TestEffect", 1.0), 1);
    float heard = -1;
    for (const Engine::VoiceInfo& voice : audio.ActiveVoices()) {
        if (voice.handle == handle) heard = voice.effectiveVolume;
    }
    audio.Stop(handle);
    return heard;
}

class SettingsAudioTest : public ::testing::Test {
protected:
    // Starts the game from its stored state, up to the main scene's first frame.
    void StartGame() {
        world.reset();
        PlayerPrefs::ReloadForTests();
        world.emplace();
        ASSERT_TRUE(CompositionTest::StartTheMainScene(*world));
    }
    // Starts the game for a player past the first level, on the home screen.
    void Launch() {
        StartGame();
        world->StepFor(3);
        settings = SettingsScreenManager::instance().Get();
        ASSERT_NE(settings, nullptr);
    }
    void Press(Engine::Ref<Engine::Button>& button) {
        button->Press();
        world->StepFor(0.5);
    }

    std::optional<Engine::World> world;
    Engine::ScopedLogCapture log;
    SettingsScreenManager* settings = nullptr;
};

TEST_F(SettingsAudioTest, TogglesTurnTheMixersMusicAndEffectsOffAndOnAndARestartKeepsThem) {
    TestSupport::KeepNetworkServicesOnTheMachine();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 3);
    PlayerPrefs::SetInt(SettingsScreenManager::kMusicPrefKey, 1);
    PlayerPrefs::SetInt(SettingsScreenManager::kSoundPrefKey, 1);
    PlayerPrefs::Save();
    Launch();
    ASSERT_TRUE(settings->Music);
    EXPECT_GT(Heard(AudioTrack::Music), 0) << "the stored music plays";
    EXPECT_GT(EffectHeardAt(), 0);

    settings->OpenScreen();
    world->StepFor(1);
    Press(settings->musicButton);
    EXPECT_FALSE(settings->Music);
    EXPECT_EQ(Heard(AudioTrack::Music), 0) << "music off: nothing on the music track";
    Press(settings->soundButton);
    EXPECT_FALSE(settings->Sound);
    EXPECT_TRUE(AudioEngine::Instance().IsTrackMuted(AudioTrack::Effects));
    EXPECT_EQ(EffectHeardAt(), 0) << "sound off: effects are silent";

    // Both off survive a restart.
    PlayerPrefs::Save();
    Launch();
    EXPECT_FALSE(settings->Music);
    EXPECT_FALSE(settings->Sound);
    EXPECT_EQ(Heard(AudioTrack::Music), 0);
    EXPECT_EQ(EffectHeardAt(), 0);

    // And back on.
    settings->OpenScreen();
    world->StepFor(1);
    Press(settings->musicButton);
    Press(settings->soundButton);
    EXPECT_GT(Heard(AudioTrack::Music), 0) << "music on again";
    EXPECT_FALSE(AudioEngine::Instance().IsTrackMuted(AudioTrack::Effects));
    EXPECT_GT(EffectHeardAt(), 0);
    PlayerPrefs::Save();
    Launch();
    EXPECT_TRUE(settings->Music);
    EXPECT_TRUE(settings->Sound);
    EXPECT_GT(Heard(AudioTrack::Music), 0);
    EXPECT_GT(EffectHeardAt(), 0);
    world.reset();
}

// The settings screen is made after the main scene's first frame; a stored "sound off" holds
// from that frame on, and the screen still restores it once made.
TEST_F(SettingsAudioTest, StoredSoundOffSilencesEffectsFromTheMainScenesFirstFrame) {
    TestSupport::KeepNetworkServicesOnTheMachine();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 3);
    PlayerPrefs::SetInt(SettingsScreenManager::kSoundPrefKey, 0);
    PlayerPrefs::Save();
    StartGame();
    EXPECT_EQ(EffectHeardAt(), 0) << "silent in the main scene's first frame";
    world->StepFor(3);
    settings = SettingsScreenManager::instance().Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->Sound);
    EXPECT_EQ(EffectHeardAt(), 0);
    world.reset();
}

}  // namespace
