/*
 * Feeds short sample buffers with known values to the mixer and compares its output sample by
 * sample. Samples are interleaved 16-bit stereo, so each frame takes two values. Every call to mix
 * moves the playing voices forward, so the expected numbers depend on the calls made before.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Engine::AudioMixer;

AudioMixer::Samples Constant(int16_t value, size_t frames) {
    return std::make_shared<std::vector<int16_t>>(frames * 2, value);
}

std::vector<int16_t> Mix(AudioMixer& mixer, size_t frames) {
    // Filled with a value no test expects, so a sample the mixer leaves unwritten shows up, even
    // where silence is due.
    std::vector<int16_t> out(frames * 2, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, VoicesAddUpAtTheirVolumesAndStayInRange) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.Add(1, Constant(8000, 8), false, 0.5f));
    ASSERT_TRUE(mixer.Add(2, Constant(-2000, 8), false, 1.0f));
    // 8000 * 0.5 - 2000 * 1.0 = 2000, in each of the 4 samples of 2 frames.
    EXPECT_EQ(Mix(mixer, 2), std::vector<int16_t>(4, 2000));
    mixer.SetVolume(2, 0);
    EXPECT_EQ(Mix(mixer, 1), std::vector<int16_t>(2, 4000));
    EXPECT_EQ(mixer.VolumeOf(2), 0.0f);

    // Loud voices together clip to the 16-bit range instead of wrapping round.
    AudioMixer loud;
    for (uint64_t v = 0; v < AudioMixer::kVoices; ++v) ASSERT_TRUE(loud.Add(v, Constant(32767, 4), false, 1));
    EXPECT_EQ(Mix(loud, 1), std::vector<int16_t>(2, 32767));
    AudioMixer low;
    for (uint64_t v = 0; v < AudioMixer::kVoices; ++v) ASSERT_TRUE(low.Add(v, Constant(-32768, 4), false, 1));
    EXPECT_EQ(Mix(low, 1), std::vector<int16_t>(2, -32768));
    EXPECT_FALSE(low.Add(99, Constant(1, 4), false, 1)) << "every voice is taken";
}

TEST(AudioMixerTest, AVoiceEndsAtItsLastFrameUnlessItLoops) {
    AudioMixer mixer;
    auto ramp = std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{100, 100, 200, 200, 300, 300});
    ASSERT_TRUE(mixer.Add(1, ramp, false, 1));
    ASSERT_TRUE(mixer.Add(2, ramp, true, 1));
    // The clip has 3 frames. Both voices add up over those, then the loop alone wraps to its first
    // frame and gives 100.
    EXPECT_EQ(Mix(mixer, 4), (std::vector<int16_t>{200, 200, 400, 400, 600, 600, 100, 100}));
    EXPECT_EQ(mixer.Playing(), 1u) << "the one-shot ended; the loop goes on";
    EXPECT_FALSE(mixer.VolumeOf(1));
    EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{200, 200, 300, 300, 100, 100}));

    // Stopped, or started again under its id, a voice is gone or starts over; silence is zeros.
    mixer.Add(2, ramp, true, 1);
    // The loop had just played its first frame, so without a fresh start this would be 200.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{100, 100}));
    mixer.Stop(2);
    EXPECT_EQ(Mix(mixer, 2), std::vector<int16_t>(4, 0));
    EXPECT_TRUE(mixer.Add(3, std::make_shared<std::vector<int16_t>>(), false, 1)) << "an empty clip ends at once";
    EXPECT_EQ(mixer.Playing(), 0u);
}

}  // namespace
