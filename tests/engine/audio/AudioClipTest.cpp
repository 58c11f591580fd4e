/*
 * Checks how clip length and format are read from sound file bytes, and how clips are loaded
 * through the resource root. The parsing tests build WAV and Ogg bytes in memory and pass them
 * straight to the readers, so they touch no disk. The loading tests write such bytes to a scratch
 * directory, point the resource root at it and go through the clip cache and the engine.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
using namespace Engine;
using namespace AudioTest;
namespace fs = std::filesystem;

TEST(AudioClipTest, ReadsWavLengthAndFormat) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<double> length;
        int frequency, channels;
    } cases[] = {
        {"mono", MakeWav(8000, 1, 0.5), 0.5, 8000, 1},
        {"stereo", MakeWav(22050, 2, 0.2), 0.2, 22050, 2},
        {"chunk before data", MakeWav(8000, 1, 1.0, true), 1.0, 8000, 1},
        {"truncated data plays what it holds", MakeWav(8000, 1, 1.0).substr(0, 44 + 8000), 0.5, 8000, 1},
        {"not a wav", "RIFX....WAVEfmt ", std::nullopt, 0, 0},
        {"empty", "", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        auto info = AudioClip::ReadWavInfo(c.bytes);
        ASSERT_EQ(info.has_value(), c.length.has_value()) << c.what;
        if (!info) continue;
        EXPECT_NEAR(info->lengthSeconds, *c.length, 1e-6) << c.what;
        EXPECT_EQ(info->frequency, c.frequency) << c.what;
        EXPECT_EQ(info->channels, c.channels) << c.what;
    }
}

TEST(AudioClipTest, RejectsBrokenWavHeaders) {
    std::string wav = MakeWav(8000, 1, 0.1);
    std::string noRate = wav;
    // Offsets count from the start of the file: 12 bytes of RIFF header, 8 of chunk header, then 8
    // into the format fields gives 28.
    noRate.replace(28, 4, std::string(4, '\0'));  // byte rate 0
    EXPECT_FALSE(AudioClip::ReadWavInfo(noRate));
    std::string hugeChunk = wav;
    hugeChunk.replace(16, 4, "\xff\xff\xff\xff");  // fmt chunk larger than the file
    EXPECT_FALSE(AudioClip::ReadWavInfo(hugeChunk));
    constexpr char dataFirst[] = "RIFF\x10\0\0\0WAVEdata\x04\0\0\0abcd";
    // The explicit length keeps the zero bytes inside the literal and drops only the terminator;
    // built from the pointer alone, the string would end at the first zero.
    EXPECT_FALSE(AudioClip::ReadWavInfo(std::string(dataFirst, sizeof dataFirst - 1)));
}

TEST(AudioClipTest, ReadsOggLengthFromTheLastGranule) {
    auto vorbis = AudioClip::ReadInfo(VorbisOgg(44100, 2, 44100 * 3 / 2));
    ASSERT_TRUE(vorbis);
    EXPECT_NEAR(vorbis->lengthSeconds, 1.5, 1e-9);
    EXPECT_EQ(vorbis->frequency, 44100);
    EXPECT_EQ(vorbis->channels, 2);

    // Opus granules count at 48000 per second whatever input rate the header names, here 44100:
    // (96312 - 312) / 48000 = 2.0 s.
    auto opus = AudioClip::ReadInfo(OpusOgg(312, 48000 * 2 + 312));
    ASSERT_TRUE(opus);
    EXPECT_NEAR(opus->lengthSeconds, 2.0, 1e-9) << "pre-skip is not part of the sound";

    EXPECT_FALSE(AudioClip::ReadInfo(OggPage(0, std::string(30, 'x')))) << "neither vorbis nor opus";
    EXPECT_FALSE(AudioClip::ReadInfo(VorbisOgg(44100, 2, 0).substr(0, 40))) << "cut inside the first page";
    EXPECT_FALSE(AudioClip::ReadInfo("ID3\x03 an mp3"));
}

class AudioAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole process, so the old one is kept for TearDown to put
        // back.
        previous_ = Resources::Root();
        dir_ = TestSupport::ScratchDir("audio-assets-");
        fs::create_directories(dir_ / "Sounds");
        // Each stream is a temporary that closes at the end of its statement, so the bytes are on
        // disk before a test loads them.
        std::ofstream(dir_ / "Sounds" / "Click.wav", std::ios::binary) << MakeWav(8000, 1, 0.25);
        std::ofstream(dir_ / "Sounds" / "Music.ogg", std::ios::binary) << VorbisOgg(44100, 2, 44100 * 30);
        std::ofstream(dir_ / "Sounds" / "Broken.wav", std::ios::binary) << "not audio";
        Resources::SetRoot(dir_.string());
    }
    void TearDown() override {
        Resources::SetRoot(previous_);
        fs::remove_all(dir_);
    }
    World world_;
    std::string previous_;
    fs::path dir_;
};

TEST_F(AudioAssetsTest, LoadsByResourcePathWithEitherExtensionAndCaches) {
    auto click = AudioClip::Load("Sounds/Click");
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->length(), 0.25, 1e-6);
    EXPECT_EQ(click->name(), "Sounds/Click");
    EXPECT_EQ(AudioClip::Load("Sounds/Click"), click) << "cached";
    auto music = AudioClip::Load("Sounds/Music");
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->length(), 30.0, 1e-6);
}

TEST_F(AudioAssetsTest, MissingOrBrokenSoundsWarnOncePerPathAndPlayNothing) {
    ScopedLogCapture log;
    EXPECT_FALSE(AudioClip::Load("Sounds/Missing"));
    EXPECT_FALSE(AudioClip::Load("Sounds/Missing"));
    EXPECT_FALSE(AudioClip::Load("Sounds/Broken"));
    EXPECT_FALSE(AudioEngine::Instance().PlayOneShot("Sounds/Missing"));
    auto entries = log.Sink().Entries();
    // Three tries at the missing path and one at the broken file leave one entry each.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0].message.find("Sounds/Missing"), std::string::npos);
    EXPECT_NE(entries[1].message.find("Sounds/Broken"), std::string::npos);
    EXPECT_TRUE(AudioEngine::Instance().History().empty());
}

}  // namespace
