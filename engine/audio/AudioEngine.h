#pragma once
// The game's sound service: one-shot effects and music on two tracks, each with its own
// volume and mute flag. It decides what plays and for how long on the frame clock (real
// time, so a paused game's time scale does not stretch sounds), the same whichever backend
// makes it heard; headless runs use the silent backend and still know what plays. The latest
// played sounds (at least kHistoryKept of them) are also kept in a history for tests; older
// ones are let go, so a long session's history stays small.
//
// One engine per world (made on first use with the silent backend; the window build installs
// the mixer backend). Main thread only.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioSource;

enum class AudioTrack { Effects, Music };

// A playing sound. Empty (0) when nothing was started.
struct SoundHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SoundHandle, SoundHandle) = default;
};

struct PlayOptions {
    float volume = 1;
    bool loop = false;
    AudioTrack track = AudioTrack::Effects;
    float fadeInSeconds = 0;
};

// One entry of the history: what started, where and when.
struct PlayRecord {
    std::string clip;
    AudioTrack track;
    float volume;
    bool loop;
    double time;  // real seconds since start-up
    uint64_t frameCount;
};

struct VoiceInfo {
    SoundHandle handle;
    std::string clip;
    AudioTrack track;
    float volume;           // the sound's own volume
    float effectiveVolume;  // what is heard: own x fade x track x master, 0 when muted
    double position;        // seconds into the clip (wraps when looping)
    bool loop;
};

class AudioEngine {
public:
    static constexpr FramePhase kFramePhase = FramePhase::AfterUpdate;
    static constexpr const char* kSoundExtensions[] = {".ogg", ".wav"};

    AudioEngine();
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The current world's engine, made with the silent backend on first use.
    static AudioEngine& Instance();
    // Replaces the current world's engine with one on this backend (null: silent).
    static AudioEngine& Install(std::unique_ptr<AudioBackend> backend);

    // A clip by resource path, cached; null when missing or unreadable (warned once per path).
    std::shared_ptr<AudioClip> LoadClip(std::string_view resourcePath);

    SoundHandle Play(const std::shared_ptr<AudioClip>& clip, PlayOptions options = {});
    SoundHandle PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1);
    SoundHandle PlayOneShot(std::string_view resourcePath, float volume = 1);
    // Stops at once, or fades out over `fadeOutSeconds` first (it counts as playing meanwhile).
    void Stop(SoundHandle handle, float fadeOutSeconds = 0);
    void StopAll();
    bool IsPlaying(SoundHandle handle) const;
    void SetVolume(SoundHandle handle, float volume);
    float Volume(SoundHandle handle) const;
    // Moves the sound's own volume to `volume` over `seconds`.
    void FadeTo(SoundHandle handle, float volume, float seconds);
    // Seconds into the clip, or nothing when the sound is not playing.
    std::optional<double> Position(SoundHandle handle) const;

    // The one background music: playing a new one stops the old (fading it out over the new
    // one's fade-in).
    SoundHandle PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop = true, float volume = 1,
                          float fadeInSeconds = 0);
    void StopMusic(float fadeOutSeconds = 0);
    void SetMusicVolume(float volume);
    float MusicVolume() const;
    void FadeMusicTo(float volume, float seconds);
    SoundHandle CurrentMusic() const;
    bool IsMusicPlaying() const { return IsPlaying(music_); }

    void SetTrackVolume(AudioTrack track, float volume);
    float TrackVolume(AudioTrack track) const;
    void SetTrackMuted(AudioTrack track, bool muted);
    bool IsTrackMuted(AudioTrack track) const;
    void SetEffectsMuted(bool muted) { SetTrackMuted(AudioTrack::Effects, muted); }
    void SetMusicMuted(bool muted) { SetTrackMuted(AudioTrack::Music, muted); }
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }
    // Holds every sound where it is (also while the application is paused).
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_ || appPaused_; }

    std::vector<VoiceInfo> ActiveVoices() const;
    static constexpr size_t kHistoryKept = 512;
    // Oldest first; at least the last kHistoryKept sounds played (and at most twice as many).
    const std::vector<PlayRecord>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }
    AudioBackend& Backend() { return *backend_; }

    // Audio sources play through the engine and follow their own volume and mute flag.
    SoundHandle PlayForSource(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                              bool loop);

    // Advances every sound by the frame's real time: ends finished ones, runs fades.
    void OnFrame();

private:
    struct Voice {
        uint64_t id;
        std::shared_ptr<AudioClip> clip;
        AudioTrack track;
        float volume;
        bool loop;
        double position = 0;
        double lastUpdate = 0;
        // A gain ramp (fade in/out) on top of the volume, and a ramp of the volume itself.
        float gain = 1, gainFrom = 1, gainTo = 1, gainSeconds = 0, gainElapsed = 0;
        bool stopAfterGain = false;
        float volumeFrom = 0, volumeTo = 0, volumeSeconds = 0, volumeElapsed = 0;
        bool volumeRamp = false;
        Ref<AudioSource> source;
        bool fromSource = false;
        float sourceScale = 1;
        float lastHeard = -1;
    };

    SoundHandle Start(const std::shared_ptr<AudioClip>& clip, const PlayOptions& options, AudioSource* source,
                      float sourceScale);
    Voice* Find(SoundHandle handle);
    const Voice* Find(SoundHandle handle) const;
    float Heard(const Voice& v) const;
    void PushVolume(Voice& v);
    std::map<uint64_t, Voice>::iterator Remove(std::map<uint64_t, Voice>::iterator it);
    static double Now();

    std::unique_ptr<AudioBackend> backend_;
    std::map<uint64_t, Voice> voices_;
    uint64_t nextVoice_ = 1;
    SoundHandle music_;
    float trackVolume_[2] = {1, 1};
    bool trackMuted_[2] = {false, false};
    float master_ = 1;
    bool paused_ = false;
    bool appPaused_ = false;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> missingWarned_;
    std::vector<PlayRecord> history_;
    EventToken pauseToken_;
};

}  // namespace Engine
