#pragma once
// The board's colours and pictures, kept in one place. The pictures under assets/Board/ are
// white shapes with soft shading; the board tints them with these colours (and with the level
// colour of the puzzle holder where the rules ask for it), so a new look is a change here.

#include "engine/core/Math.h"

namespace Board {

namespace Palette {
// Grid tiles.
inline constexpr Engine::Color TileHidden{1.0f, 1.0f, 1.0f, 1.0f};       // the blank square
inline constexpr Engine::Color TileLetterFound{1.0f, 1.0f, 1.0f, 1.0f};   // letter on a found tile
inline constexpr Engine::Color TileLetterRevealed{0.0f, 0.0f, 0.0f, 1.0f};  // a booster's letter
inline constexpr Engine::Color TileHighlight{1.0f, 0.85f, 0.35f, 1.0f};   // last-word and hammer glow
inline constexpr Engine::Color BonusBadge{1.0f, 0.78f, 0.18f, 1.0f};      // the coin on a bonus tile
// The letter plate.
inline constexpr Engine::Color PlateDisc{1.0f, 1.0f, 1.0f, 1.0f};         // shown at 0.95 opacity
inline constexpr Engine::Color PlateLetterIdleBackground{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr Engine::Color PlateLetterIdleText{0.13f, 0.16f, 0.30f, 1.0f};
inline constexpr Engine::Color PlateLetterSelectedText{1.0f, 1.0f, 1.0f, 1.0f};
// The formed word above the plate and the letters flying to the grid.
inline constexpr Engine::Color FormedWordText{1.0f, 1.0f, 1.0f, 1.0f};
// The formed word's backing while a word that is not in the list shakes.
inline constexpr Engine::Color WrongWordBackground{0.85f, 0.24f, 0.26f, 1.0f};
inline constexpr Engine::Color FlyingLetter{1.0f, 1.0f, 1.0f, 1.0f};
// Behind the board when no section picture is there.
inline constexpr Engine::Color Backdrop{0.36f, 0.33f, 0.52f, 1.0f};
// A veil over the section picture so white tiles stand out on light skies.
inline constexpr Engine::Color BackdropVeil{0.10f, 0.09f, 0.22f, 0.35f};
}  // namespace Palette

namespace Art {
inline constexpr const char* Tile = "Board/Tile";
inline constexpr const char* TileHighlight = "Board/TileHighlight";
inline constexpr const char* Hammer = "Board/HammerMark";
inline constexpr const char* Bonus = "Board/BonusCoin";
inline constexpr const char* Plate = "Board/Plate";
inline constexpr const char* PlateLetter = "Board/PlateLetter";
inline constexpr const char* Ring = "Board/Ring";
inline constexpr const char* WordLabel = "Board/WordLabel";
inline constexpr const char* Pixel = "Board/Pixel";
}  // namespace Art

}  // namespace Board
