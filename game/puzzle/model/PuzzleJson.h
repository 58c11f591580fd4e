#pragma once
// The JSON form of a puzzle, with the field names of Puzzle and PuzzleWord (texts in UTF-8):
// {"rowCount":3,"columnCount":3,"letters":"ACT","puzzleWords":[{"startRow":0,"startColumn":0,
//  "word":"ACT","isHorizontal":true,"isBonusWord":false,"isFound":false}, ...]}
// A loose ready-made puzzle file and the level tool use it.

#include "game/puzzle/model/Puzzle.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace PuzzleJson {

nlohmann::json ToJson(const Puzzle& puzzle);
// Two-space indented text.
std::string ToText(const Puzzle& puzzle);

// Reads a puzzle; a missing or mistyped field, a negative size or text that is not JSON gives
// nothing, with the reason in `error`. "isBonusWord" and "isFound" may be left out (false).
std::optional<Puzzle> FromJson(const nlohmann::json& json, std::string* error = nullptr);
std::optional<Puzzle> FromText(std::string_view text, std::string* error = nullptr);

}  // namespace PuzzleJson
