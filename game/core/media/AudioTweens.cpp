/*
 * Builds a tween that reads the source's volume through one callback and writes each step back
 * through the other, towards endVolume.
 */
#include "game/core/media/AudioTweens.h"

#include "engine/tween/TweenShortcut.h"

namespace Media {

Engine::Tween TweenVolume(Engine::AudioSource* source, float endVolume, float duration) {
    return Engine::detail::PropertyTween<float>(
        "TweenVolume", source, [](const Engine::AudioSource& s) { return s.volume; },
        [](Engine::AudioSource& s, float v) { s.volume = v; }, endVolume, duration);
}

}  // namespace Media
