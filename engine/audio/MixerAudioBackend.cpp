#include "engine/audio/AudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 32;

class MixerAudioBackend final : public AudioBackend {
public:
    MixerAudioBackend() : owners_(kMixingChannels, 0) {}
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view Name() const override { return "SDL2_mixer"; }

    bool Prepare(const AudioClip& clip) override {
        if (chunks_.count(clip.id())) return true;
        if (clip.file().empty()) return true;  // a declared clip plays silently
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
        if (!chunk) {
            Log::WarningF("Audio: cannot decode {}: {}", clip.file(), Mix_GetError());
            return false;
        }
        chunks_[clip.id()] = chunk;
        return true;
    }

    bool Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override {
        auto it = chunks_.find(clip.id());
        if (it == chunks_.end()) return clip.file().empty();  // declared clips play silently
        int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (channel < 0) {
            Log::WarningF("Audio: no free channel for {}", clip.name());
            return false;
        }
        if (static_cast<size_t>(channel) >= owners_.size()) owners_.resize(static_cast<size_t>(channel) + 1, 0);
        // A channel that finished on its own may have been handed to this voice: it now
        // belongs to it alone.
        owners_[static_cast<size_t>(channel)] = voice;
        channels_[voice] = channel;
        Mix_Volume(channel, ToMixer(volume));
        return true;
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixer(volume));
    }

    void Stop(VoiceId voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
        channels_.erase(voice);
    }

    void SetPaused(bool paused) override {
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
    }

private:
    static int ToMixer(float volume) {
        return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
    }
    int ChannelOf(VoiceId voice) const {
        auto it = channels_.find(voice);
        if (it == channels_.end()) return -1;
        size_t ch = static_cast<size_t>(it->second);
        return ch < owners_.size() && owners_[ch] == voice ? it->second : -1;
    }

    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
    std::unordered_map<VoiceId, int> channels_;
    std::vector<VoiceId> owners_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::WarningF("Audio: no audio device ({}); sounds stay silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        Log::WarningF("Audio: cannot open the audio device ({}); sounds stay silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixingChannels);
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace Engine
