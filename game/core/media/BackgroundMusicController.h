#pragma once
// The game's background music, held by the settings screen: plays and stops it as the music
// setting says, mutes it while a full-screen ad plays, and briefly dips it when a level
// starts or ends.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BackgroundMusicController : public Engine::Behaviour {
public:
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kDipVolume = 0.1f;

    // The source that plays the background music (its clip set when the scene is built).
    Engine::Ref<Engine::AudioSource> BackgroundAudioSource;

    // Starts the music at volume 0.5.
    void PlayMusic();
    void StopMusic();
    void MuteMusic(bool mute);
    // Down to 0.1 over a quarter of the duration, held for half, back over the last quarter
    // to the volume it had when called. Only while the music plays.
    void FadeOutInBgMusic(float duration);
};
