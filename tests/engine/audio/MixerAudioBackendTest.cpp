// The SDL2_mixer backend on SDL's dummy audio driver: real decoding and mixing channels with
// no sound card, so it runs headless.

#include "engine/audio/AudioEngine.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
using namespace Engine;
namespace fs = std::filesystem;

TEST(MixerAudioBackendTest, DecodesAndPlaysOnMixerChannels) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    fs::path dir = fs::path(std::getenv("LEXORA_DATA_DIR")) / "mixer";
    fs::create_directories(dir / "Sounds");
    std::ofstream(dir / "Sounds" / "Tone.wav", std::ios::binary) << AudioTest::MakeWav(22050, 1, 0.5);
    std::ofstream(dir / "Sounds" / "Fake.ogg", std::ios::binary) << AudioTest::VorbisOgg(44100, 2, 44100);
    std::string previous = Resources::Root();
    Resources::SetRoot(dir.string());

    auto backend = CreateMixerAudioBackend();
    ASSERT_TRUE(backend) << "the dummy audio driver always opens";
    AudioEngine& audio = AudioEngine::Install(std::move(backend));
    EXPECT_EQ(audio.Backend().Name(), "SDL2_mixer");

    auto tone = audio.LoadClip("Sounds/Tone");
    ASSERT_TRUE(tone);
    SoundHandle h = audio.PlayOneShot(tone, 0.5f);
    ASSERT_TRUE(h);
    EXPECT_EQ(Mix_Playing(-1), 1);
    auto playingVolume = [] {
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) return Mix_Volume(ch, -1);
        return -1;
    };
    EXPECT_EQ(playingVolume(), MIX_MAX_VOLUME / 2);
    audio.SetEffectsMuted(true);
    EXPECT_EQ(playingVolume(), 0) << "a muted track plays at volume 0";
    audio.Stop(h);
    EXPECT_EQ(Mix_Playing(-1), 0);

    ScopedLogCapture log;
    EXPECT_FALSE(audio.LoadClip("Sounds/Fake")) << "a header without sound data cannot be decoded";
    EXPECT_TRUE(log.Contains("Sounds/Fake", LogLevel::Warning));
    Resources::SetRoot(previous);
}

}  // namespace
