#include "engine/audio/AudioBackend.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

// The mixer library is loaded when the audio device is first opened, not when the program
// starts: runs that never open audio (headless ones, tests) skip it and its many codec
// libraries, and a window shows its first frame sooner.
struct MixerApi {
    int (*Init)(int);
    void (*Quit)();
    int (*OpenAudio)(int, Uint16, int, int);
    void (*CloseAudio)();
    int (*AllocateChannels)(int);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
    void (*FreeChunk)(Mix_Chunk*);
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
    int (*HaltChannel)(int);
    int (*Volume)(int, int);
    void (*Pause)(int);
    void (*Resume)(int);
};

using SharedLibrary::Resolve;

// The loaded library's functions, or null (with a warning) when it cannot be loaded.
const MixerApi* Mixer() {
    static const MixerApi* api = []() -> const MixerApi* {
        static MixerApi loaded{};
        std::string error;
        void* library = SharedLibrary::OpenFirst({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, error);
        if (!library) {
            Log::WarningF("Audio: the mixer library is not installed ({}); sounds stay silent", error);
            return nullptr;
        }
        const bool ok = Resolve(library, "Mix_Init", loaded.Init) && Resolve(library, "Mix_Quit", loaded.Quit) &&
                        Resolve(library, "Mix_OpenAudio", loaded.OpenAudio) &&
                        Resolve(library, "Mix_CloseAudio", loaded.CloseAudio) &&
                        Resolve(library, "Mix_AllocateChannels", loaded.AllocateChannels) &&
                        Resolve(library, "Mix_LoadWAV_RW", loaded.LoadWAV_RW) &&
                        Resolve(library, "Mix_FreeChunk", loaded.FreeChunk) &&
                        Resolve(library, "Mix_PlayChannelTimed", loaded.PlayChannelTimed) &&
                        Resolve(library, "Mix_HaltChannel", loaded.HaltChannel) &&
                        Resolve(library, "Mix_Volume", loaded.Volume) && Resolve(library, "Mix_Pause", loaded.Pause) &&
                        Resolve(library, "Mix_Resume", loaded.Resume);
        if (!ok) {
            Log::WarningF("Audio: the mixer library lacks a function ({}); sounds stay silent", SharedLibrary::LastError());
            SharedLibrary::Close(library);
            return nullptr;
        }
        return &loaded;  // kept loaded for the rest of the run
    }();
    return api;
}

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 32;

class MixerAudioBackend final : public AudioBackend {
public:
    explicit MixerAudioBackend(const MixerApi& mix) : mix_(mix), owners_(kMixingChannels, 0) {}
    ~MixerAudioBackend() override {
        mix_.HaltChannel(-1);
        for (auto& [id, chunk] : chunks_) mix_.FreeChunk(chunk);
        mix_.CloseAudio();
        mix_.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view Name() const override { return "SDL2_mixer"; }

    bool Prepare(const AudioClip& clip) override {
        if (chunks_.count(clip.id())) return true;
        if (clip.file().empty()) return true;  // a declared clip plays silently
        Mix_Chunk* chunk = mix_.LoadWAV_RW(SDL_RWFromFile(clip.file().c_str(), "rb"), 1);
        if (!chunk) {
            Log::WarningF("Audio: cannot decode {}: {}", clip.file(), SDL_GetError());
            return false;
        }
        chunks_[clip.id()] = chunk;
        return true;
    }

    bool Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override {
        auto it = chunks_.find(clip.id());
        if (it == chunks_.end()) return clip.file().empty();  // declared clips play silently
        int channel = mix_.PlayChannelTimed(-1, it->second, loop ? -1 : 0, -1);
        if (channel < 0) {
            Log::WarningF("Audio: no free channel for {}", clip.name());
            return false;
        }
        if (static_cast<size_t>(channel) >= owners_.size()) owners_.resize(static_cast<size_t>(channel) + 1, 0);
        // A channel that finished on its own may have been handed to this voice: it now
        // belongs to it alone.
        owners_[static_cast<size_t>(channel)] = voice;
        channels_[voice] = channel;
        mix_.Volume(channel, ToMixer(volume));
        return true;
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (int ch = ChannelOf(voice); ch >= 0) mix_.Volume(ch, ToMixer(volume));
    }

    void Stop(VoiceId voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) mix_.HaltChannel(ch);
        channels_.erase(voice);
    }

    void SetPaused(bool paused) override {
        if (paused) mix_.Pause(-1);
        else mix_.Resume(-1);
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

    const MixerApi& mix_;
    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
    std::unordered_map<VoiceId, int> channels_;
    std::vector<VoiceId> owners_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend() {
    const MixerApi* mix = Mixer();
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::WarningF("Audio: no audio device ({}); sounds stay silent", SDL_GetError());
        return nullptr;
    }
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        Log::WarningF("Audio: cannot open the audio device ({}); sounds stay silent", SDL_GetError());
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kMixingChannels);
    return std::make_unique<MixerAudioBackend>(*mix);
}

}  // namespace Engine
