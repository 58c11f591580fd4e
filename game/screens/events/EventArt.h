#pragma once
// The live events' colours and pictures (assets/Events/), beside the home screen's palette.

#include "engine/core/Math.h"

#include <cstdint>

namespace Events {

// Over the home screen and the level end (6), under every screen that covers home (the shop at
// 55, the daily tasks at 70), the currency bar (100) and the pop-ups: a side button never shows
// through a screen opened over home.
inline constexpr int32_t kButtonsCanvasOrder = 50;

namespace Palette {
inline constexpr Engine::Color WeeklyRing{0.98f, 0.62f, 0.18f, 1.0f};
inline constexpr Engine::Color DailyRing{0.26f, 0.62f, 0.44f, 1.0f};
inline constexpr Engine::Color RingTrack{0.13f, 0.16f, 0.30f, 0.25f};
inline constexpr Engine::Color TimePill{0.36f, 0.33f, 0.62f, 1.0f};
inline constexpr Engine::Color Claim{0.26f, 0.62f, 0.44f, 1.0f};
inline constexpr Engine::Color BarTrack{0.13f, 0.16f, 0.30f, 0.15f};
inline constexpr Engine::Color BarFill{0.98f, 0.62f, 0.18f, 1.0f};
inline constexpr Engine::Color DailyBarFill{0.26f, 0.62f, 0.44f, 1.0f};
}  // namespace Palette

namespace Art {
inline constexpr const char* Butterfly = "Events/butterfly.svg";
inline constexpr const char* Sun = "Events/sun.svg";
inline constexpr const char* Ring = "Events/ring.svg";
inline constexpr const char* RingHandle = "Events/ring_handle.svg";
inline constexpr const char* Shine = "Events/shine.svg";
inline constexpr const char* Clock = "Events/clock.svg";
inline constexpr const char* ClockHand = "Events/clock_hand.svg";
inline constexpr const char* Tick = "Events/tick.svg";
inline constexpr const char* GiftBox = "Gifts/GiftBox.svg";
}  // namespace Art

}  // namespace Events
