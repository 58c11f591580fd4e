/*
 * Plays one-shot effects through the audio engine and fades a looping waiting-music source in and
 * out. Clips are loaded by name at the moment of play or come from members that CreateSoundManager
 * fills. The sound setting acts in two ways: the waiting loop asks for it at each start, while
 * one-shot effects are not checked here and depend on the mute that ApplySoundSetting sets. The
 * factories wire their objects up first and activate them last.
 */
#include "game/core/media/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/media/AudioTweens.h"
#include "game/core/media/BackgroundMusicController.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/core/routines/WaitAndDoUtil.h"

namespace {

Engine::WorldLocal<SoundManager::SettingsServices> s_services;

bool SoundSettingOn() {
    const auto& sound = SoundManager::Services().sound;
    return sound ? sound() : true;
}

}  // namespace

SoundManager::SettingsServices& SoundManager::Services() { return *s_services; }

void SoundManager::PlayOnce(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (clip) Engine::AudioEngine::Instance().PlayOneShot(clip);
}

void SoundManager::PlaySoundFx(const std::string& fxName) {
    PlayOnce(Engine::AudioEngine::Instance().LoadClip(kSoundsFolder + fxName));
}

void SoundManager::PlaySoundFx(const std::string& fxName, float delay) {
    // The wait runs on the shared host and may outlast this manager, so the callback checks a Ref
    // before playing. The name is captured by copy because the caller's string may be gone by
    // then.
    Engine::Ref<SoundManager> self(this);
    std::function<void()> play = [self, fxName] {
        if (SoundManager* manager = self.Get()) manager->PlaySoundFx(fxName);
    };
    WaitAndDoUtil::WaitAndDo(Tarvo::Utilities::CoroutineManager::Instance(), delay, std::move(play));
}

void SoundManager::PlayGenericClick() { PlayOnce(genericClip); }

void SoundManager::OnEnable() {
    // The handler captures a bare this, so the subscription must not outlive the manager: it lasts
    // as long as tapped_, which OnDisable resets.
    tapped_ = Engine::Button::Tapped().Subscribe([this](Engine::Button*) { PlayGenericClick(); });
}

void SoundManager::OnDisable() { tapped_.Reset(); }

void SoundManager::StartWaitingLoopMusic() {
    Engine::AudioSource* source = WaitingAudioSource.Get();
    if (!SoundSettingOn() || !source || source->isPlaying()) return;
    // Set before Play, so that the fade begins from silence whatever volume the source was left
    // with.
    source->volume = 0;
    source->Play();
    Media::TweenVolume(source, kWaitingLoopVolume, kWaitingLoopFadeInSeconds);
}

void SoundManager::StopWaitingLoopMusic() {
    Engine::AudioSource* source = WaitingAudioSource.Get();
    // The sound setting is not asked here, so a loop already running can still be stopped after
    // the player turns the sound off.
    if (!source || !source->isPlaying()) return;
    Engine::Ref<Engine::AudioSource> ref(source);
    // The volume stays 0 after the stop; the next start sets it again.
    Engine::Sequence::Create()
        .Append(Media::TweenVolume(source, 0, kWaitingLoopFadeOutSeconds))
        .AppendCallback([ref] {
            if (Engine::AudioSource* s = ref.Get()) s->Stop();
        })
        .SetLink(source);
}

void SoundManager::FadeOutInBgMusic(float duration) {
    const auto& controller = Services().backgroundMusicController;
    // Either the callback or the controller it returns may be missing; music is null in both cases
    // and nothing dips.
    if (BackgroundMusicController* music = controller ? controller() : nullptr) music->FadeOutInBgMusic(duration);
}

void SoundManager::ApplySoundSetting(bool soundOn) { Engine::AudioEngine::Instance().SetEffectsMuted(!soundOn); }

namespace {

// Prepares a source without playing it. It goes on the music track, apart from the effects track
// that the sound setting mutes.
Engine::AudioSource* AddLoopingMusicSource(Engine::GameObject* object, const char* clip) {
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->SetClip(clip);
    source->loop = true;
    source->track = Engine::AudioTrack::Music;
    return source;
}

}  // namespace

void LoadMainSceneSounds() {
    auto& audio = Engine::AudioEngine::Instance();
    // The returned clips are dropped here, so the preload pays off only because the audio engine
    // keeps what it has loaded.
    for (const char* clip : {SoundClips::kGenericClick, SoundClips::kSwipe, SoundClips::kCollect, SoundClips::kWaitingLoop,
                             SoundClips::kBackgroundMusic})
        audio.LoadClip(clip);
}

Engine::GameObject* CreateSoundManager(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("SoundManager", parent, false);
    auto& audio = Engine::AudioEngine::Instance();
    auto* manager = object->AddComponent<SoundManager>();
    // Effects are silent from the start when the player has turned them off, before the
    // settings screen restores its settings.
    if (!SoundSettingOn()) SoundManager::ApplySoundSetting(false);
    manager->genericClip = audio.LoadClip(SoundClips::kGenericClick);
    manager->swipeClip = audio.LoadClip(SoundClips::kSwipe);
    manager->collectClip = audio.LoadClip(SoundClips::kCollect);
    Engine::GameObject* waiting = Engine::GameObject::Create("WaitingAudioSource", object);
    manager->WaitingAudioSource =
        Engine::Ref<Engine::AudioSource>(AddLoopingMusicSource(waiting, SoundClips::kWaitingLoop));
    // Activation comes last, so that genericClip is in place before OnEnable subscribes to button
    // taps.
    object->SetActive(true);
    return object;
}

Engine::GameObject* CreateBackgroundMusic(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("BackgroundMusic", parent, false);
    auto* controller = object->AddComponent<BackgroundMusicController>();
    controller->BackgroundAudioSource =
        Engine::Ref<Engine::AudioSource>(AddLoopingMusicSource(object, SoundClips::kBackgroundMusic));
    // The controller already holds its source when the object first becomes active.
    object->SetActive(true);
    return object;
}
