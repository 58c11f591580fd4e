/*
 * Turns one board cell into readable text.
 */
#include "game/puzzle/layout/PuzzleBoardItem.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

std::string PuzzleBoardItem::ToString() const {
    if (isSelected()) return "Sel";
    // The explicit length 1 is needed: `character` has no terminator.
    return fmt::format("[{}:{}] = {}", row, column, Engine::Strings::ToUtf8(std::u16string_view(&character, 1)));
}
