#pragma once
// A sound player on a game object: a clip, volume, mute, loop, and which track it plays on.
// Volume and mute may change while it plays (tweens fade it) and are heard from the next
// frame. Disabling or destroying the source stops what it plays.

#include "engine/audio/AudioEngine.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;  // plays whenever the source becomes enabled
    AudioTrack track = AudioTrack::Effects;

    // Sets the clip by resource path (null when it cannot be loaded).
    void SetClip(std::string_view resourcePath);

    // Plays `clip` from the start (stopping what this source played with Play before).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip of the last Play, 0 when it is not playing.
    double time() const;
    // Plays a clip once on top, at volume x volumeScale; Stop ends these too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SoundHandle main_;
    std::vector<SoundHandle> oneShots_;
};

}  // namespace Engine
