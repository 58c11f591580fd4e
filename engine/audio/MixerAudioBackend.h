#pragma once
// The window's audio backend: the game's own mixer (AudioMixer) on SDL's audio device. A clip
// is decoded whole (the game's sounds are short): WAV through SDL, Ogg Vorbis through
// libvorbisfile, which is loaded then rather than linked; then converted to the mixer's format
// (16-bit stereo at kFrequency) with SDL's audio conversion. Decoding takes milliseconds per
// clip, so it runs on the backend's own decoder thread, in the order the clips were prepared:
// a voice started before its clip is decoded starts as soon as it is (with its latest volume),
// unless it was stopped first; a clip that cannot be decoded is logged and plays nothing. The
// device's thread mixes under the device's lock.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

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
    // Queues the clip for decoding; false once it is known not to decode.
    bool Prepare(const AudioClip& clip) override;
    bool Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    void SetPaused(bool paused) override;

    // Waits until every clip prepared so far is decoded (or has failed to).
    void FinishDecoding();

    // What the mixer plays now (read under the device's lock).
    size_t Playing() const;
    std::optional<float> VolumeOf(VoiceId voice) const;

    // A sound file's samples in the mixer's format; nothing (with the reason in `error`) when
    // the file cannot be read or decoded.
    static AudioMixer::Samples Decode(const std::string& file, std::string& error);

private:
    struct Waiting {
        uint64_t clip;
        bool loop;
        float volume;
    };
    struct Job {
        uint64_t clip;
        std::string file;
    };

    explicit MixerAudioBackend(uint32_t device) : device_(device) {}
    void DecodeQueued();

    uint32_t device_;
    mutable AudioMixer mixer_;
    // Taken before the device's lock, never while the device's thread holds it.
    std::mutex mutex_;
    std::condition_variable queued_, decoded_;
    std::unordered_map<uint64_t, AudioMixer::Samples> clips_;  // decoded, by clip id
    std::unordered_set<uint64_t> pending_;                     // queued or being decoded
    std::unordered_set<uint64_t> failed_;
    std::deque<Job> queue_;
    std::map<VoiceId, Waiting> waiting_;  // voices whose clip is not decoded yet, in play order
    bool stopping_ = false;
    std::thread decoder_;
};

}  // namespace Engine
