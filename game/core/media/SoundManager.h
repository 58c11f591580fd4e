#pragma once
// The game's sound services: one-shot effects by name (the clip resource "Sounds/" + name)
// or from its own clips, played once on the effects track, and the waiting-loop music that
// accompanies the gift box screens. The music dip it forwards to the background music of the
// settings screen.
//
// The settings screen owns the player's sound setting and the background music; until it is
// part of the scene, what the sound manager reads of it comes through Services(): a setting
// left unset counts as sound on, a missing music controller makes the dip do nothing.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <memory>
#include <string>

class BackgroundMusicController;

class SoundManager : public SingletonBehaviour<SoundManager> {
public:
    static constexpr const char* kSoundsFolder = "Sounds/";
    static constexpr float kWaitingLoopVolume = 0.5f;
    static constexpr float kWaitingLoopFadeInSeconds = 1;
    static constexpr float kWaitingLoopFadeOutSeconds = 2;

    // The clips the game's screens use, and the source of the waiting-loop music.
    std::shared_ptr<Engine::AudioClip> genericClip;
    std::shared_ptr<Engine::AudioClip> swipeClip;
    std::shared_ptr<Engine::AudioClip> collectClip;
    Engine::Ref<Engine::AudioSource> WaitingAudioSource;

    // What the settings screen provides: SettingsScreenManager.Sound and its
    // backgroundMusicController.
    struct SettingsServices {
        std::function<bool()> sound;
        std::function<BackgroundMusicController*()> backgroundMusicController;
    };
    static SettingsServices& Services();

    // Plays "Sounds/" + fxName once; a name with no clip plays nothing.
    void PlaySoundFx(const std::string& fxName);
    // The same after `delay` seconds of game time, on the shared routine host; the clip is
    // loaded when the delay has passed.
    void PlaySoundFx(const std::string& fxName, float delay);
    void PlayGenericClick();
    // Fades the waiting loop in to 0.5 over 1 s, when the sound setting is on and it is not
    // already playing.
    void StartWaitingLoopMusic();
    // Fades the waiting loop out over 2 s and stops it (it counts as playing meanwhile).
    void StopWaitingLoopMusic();
    // The settings screen's music dip.
    void FadeOutInBgMusic(float duration);

    // The player's sound setting as the settings screen applies it: off mutes the effects
    // track, on unmutes it.
    static void ApplySoundSetting(bool soundOn);

protected:
    // Every button a player taps clicks with the generic clip while the manager is enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    static void PlayOnce(const std::shared_ptr<Engine::AudioClip>& clip);
    Engine::EventToken tapped_;
};

// The game's clips by resource path, and what CreateSoundManager gives the sound manager.
namespace SoundClips {
inline constexpr const char* kGenericClick = "Sounds/UI_Generic_Click";
inline constexpr const char* kSwipe = "Sounds/UI_Swipe";
inline constexpr const char* kCollect = "Sounds/UI_Collect";
inline constexpr const char* kWaitingLoop = "Sounds/Music_WaitingLoop";
inline constexpr const char* kBackgroundMusic = "Sounds/Music_Background";
}  // namespace SoundClips

// Loads the clips the main scene starts with (the sound manager's and the background music),
// so that their files are read, and decoded once the audio device is open, while the splash
// shows; the main scene's loads then find them.
void LoadMainSceneSounds();

// Makes the sound manager's object with its clips and its looping waiting-music source, as
// the main scene has it.
Engine::GameObject* CreateSoundManager(Engine::GameObject* parent = nullptr);
// Makes an object with a BackgroundMusicController and its looping music source, for the
// settings screen to hold.
Engine::GameObject* CreateBackgroundMusic(Engine::GameObject* parent = nullptr);
