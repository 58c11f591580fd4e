/*
 * Maps one source's calls onto the current world's engine, keeping only the handles it returns:
 * one main sound and a list of one-shots.
 */
#include "engine/audio/AudioSource.h"

namespace Engine {

void AudioSource::SetClip(std::string_view resourcePath) { clip = AudioEngine::Instance().LoadClip(resourcePath); }

void AudioSource::Play() {
    auto& engine = AudioEngine::Instance();
    engine.Stop(main_);
    main_ = engine.PlayForSource(*this, clip, 1, loop);
}

void AudioSource::Stop() {
    auto& engine = AudioEngine::Instance();
    engine.Stop(main_);
    // Without this reset the source would keep the handle of a sound it has ended.
    main_ = {};
    for (SoundHandle h : oneShots_) engine.Stop(h);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return AudioEngine::Instance().IsPlaying(main_); }

double AudioSource::time() const { return AudioEngine::Instance().Position(main_).value_or(0.0); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    auto& engine = AudioEngine::Instance();
    // Finished one-shots are dropped here, so the list stays as short as the sounds still playing;
    // an empty handle is not added.
    std::erase_if(oneShots_, [&engine](SoundHandle h) { return !engine.IsPlaying(h); });
    if (SoundHandle h = engine.PlayForSource(*this, oneShot, volumeScale, false)) oneShots_.push_back(h);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
