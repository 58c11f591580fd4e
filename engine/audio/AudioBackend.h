#pragma once
// Where sounds actually go. The audio engine decides what plays, for how long and how loud
// (on the frame clock, the same in every backend); a backend only makes it heard. The silent
// backend hears nothing and is the default; the mixer backend (MixerAudioBackend.h) mixes on
// SDL's audio device.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    // Gets a clip ready to play (decoding it); false when the backend cannot play it.
    virtual bool Prepare(const AudioClip& clip) = 0;
    // Starts a voice of a prepared clip at a volume 0..1; false when nothing could start.
    virtual bool Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(bool paused) = 0;
    // A backend that waits to be opened (the deferred one) opens now; true when it can be heard.
    // The others are open from the start.
    virtual bool Open() { return true; }
};

class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    bool Prepare(const AudioClip&) override { return true; }
    bool Start(VoiceId, const AudioClip&, bool, float) override { return true; }
    void SetVolume(VoiceId, float) override {}
    void Stop(VoiceId) override {}
    void SetPaused(bool) override {}
};

// The game's mixer on SDL's default audio device. Null (with the reason logged) when no device
// opens.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend();

// Makes the backend it stands for on Open, not before: opening an audio device takes a tenth of
// a second, which the window's first frame should not wait for. What plays until then (voices
// started and not stopped, with their latest volume, and the pause) starts on the real backend
// when it opens, in the order it was played; if it cannot open, sounds stay silent.
using AudioOpener = std::function<std::unique_ptr<AudioBackend>()>;
std::unique_ptr<AudioBackend> CreateDeferredAudioBackend(AudioOpener open);

}  // namespace Engine
