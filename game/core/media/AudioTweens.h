#pragma once
// A tween of an audio source's volume, targeted at the source and dying with it.

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

namespace Media {

Engine::Tween TweenVolume(Engine::AudioSource* source, float endVolume, float duration);

}  // namespace Media
