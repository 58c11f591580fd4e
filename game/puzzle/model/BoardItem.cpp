/*
 * Turns a cell into text; the null test comes first, so a null cell's position is not printed.
 */
#include "game/puzzle/model/BoardItem.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

std::string BoardItem::ToString() const {
    if (!isNotNull()) return "Null";
    return fmt::format("[{}:{}] = {}", row, column, Engine::Strings::ToUtf8(std::u16string_view(&character, 1)));
}
