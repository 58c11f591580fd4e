#pragma once
// The piggy bank's pictures and colours, in the home screens' palette.

#include "engine/core/Math.h"

namespace ShopOffer::PiggyBank::Art {
inline constexpr const char* Pig = "PiggyBank/pig.svg";
inline constexpr const char* PigBroken = "PiggyBank/pig_broken.svg";
inline constexpr const char* Hammer = "PiggyBank/hammer.svg";
inline constexpr Engine::Color BadgeEmpty{1.0f, 0.93f, 0.72f, 1.0f};
inline constexpr Engine::Color BadgeFull{0.90f, 0.36f, 0.52f, 1.0f};
inline constexpr Engine::Color Pink{0.97f, 0.66f, 0.75f, 1.0f};
inline constexpr Engine::Color SliderBack{0.13f, 0.16f, 0.30f, 0.55f};
inline constexpr Engine::Color SliderFill{1.0f, 0.80f, 0.20f, 1.0f};
}  // namespace ShopOffer::PiggyBank::Art
