#include "engine/audio/MixerAudioBackend.h"

#include "engine/core/HeapWarmUp.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

#include <SDL.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Engine {
namespace {

// libvorbisfile is loaded when the first Ogg clip is decoded: runs that never open audio
// (headless ones, tests) skip it.
struct VorbisApi {
    int (*Fopen)(const char*, OggVorbis_File*);
    vorbis_info* (*Info)(OggVorbis_File*, int);
    long (*Read)(OggVorbis_File*, char*, int, int, int, int, int*);
    int (*Clear)(OggVorbis_File*);
    ogg_int64_t (*PcmTotal)(OggVorbis_File*, int);
};

const VorbisApi* Vorbis(std::string& error) {
    static std::string loadError;
    static const VorbisApi* api = []() -> const VorbisApi* {
        static VorbisApi loaded{};
        void* library = SharedLibrary::OpenFirst({"libvorbisfile.so.3", "libvorbisfile.so"}, loadError);
        if (!library) return nullptr;
        using SharedLibrary::Resolve;
        if (Resolve(library, "ov_fopen", loaded.Fopen) && Resolve(library, "ov_info", loaded.Info) &&
            Resolve(library, "ov_read", loaded.Read) && Resolve(library, "ov_clear", loaded.Clear) &&
            Resolve(library, "ov_pcm_total", loaded.PcmTotal))
            return &loaded;
        loadError = "libvorbisfile lacks a function: " + SharedLibrary::LastError();
        SharedLibrary::Close(library);
        return nullptr;
    }();
    if (!api) error = "the Ogg Vorbis library is not installed (" + loadError + ")";
    return api;
}

// What the decoder's heap holds at most while it decodes a clip (libvorbis's buffers, the
// resampler's queue); the decoded samples are mapped on their own.
constexpr size_t kDecoderHeapBytes = 2u << 20;

// Clips longer than this are refused rather than decoded into hundreds of megabytes.
constexpr size_t kMaxDecodedBytes = 64u << 20;

// Samples of any SDL audio format, channels and rate in the mixer's format.
AudioMixer::Samples Convert(const uint8_t* data, size_t bytes, SDL_AudioFormat format, int channels, int rate,
                            std::string& error) {
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        error = "unsupported channels or rate";
        return nullptr;
    }
    auto out = std::make_shared<std::vector<int16_t>>();
    if (format == AUDIO_S16SYS && channels == 2 && rate == MixerAudioBackend::kFrequency) {
        out->resize(bytes / 2);
        std::copy_n(data, out->size() * 2, reinterpret_cast<uint8_t*>(out->data()));
        return out;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 2, MixerAudioBackend::kFrequency);
    if (!stream) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> owner(stream, SDL_FreeAudioStream);
    // The output is made once at the clip's length, and the input goes through the resampler a
    // piece at a time: a whole clip put in at once is queued in thousands of small blocks, and
    // the heap's growth for them (each a change of the process's memory map) stalled the other
    // threads' page faults, the main thread's among them.
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<size_t>(channels);
    const size_t frames = frameBytes ? bytes / frameBytes : 0;
    const size_t wanted = static_cast<size_t>(
        std::llround(static_cast<double>(frames) * MixerAudioBackend::kFrequency / rate)) * 2;
    out->resize(wanted);
    size_t size = 0;
    std::vector<int16_t> spill;  // what the resampler gives past the clip's length
    auto drain = [&]() {
        for (;;) {
            const int available = SDL_AudioStreamAvailable(stream);
            if (available <= 0) return true;
            const size_t room = (wanted - size) * 2;
            int got;
            if (room > 0) {
                got = SDL_AudioStreamGet(stream, out->data() + size, static_cast<int>(std::min<size_t>(room, static_cast<size_t>(available))));
                if (got > 0) size += static_cast<size_t>(got) / 2;
            } else {
                spill.resize(static_cast<size_t>(available) / 2 + 1);
                got = SDL_AudioStreamGet(stream, spill.data(), available);
            }
            if (got < 0) return false;
            if (got == 0) return true;
        }
    };
    // The resampler keeps its last input back, and its flush does not give all of it: silence
    // after the clip pushes it out, and the output is cut to the clip's own length.
    constexpr size_t kPieceFrames = 16384;
    const size_t piece = std::max<size_t>(frameBytes, 1) * kPieceFrames;
    for (size_t at = 0; at < bytes; at += piece) {
        const size_t length = std::min(piece, bytes - at);
        if (SDL_AudioStreamPut(stream, data + at, static_cast<int>(length)) != 0 || !drain()) {
            error = SDL_GetError();
            return nullptr;
        }
    }
    const std::vector<uint8_t> silence(frameBytes * 4096, SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80);
    if (SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) != 0 ||
        SDL_AudioStreamFlush(stream) != 0 || !drain()) {
        error = SDL_GetError();
        return nullptr;
    }
    out->resize(size);
    return out;
}

AudioMixer::Samples DecodeWav(const std::string& file, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Uint8, void (*)(Uint8*)> owner(buffer, SDL_FreeWAV);
    return Convert(buffer, length, spec.format, spec.channels, spec.freq, error);
}

AudioMixer::Samples DecodeOgg(const std::string& file, std::string& error) {
    const VorbisApi* vorbis = Vorbis(error);
    if (!vorbis) return nullptr;
    OggVorbis_File ogg;
    if (vorbis->Fopen(file.c_str(), &ogg) != 0) {
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> owner(&ogg, vorbis->Clear);
    const vorbis_info* info = vorbis->Info(&ogg, -1);
    if (!info) {
        error = "an Ogg stream without Vorbis headers";
        return nullptr;
    }
    std::vector<uint8_t> pcm;
    // Made once at the length the stream's header gives, when it gives one within the limit.
    const ogg_int64_t frames = vorbis->PcmTotal(&ogg, -1);
    if (frames > 0 && static_cast<uint64_t>(frames) * static_cast<uint64_t>(info->channels) * 2 <= kMaxDecodedBytes)
        pcm.reserve(static_cast<size_t>(frames) * static_cast<size_t>(info->channels) * 2);
    char chunk[16384];
    int section = 0;
    for (;;) {
        const long got = vorbis->Read(&ogg, chunk, sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            error = "damaged Ogg Vorbis data";
            return nullptr;
        }
        if (pcm.size() + static_cast<size_t>(got) > kMaxDecodedBytes) {
            error = "too long to decode";
            return nullptr;
        }
        pcm.insert(pcm.end(), chunk, chunk + got);
    }
    // A new section with another format is not expected in a game clip: the first one's holds.
    return Convert(pcm.data(), pcm.size(), AUDIO_S16SYS, info->channels, static_cast<int>(info->rate), error);
}

void MixInto(void* mixer, Uint8* stream, int length) {
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 4);
}

// The device's lock for the scope: the mixer is not touched while its thread mixes.
struct DeviceLock {
    explicit DeviceLock(uint32_t device) : device(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device); }
    uint32_t device;
};

}  // namespace

AudioMixer::Samples MixerAudioBackend::Decode(const std::string& file, std::string& error) {
    SDL_RWops* probe = SDL_RWFromFile(file.c_str(), "rb");
    if (!probe) {
        error = SDL_GetError();
        return nullptr;
    }
    char magic[4] = {};
    const size_t read = SDL_RWread(probe, magic, 1, sizeof magic);
    SDL_RWclose(probe);
    if (read == sizeof magic && std::equal(magic, magic + 4, "OggS")) return DecodeOgg(file, error);
    return DecodeWav(file, error);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::WarningF("Audio: no audio device ({}); sounds stay silent", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(0));
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &MixInto;
    want.userdata = &backend->mixer_;
    SDL_AudioSpec have{};
    // SDL converts to what the device wants: the mixer always mixes its own format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::WarningF("Audio: cannot open the audio device ({}); sounds stay silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    // The decoder is started with the device, not by the first clip (in a scene's build).
    backend->decoder_ = std::thread(&MixerAudioBackend::DecodeQueued, backend.get());
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    if (decoder_.joinable()) decoder_.join();
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Prepare(const AudioClip& clip) {
    if (clip.file().empty()) return true;  // a declared clip plays silently
    std::lock_guard lock(mutex_);
    if (failed_.count(clip.id())) return false;
    if (clips_.count(clip.id()) || !pending_.insert(clip.id()).second) return true;
    queue_.push_back({clip.id(), clip.file()});
    queued_.notify_one();
    return true;
}

void MixerAudioBackend::DecodeQueued() {
    // Decoding allocates as it goes, in the first frames of a scene among others: the room is
    // made once, here, rather than a page at a time while the main thread builds the scene.
    ReserveThreadHeap(kDecoderHeapBytes);
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::string error;
        AudioMixer::Samples samples = Decode(job.file, error);
        if (!samples) Log::WarningF("Audio: cannot decode {}: {}", job.file, error);
        lock.lock();
        pending_.erase(job.clip);
        if (samples) clips_[job.clip] = samples;
        else failed_.insert(job.clip);
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (it->second.clip != job.clip) {
                ++it;
                continue;
            }
            if (samples) {
                DeviceLock device(device_);
                if (!mixer_.Add(it->first, samples, it->second.loop, it->second.volume))
                    Log::Warning("Audio: no free voice for " + job.file);
            }
            it = waiting_.erase(it);
        }
        decoded_.notify_all();
    }
}

void MixerAudioBackend::FinishDecoding() {
    std::unique_lock lock(mutex_);
    decoded_.wait(lock, [this] { return pending_.empty() || stopping_; });
}

bool MixerAudioBackend::Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(clip.id());
    if (it == clips_.end()) {
        if (pending_.count(clip.id())) {
            waiting_.insert_or_assign(voice, Waiting{clip.id(), loop, volume});
            return true;
        }
        return clip.file().empty();  // declared clips play silently
    }
    bool started = false;
    {
        DeviceLock device(device_);
        started = mixer_.Add(voice, it->second, loop, volume);
    }
    if (!started) Log::WarningF("Audio: no free voice for {}", clip.name());
    return started;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (auto it = waiting_.find(voice); it != waiting_.end()) {
        it->second.volume = volume;
        return;
    }
    DeviceLock device(device_);
    mixer_.SetVolume(voice, volume);
}

void MixerAudioBackend::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (waiting_.erase(voice)) return;
    DeviceLock device(device_);
    mixer_.Stop(voice);
}

void MixerAudioBackend::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

size_t MixerAudioBackend::Playing() const {
    DeviceLock lock(device_);
    return mixer_.Playing();
}

std::optional<float> MixerAudioBackend::VolumeOf(VoiceId voice) const {
    DeviceLock lock(device_);
    return mixer_.VolumeOf(voice);
}

std::unique_ptr<AudioBackend> CreateMixerAudioBackend() { return MixerAudioBackend::OpenDevice(); }

}  // namespace Engine
