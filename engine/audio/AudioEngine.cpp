/*
 * Keeps the playing voices in a map and decides on the frame clock how loud each is and when it
 * ends; the backend is only told the outcome. The play calls all lead to Start, which adds a
 * voice, and OnFrame then advances its position, fades and volume and removes it at its end. A
 * stop with a fade only marks the voice, so OnFrame must keep running for it to finish. Voices are
 * reached through handles, and a handle whose voice has ended is ignored.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/WorldService.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

size_t TrackIndex(AudioTrack t) { return t == AudioTrack::Music ? 1 : 0; }

// Going from 0 to 1 over 2 seconds, 0.5 seconds in gives 0.25. A duration of zero returns the
// target, which also avoids dividing by zero.
float Ramp(float from, float to, float elapsed, float seconds) {
    if (seconds <= 0 || elapsed >= seconds) return to;
    return from + (to - from) * (elapsed / seconds);
}

}  // namespace

AudioEngine::AudioEngine() : AudioEngine(nullptr) {}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
    if (World::HasCurrent()) {
        pauseToken_ = World::Current().PauseEvent().Subscribe([this](bool paused) {
            // Kept apart from paused_, so the end of an app pause does not clear a pause set
            // through SetPaused.
            appPaused_ = paused;
            backend_->SetPaused(IsPaused());
        });
    }
}

AudioEngine::~AudioEngine() {
    for (auto& [id, v] : voices_) backend_->Stop(id);
}

AudioEngine& AudioEngine::Instance() { return WorldService<AudioEngine>::Get(); }

AudioEngine& AudioEngine::Install(std::unique_ptr<AudioBackend> backend) {
    return WorldService<AudioEngine>::Install(World::Current(), std::make_unique<AudioEngine>(std::move(backend)));
}

// Without a world the clock stays at 0, so voices do not advance.
double AudioEngine::Now() { return World::HasCurrent() ? Time::unscaledTime() : 0.0; }

std::shared_ptr<AudioClip> AudioEngine::LoadClip(std::string_view resourcePath) {
    if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
    auto warn = [&](std::string_view why) {
        // The set does two jobs: it limits the warning to one per path, and it marks the path as
        // failed for the check below.
        if (missingWarned_.emplace(resourcePath).second)
            Log::WarningF("Audio: {} '{}'", why, resourcePath);
    };
    // A path that failed before returns null without another file search.
    if (missingWarned_.count(resourcePath)) return nullptr;
    std::string file = Resources::Locate(resourcePath, {kSoundExtensions[0], kSoundExtensions[1]});
    if (file.empty()) {
        warn("no sound file for");
        return nullptr;
    }
    auto bytes = Strings::ReadFile(file);
    auto info = bytes ? AudioClip::ReadInfo(*bytes) : std::nullopt;
    if (!info) {
        warn("not a readable .ogg or .wav sound:");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::string(resourcePath), file, *info);
    if (!backend_->Prepare(*clip)) {
        warn("the audio backend cannot play");
        return nullptr;
    }
    clips_.emplace(std::string(resourcePath), clip);
    return clip;
}

SoundHandle AudioEngine::Start(const std::shared_ptr<AudioClip>& clip, const PlayOptions& options,
                               AudioSource* source, float sourceScale) {
    if (!clip) return {};
    // A clip built without LoadClip may not be prepared yet. A clip with no file has nothing to
    // decode and skips this.
    if (!clip->file().empty() && !backend_->Prepare(*clip)) return {};
    Voice v;
    // Ids only grow and are used up even when the start fails, so an old handle cannot reach a
    // newer voice.
    v.id = nextVoice_++;
    v.clip = clip;
    v.track = options.track;
    v.volume = std::clamp(options.volume, 0.0f, 1.0f);
    v.loop = options.loop;
    v.lastUpdate = Now();
    if (source) {
        v.source = source;
        // Tells a voice whose source is gone from one that never had a source; the pointer is null
        // in both cases.
        v.fromSource = true;
        v.sourceScale = sourceScale;
    }
    if (options.fadeInSeconds > 0) {
        // Set before Heard is computed, so the backend starts the voice silent instead of at full
        // volume until the next frame.
        v.gain = v.gainFrom = 0;
        v.gainTo = 1;
        v.gainSeconds = options.fadeInSeconds;
    }
    float heard = Heard(v);
    // A refused start leaves neither a voice nor a history entry.
    if (!backend_->Start(v.id, *clip, v.loop, heard)) return {};
    v.lastHeard = heard;
    // The oldest half goes at once when the history is full, so a sound costs no shifting.
    if (history_.size() >= 2 * kHistoryKept)
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(kHistoryKept));
    // Records the clamped volume asked for, not the heard one, so muting and fades do not show in
    // the history.
    history_.push_back({clip->name(), v.track, v.volume, v.loop, Now(), World::HasCurrent() ? Time::frameCount() : 0});
    SoundHandle handle{v.id};
    voices_.emplace(v.id, std::move(v));
    return handle;
}

SoundHandle AudioEngine::Play(const std::shared_ptr<AudioClip>& clip, PlayOptions options) {
    return Start(clip, options, nullptr, 1);
}

SoundHandle AudioEngine::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    PlayOptions o;
    o.volume = volume;
    return Start(clip, o, nullptr, 1);
}

SoundHandle AudioEngine::PlayOneShot(std::string_view resourcePath, float volume) {
    return PlayOneShot(LoadClip(resourcePath), volume);
}

SoundHandle AudioEngine::PlayForSource(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                       float volumeScale, bool loop) {
    PlayOptions o;
    o.volume = source.volume * volumeScale;
    o.loop = loop;
    o.track = source.track;
    // The scale is passed on as well as multiplied in, because OnFrame works the volume out again
    // from the source.
    return Start(clip, o, &source, volumeScale);
}

AudioEngine::Voice* AudioEngine::Find(SoundHandle h) {
    auto it = voices_.find(h.id);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioEngine::Voice* AudioEngine::Find(SoundHandle h) const {
    auto it = voices_.find(h.id);
    return it == voices_.end() ? nullptr : &it->second;
}

// Returns the iterator after the erased voice, so loops can remove while they walk the map.
std::map<uint64_t, AudioEngine::Voice>::iterator AudioEngine::Remove(std::map<uint64_t, Voice>::iterator it) {
    backend_->Stop(it->first);
    return voices_.erase(it);
}

void AudioEngine::Stop(SoundHandle handle, float fadeOutSeconds) {
    auto it = voices_.find(handle.id);
    if (it == voices_.end()) return;
    if (fadeOutSeconds <= 0) {
        Remove(it);
        return;
    }
    Voice& v = it->second;
    // Starts from the present gain, so stopping a voice halfway through its fade-in goes from 0.5
    // down to 0 without a jump. Until OnFrame finishes the fade, the voice still counts as
    // playing.
    v.gainFrom = v.gain;
    v.gainTo = 0;
    v.gainSeconds = fadeOutSeconds;
    v.gainElapsed = 0;
    v.stopAfterGain = true;
}

void AudioEngine::StopAll() {
    for (auto it = voices_.begin(); it != voices_.end();) it = Remove(it);
}

bool AudioEngine::IsPlaying(SoundHandle handle) const { return Find(handle) != nullptr; }

void AudioEngine::SetVolume(SoundHandle handle, float volume) {
    if (Voice* v = Find(handle)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        // A ramp left running would overwrite the new volume at the next OnFrame.
        v->volumeRamp = false;
        PushVolume(*v);
    }
}

float AudioEngine::Volume(SoundHandle handle) const {
    const Voice* v = Find(handle);
    return v ? v->volume : 0.0f;
}

void AudioEngine::FadeTo(SoundHandle handle, float volume, float seconds) {
    Voice* v = Find(handle);
    if (!v) return;
    if (seconds <= 0) {
        SetVolume(handle, volume);
        return;
    }
    // Ramps the volume and not the gain, so it can overlap a fade-in or a fading stop; Heard
    // multiplies the two.
    v->volumeRamp = true;
    v->volumeFrom = v->volume;
    v->volumeTo = std::clamp(volume, 0.0f, 1.0f);
    v->volumeSeconds = seconds;
    v->volumeElapsed = 0;
}

std::optional<double> AudioEngine::Position(SoundHandle handle) const {
    const Voice* v = Find(handle);
    if (!v) return std::nullopt;
    return v->position;
}

SoundHandle AudioEngine::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                                   float fadeInSeconds) {
    // The old music fades out over the same time as the new fades in, which makes a crossfade;
    // with 0 seconds it is cut at once. It stops even when the new clip is null or fails to start.
    StopMusic(fadeInSeconds);
    PlayOptions o;
    o.volume = volume;
    o.loop = loop;
    o.track = AudioTrack::Music;
    o.fadeInSeconds = fadeInSeconds;
    music_ = Start(clip, o, nullptr, 1);
    return music_;
}

void AudioEngine::StopMusic(float fadeOutSeconds) {
    Stop(music_, fadeOutSeconds);
    // Forgotten at once, so later music volume calls do not touch the voice that is still fading
    // out.
    music_ = {};
}

void AudioEngine::SetMusicVolume(float volume) { SetVolume(music_, volume); }
float AudioEngine::MusicVolume() const { return Volume(music_); }
void AudioEngine::FadeMusicTo(float volume, float seconds) { FadeTo(music_, volume, seconds); }
// music_ keeps its id after a track that does not loop has ended, so the voice is looked up first.
SoundHandle AudioEngine::CurrentMusic() const { return IsPlaying(music_) ? music_ : SoundHandle{}; }

void AudioEngine::SetTrackVolume(AudioTrack track, float volume) {
    trackVolume_[TrackIndex(track)] = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [id, v] : voices_) PushVolume(v);
}
float AudioEngine::TrackVolume(AudioTrack track) const { return trackVolume_[TrackIndex(track)]; }

void AudioEngine::SetTrackMuted(AudioTrack track, bool muted) {
    trackMuted_[TrackIndex(track)] = muted;
    for (auto& [id, v] : voices_) PushVolume(v);
}
bool AudioEngine::IsTrackMuted(AudioTrack track) const { return trackMuted_[TrackIndex(track)]; }

void AudioEngine::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [id, v] : voices_) PushVolume(v);
}

void AudioEngine::SetPaused(bool paused) {
    paused_ = paused;
    backend_->SetPaused(IsPaused());
}

// Volume 0.8, gain 0.5, track volume 0.5 and master 1 give 0.2. A voice whose source is gone is
// silent until OnFrame removes it.
float AudioEngine::Heard(const Voice& v) const {
    size_t t = TrackIndex(v.track);
    if (trackMuted_[t]) return 0;
    if (v.fromSource) {
        const AudioSource* s = v.source.Get();
        if (!s || s->mute) return 0;
    }
    return v.volume * v.gain * trackVolume_[t] * master_;
}

void AudioEngine::PushVolume(Voice& v) {
    float heard = Heard(v);
    // The backend hears only of changes, so callers can push every voice freely.
    if (heard != v.lastHeard) {
        backend_->SetVolume(v.id, heard);
        v.lastHeard = heard;
    }
}

std::vector<VoiceInfo> AudioEngine::ActiveVoices() const {
    std::vector<VoiceInfo> out;
    out.reserve(voices_.size());
    for (const auto& [id, v] : voices_)
        out.push_back({SoundHandle{id}, v.clip->name(), v.track, v.volume, Heard(v), v.position, v.loop});
    return out;
}

void AudioEngine::OnFrame() {
    double now = Now();
    bool held = IsPaused();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        auto dt = static_cast<float>(std::max(0.0, now - v.lastUpdate));
        // Moves on during a pause too, or the whole paused time would be added on resuming.
        v.lastUpdate = now;
        if (v.fromSource) {
            AudioSource* s = v.source.Get();
            if (!s) {
                it = Remove(it);
                continue;
            }
            // Read anew each frame, so a change to the source's volume is heard at the next
            // OnFrame and replaces a value given through SetVolume.
            v.volume = std::clamp(s->volume * v.sourceScale, 0.0f, 1.0f);
        }
        // Only the time step is zeroed: during a pause, volume changes still reach the backend and
        // voices of vanished sources still go.
        if (held) dt = 0;
        v.position += dt;
        double length = v.clip->length();
        // The small tolerance absorbs rounding in the summed frame steps. This comes before the
        // fades, so a clip that ends during its fade-out goes at its own end.
        if (v.position >= length - 1e-9) {
            if (!v.loop) {
                it = Remove(it);
                continue;
            }
            // Keeps the overshoot so loops do not drift: with a length of 2, position 2.03 becomes
            // 0.03. A zero length would make fmod return NaN.
            v.position = length > 0 ? std::fmod(v.position, length) : 0;
        }
        if (v.gainSeconds > 0) {
            v.gainElapsed += dt;
            v.gain = Ramp(v.gainFrom, v.gainTo, v.gainElapsed, v.gainSeconds);
            if (v.gainElapsed >= v.gainSeconds) {
                // Zero marks the fade as done, and the gain stays at its target.
                v.gainSeconds = 0;
                if (v.stopAfterGain) {
                    it = Remove(it);
                    continue;
                }
            }
        }
        if (v.volumeRamp) {
            v.volumeElapsed += dt;
            v.volume = Ramp(v.volumeFrom, v.volumeTo, v.volumeElapsed, v.volumeSeconds);
            if (v.volumeElapsed >= v.volumeSeconds) v.volumeRamp = false;
        }
        PushVolume(v);
        ++it;
    }
}

}  // namespace Engine
