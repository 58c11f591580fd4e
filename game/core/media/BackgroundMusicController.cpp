#include "game/core/media/BackgroundMusicController.h"

#include "game/core/media/AudioTweens.h"

void BackgroundMusicController::PlayMusic() {
    Engine::AudioSource* source = BackgroundAudioSource.Get();
    if (!source) return;
    source->Play();
    source->volume = kMusicVolume;
}

void BackgroundMusicController::StopMusic() {
    if (Engine::AudioSource* source = BackgroundAudioSource.Get()) source->Stop();
}

void BackgroundMusicController::MuteMusic(bool mute) {
    if (Engine::AudioSource* source = BackgroundAudioSource.Get()) source->mute = mute;
}

void BackgroundMusicController::FadeOutInBgMusic(float duration) {
    Engine::AudioSource* source = BackgroundAudioSource.Get();
    if (!source || !source->isPlaying()) return;
    // Kept as it has always been: a dip that starts while another runs returns to the lowered
    // volume, so the music stays below its former level until the next PlayMusic.
    const float volume = source->volume;
    Engine::Sequence::Create()
        .Append(Media::TweenVolume(source, kDipVolume, duration * 0.25f))
        .AppendInterval(duration * 0.5f)
        .Append(Media::TweenVolume(source, volume, duration * 0.25f))
        .SetLink(source);
}
