#pragma once
// The sound mixer: voices of decoded clips (16-bit stereo at the device's rate) added together
// with their volumes into the device's buffer. It holds no device and no lock of its own: the
// window's backend calls it under the audio device's lock (engine/audio/MixerAudioBackend.h),
// tests call it directly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class AudioMixer {
public:
    // A clip's frames, left and right samples interleaved.
    using Samples = std::shared_ptr<const std::vector<int16_t>>;
    // Voices heard at once; one more does not start.
    static constexpr size_t kVoices = 32;

    // Starts the voice at a volume 0..1 (a voice of that id already playing starts over);
    // false when kVoices play already.
    bool Add(uint64_t voice, Samples samples, bool loop, float volume);
    void SetVolume(uint64_t voice, float volume);
    void Stop(uint64_t voice);
    void StopAll() { voices_.clear(); }
    // Writes `frames` stereo frames: every voice's next frames at its volume, added and kept to
    // the 16-bit range. A voice that reaches its end stops, unless it loops.
    void Mix(int16_t* out, size_t frames);

    size_t Playing() const { return voices_.size(); }
    // The volume of a voice still playing.
    std::optional<float> VolumeOf(uint64_t voice) const;

private:
    struct Voice {
        uint64_t id = 0;
        Samples samples;
        size_t at = 0;  // the next sample (not frame)
        bool loop = false;
        float volume = 1;
    };
    std::vector<Voice> voices_;
    std::vector<int32_t> sum_;
};

}  // namespace Engine
