#pragma once
// The boosters' colours and pictures, in the board's palette. The pictures under
// assets/Boosters/ are white shapes with soft shading tinted by these colours (the hand, the
// crate and the gift box carry their own colours).

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"

namespace Booster {

class ParachuteController;

namespace Palette {
inline constexpr Engine::Color ButtonFace{0.36f, 0.33f, 0.62f, 1.0f};     // the purple of the home buttons
inline constexpr Engine::Color ButtonIcon{1.0f, 0.85f, 0.35f, 1.0f};      // the title's gold
inline constexpr Engine::Color ShuffleIcon{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color PriceBadge{0.98f, 0.62f, 0.18f, 1.0f};     // the play button's orange
inline constexpr Engine::Color FreeBadge{0.26f, 0.62f, 0.44f, 1.0f};      // the selected row's green
inline constexpr Engine::Color GiftBadge{0.84f, 0.30f, 0.32f, 1.0f};
inline constexpr Engine::Color BadgeText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color PanelText{0.13f, 0.16f, 0.30f, 1.0f};      // the plate's letter colour
inline constexpr Engine::Color Panel{0.98f, 0.96f, 0.92f, 1.0f};
inline constexpr Engine::Color Dim{0.05f, 0.04f, 0.12f, 0.6f};
inline constexpr Engine::Color Hammer{0.98f, 0.62f, 0.18f, 1.0f};
inline constexpr Engine::Color Plane{0.98f, 0.96f, 0.92f, 1.0f};
inline constexpr Engine::Color ParachuteRed{0.93f, 0.36f, 0.36f, 1.0f};
inline constexpr Engine::Color ParachuteBlue{0.36f, 0.62f, 0.93f, 1.0f};
inline constexpr Engine::Color CrateLetter{0.13f, 0.16f, 0.30f, 1.0f};
inline constexpr Engine::Color Trail{1.0f, 0.85f, 0.35f, 0.8f};
}  // namespace Palette

namespace Art {
inline constexpr const char* Disc = "Boosters/Disc";
inline constexpr const char* Lamp = "Boosters/Lamp";
inline constexpr const char* Hammer = "Boosters/Hammer";
inline constexpr const char* Parachute = "Boosters/Parachute";
inline constexpr const char* Crate = "Boosters/Crate";
inline constexpr const char* Shuffle = "Boosters/Shuffle";
inline constexpr const char* GiftBox = "Boosters/GiftBox";
inline constexpr const char* GiftLid = "Boosters/GiftLid";
inline constexpr const char* Hand = "Boosters/Hand";
inline constexpr const char* HandPointer = "Boosters/HandPointer";  // fingertip at the centre
inline constexpr const char* Arrow = "Boosters/Arrow";
inline constexpr const char* Plane = "Boosters/Plane";
inline constexpr const char* Badge = "Boosters/Badge";
inline constexpr const char* Coin = "Board/BonusCoin";
inline constexpr const char* Pixel = "Board/Pixel";
inline constexpr const char* Panel = "Home/panel.svg";
}  // namespace Art

// Makes one parachute (canopy, crate, letter) under `parent`, inactive.
ParachuteController* CreateParachute(Engine::GameObject* parent);

}  // namespace Booster
