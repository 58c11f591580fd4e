#pragma once
// The kind of level lives in core, which names it too.
#include "game/core/data/PuzzleType.h"
