#pragma once
// The board's pieces by name only, for a header that holds them by handle, pointer or reference.

// grid
class GridSystem;
class PuzzleTile2D;

// plate
class AnimatedLetter;
class CollectedWord;
class PlateLetter;

namespace Board {
class TileItem;
class WorldLabel;
}  // namespace Board
