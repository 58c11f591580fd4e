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

// The mixer backend on the dummy driver, installed in a world whose resources are the sound
// files a test writes under Sounds/.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::path(std::getenv("LEXORA_DATA_DIR")) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir / "Sounds");
        previousRoot = Resources::Root();
        Resources::SetRoot(dir.string());
        auto opened = MixerAudioBackend::OpenDevice();
        ASSERT_TRUE(opened) << "the dummy audio driver always opens";
        mixer = opened.get();
        AudioEngine::Install(std::move(opened));
    }
    void TearDown() override { Resources::SetRoot(previousRoot); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / "Sounds" / name, std::ios::binary) << bytes;
    }

    World world;
    fs::path dir;
    std::string previousRoot;
    MixerAudioBackend* mixer = nullptr;
};

TEST_F(MixerAudioBackendTest, DecodesAndPlaysOnTheMixer) {
    Write("Tone.wav", AudioTest::MakeWav(22050, 1, 0.5));
    Write("Fake.ogg", AudioTest::VorbisOgg(44100, 2, 44100));
    AudioEngine& audio = AudioEngine::Instance();
    EXPECT_EQ(audio.Backend().Name(), "mixer");

    auto tone = audio.LoadClip("Sounds/Tone");
    ASSERT_TRUE(tone);
    mixer->FinishDecoding();
    SoundHandle h = audio.PlayOneShot(tone, 0.5f);
    ASSERT_TRUE(h);
    EXPECT_EQ(mixer->Playing(), 1u);
    audio.SetEffectsMuted(true);
    EXPECT_EQ(mixer->Playing(), 1u);
    audio.Stop(h);
    EXPECT_EQ(mixer->Playing(), 0u);

    ScopedLogCapture log;
    auto fake = audio.LoadClip("Sounds/Fake");
    mixer->FinishDecoding();
    EXPECT_TRUE(log.Contains("Sounds/Fake", LogLevel::Warning)) << "a header without sound data cannot be decoded";
    EXPECT_FALSE(audio.PlayOneShot(fake, 1.0f)) << "and plays nothing";
    EXPECT_EQ(mixer->Playing(), 0u);
}

// Clips decode on the backend's own thread: a voice played before its clip is ready starts
// once it is, with the volume it was given meanwhile; one stopped meanwhile never starts.
TEST_F(MixerAudioBackendTest, VoicesPlayedBeforeTheirClipIsDecodedStartOnceItIs) {
    Write("Long.wav", AudioTest::MakeWav(22050, 1, 4.0));
    Write("Short.wav", AudioTest::MakeWav(44100, 2, 0.5));
    // The long clip keeps the decoder busy while the short one waits behind it.
    const AudioClip longClip("Sounds/Long", (dir / "Sounds" / "Long.wav").string(), {4.0, 22050, 1});
    const AudioClip shortClip("Sounds/Short", (dir / "Sounds" / "Short.wav").string(), {0.5, 44100, 2});
    ASSERT_TRUE(mixer->Prepare(longClip));
    ASSERT_TRUE(mixer->Prepare(shortClip));
    ASSERT_TRUE(mixer->Start(1, longClip, true, 0.25f));
    ASSERT_TRUE(mixer->Start(2, shortClip, false, 1.0f));
    mixer->SetVolume(1, 0.75f);
    mixer->Stop(2);
    mixer->FinishDecoding();
    EXPECT_EQ(mixer->Playing(), 1u) << "the stopped voice never started";
    ASSERT_TRUE(mixer->VolumeOf(1));
    EXPECT_FLOAT_EQ(*mixer->VolumeOf(1), 0.75f);
    EXPECT_TRUE(mixer->Start(3, shortClip, false, 1.0f)) << "a decoded clip starts at once";
    EXPECT_EQ(mixer->Playing(), 2u);
}

// Each clip the game ships decodes to as many frames as its header says, at the mixer's rate.
TEST(MixerAudioDecodeTest, ShippedClipsDecodeToTheirLength) {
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
