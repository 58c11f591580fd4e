#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {
// Volumes in 1/1024 steps, so voices are mixed in integers: all of them at full volume still
// add up within 32 bits.
constexpr int32_t kUnit = 1024;
// A voice's volume kept to 0..1 (nothing heard for one that is not a number).
float Volume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }
int32_t Gain(float volume) { return static_cast<int32_t>(std::lround(volume * kUnit)); }
}  // namespace

bool AudioMixer::Add(uint64_t voice, Samples samples, bool loop, float volume) {
    Stop(voice);
    if (voices_.size() >= kVoices) return false;
    if (!samples || samples->size() < 2) return true;  // nothing to hear: done at once
    voices_.push_back({voice, std::move(samples), 0, loop, Volume(volume)});
    return true;
}

void AudioMixer::SetVolume(uint64_t voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = Volume(volume);
}

void AudioMixer::Stop(uint64_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

std::optional<float> AudioMixer::VolumeOf(uint64_t voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return v.volume;
    return std::nullopt;
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
    const size_t samples = frames * 2;
    sum_.assign(samples, 0);
    for (Voice& v : voices_) {
        const std::vector<int16_t>& pcm = *v.samples;
        const size_t length = pcm.size() & ~static_cast<size_t>(1);  // whole frames
        const int32_t gain = Gain(v.volume);
        size_t written = 0;
        while (written < samples && v.at < length) {
            const size_t n = std::min(samples - written, length - v.at);
            const int16_t* from = pcm.data() + v.at;
            int32_t* to = sum_.data() + written;
            for (size_t i = 0; i < n; ++i) to[i] += from[i] * gain;
            written += n;
            v.at += n;
            if (v.at >= length && v.loop) v.at = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= (v.samples->size() & ~static_cast<size_t>(1)); });
    constexpr int32_t lo = std::numeric_limits<int16_t>::min(), hi = std::numeric_limits<int16_t>::max();
    for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(std::clamp(sum_[i] / kUnit, lo, hi));
}

}  // namespace Engine
