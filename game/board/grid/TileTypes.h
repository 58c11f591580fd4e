#pragma once
// The states and special kinds of a grid tile.

enum class PuzzleTileState { NotFound = 0, Found = 1, SelectForHammer = 2 };

enum class TileType { Regular = 0, Bonus = 1, Daily = 2, WeeklyEvent = 3, AvatarEvent = 4 };
