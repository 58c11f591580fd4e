// The mixer backend on SDL's dummy audio driver: real decoding and mixing with no sound card,
// so it runs headless.

#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
using namespace Engine;
namespace fs = std::filesystem;

TEST(MixerAudioBackendTest, DecodesAndPlaysOnTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    fs::path dir = fs::path(std::getenv("LEXORA_DATA_DIR")) / "mixer";
    fs::create_directories(dir / "Sounds");
    std::ofstream(dir / "Sounds" / "Tone.wav", std::ios::binary) << AudioTest::MakeWav(22050, 1, 0.5);
    std::ofstream(dir / "Sounds" / "Fake.ogg", std::ios::binary) << AudioTest::VorbisOgg(44100, 2, 44100);
    std::string previous = Resources::Root();
    Resources::SetRoot(dir.string());

    auto opened = MixerAudioBackend::OpenDevice();
    ASSERT_TRUE(opened) << "the dummy audio driver always opens";
    MixerAudioBackend* mixer = opened.get();
    AudioEngine& audio = AudioEngine::Install(std::move(opened));
    EXPECT_EQ(audio.Backend().Name(), "mixer");

    auto tone = audio.LoadClip("Sounds/Tone");
    ASSERT_TRUE(tone);
    SoundHandle h = audio.PlayOneShot(tone, 0.5f);
    ASSERT_TRUE(h);
    EXPECT_EQ(mixer->Playing(), 1u);
    audio.SetEffectsMuted(true);
    EXPECT_EQ(mixer->Playing(), 1u);
    audio.Stop(h);
    EXPECT_EQ(mixer->Playing(), 0u);

    ScopedLogCapture log;
    EXPECT_FALSE(audio.LoadClip("Sounds/Fake")) << "a header without sound data cannot be decoded";
    EXPECT_TRUE(log.Contains("Sounds/Fake", LogLevel::Warning));
    Resources::SetRoot(previous);
}

// Each clip the game ships decodes to as many frames as its header says, at the mixer's rate.
TEST(MixerAudioBackendTest, ShippedClipsDecodeToTheirLength) {
    const fs::path sounds = fs::path(Resources::Root()) / "Sounds";
    int decoded = 0;
    for (const auto& entry : fs::directory_iterator(sounds)) {
        if (entry.path().extension() != ".ogg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto info = AudioClip::ReadInfo(bytes);
        ASSERT_TRUE(info) << entry.path();
        std::string error;
        const AudioMixer::Samples samples = MixerAudioBackend::Decode(entry.path().string(), error);
        ASSERT_TRUE(samples) << entry.path() << ": " << error;
        const double seconds = static_cast<double>(samples->size() / 2) / MixerAudioBackend::kFrequency;
        EXPECT_NEAR(seconds, info->lengthSeconds, 0.01) << entry.path();
        ++decoded;
    }
    EXPECT_GT(decoded, 0);

    // A WAV at another rate and in mono comes out in the mixer's format too.
    const fs::path wav = fs::path(std::getenv("LEXORA_DATA_DIR")) / "mono.wav";
    std::ofstream(wav, std::ios::binary) << AudioTest::MakeWav(22050, 1, 0.25);
    std::string error;
    const AudioMixer::Samples samples = MixerAudioBackend::Decode(wav.string(), error);
    ASSERT_TRUE(samples) << error;
    EXPECT_NEAR(static_cast<double>(samples->size() / 2) / MixerAudioBackend::kFrequency, 0.25, 0.01);
    EXPECT_FALSE(MixerAudioBackend::Decode((wav.parent_path() / "missing.wav").string(), error));
}

}  // namespace
