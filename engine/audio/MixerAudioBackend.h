#pragma once
// The window's audio backend: the game's own mixer (AudioMixer) on SDL's audio device. A clip
// is decoded whole when it is prepared (the game's sounds are short): WAV through SDL, Ogg
// Vorbis through libvorbisfile, which is loaded then rather than linked; then converted to the
// mixer's format (16-bit stereo at kFrequency) with SDL's audio conversion. The device's thread
// mixes under the device's lock.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Engine {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kBufferFrames = 1024;

    // Opens SDL's default audio device (SDL_AUDIODRIVER picks the driver); null, with the
    // reason logged, when none opens.
    static std::unique_ptr<MixerAudioBackend> OpenDevice();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view Name() const override { return "mixer"; }
    bool Prepare(const AudioClip& clip) override;
    bool Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    void SetPaused(bool paused) override;

    // What the mixer plays now (read under the device's lock).
    size_t Playing() const;
    std::optional<float> VolumeOf(VoiceId voice) const;

    // A sound file's samples in the mixer's format; nothing (with the reason in `error`) when
    // the file cannot be read or decoded.
    static AudioMixer::Samples Decode(const std::string& file, std::string& error);

private:
    explicit MixerAudioBackend(uint32_t device) : device_(device) {}
    uint32_t device_;
    mutable AudioMixer mixer_;
    std::unordered_map<uint64_t, AudioMixer::Samples> clips_;
};

}  // namespace Engine
