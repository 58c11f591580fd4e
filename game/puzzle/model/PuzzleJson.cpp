/*
 * Converts a Puzzle to and from JSON, either as a JSON value or as text. Reading runs from text
 * through a parsed value to a record: FromText hands its result to FromJson, which takes the
 * fields through small readers that return false on a problem, so the error text describes the
 * first one met. Writing has two separate paths that list the same fields, so a field added to the
 * record must be added to both writers and to the reader.
 */
#include "game/puzzle/model/PuzzleJson.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <limits>

namespace PuzzleJson {
namespace {

using nlohmann::json;

// The result is false in every case, so a reader can report a problem and leave in one return
// statement. A null `error` drops the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ReadInt(const json& object, const char* key, int32_t& out, std::string* error) {
    auto it = object.find(key);
    if (it == object.end()) return Fail(error, fmt::format("missing \"{}\"", key));
    // This holds for signed and unsigned integers but not for 3.0, which the parser stores as a
    // floating-point number.
    if (!it->is_number_integer()) return Fail(error, fmt::format("\"{}\" is not an integer", key));
    // Taking the value as 64 bits first keeps 2147483648 intact, so the range test below can
    // refuse it; read directly as int32_t it would turn negative.
    auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return Fail(error, fmt::format("\"{}\" is out of range", key));
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool ReadText(const json& object, const char* key, std::u16string& out, std::string* error) {
    auto it = object.find(key);
    if (it == object.end()) return Fail(error, fmt::format("missing \"{}\"", key));
    if (!it->is_string()) return Fail(error, fmt::format("\"{}\" is not a text", key));
    out = Engine::Strings::ToUtf16(it->get_ref<const std::string&>());
    return true;
}

// A missing key sets `out` to false and is an error only when `required` is set. A key that is
// present must hold a real boolean, so 0, 1 and null are refused either way.
bool ReadBool(const json& object, const char* key, bool required, bool& out, std::string* error) {
    auto it = object.find(key);
    if (it == object.end()) {
        out = false;
        return required ? Fail(error, fmt::format("missing \"{}\"", key)) : true;
    }
    if (!it->is_boolean()) return Fail(error, fmt::format("\"{}\" is not true or false", key));
    out = it->get<bool>();
    return true;
}

}  // namespace

// The plain json type sorts its keys by name, so a dump of this value starts with "columnCount";
// ToText builds its own tree to avoid that.
json ToJson(const Puzzle& puzzle) {
    json words = json::array();
    for (const PuzzleWord& w : puzzle.puzzleWords) {
        words.push_back({{"startRow", w.startRow},
                         {"startColumn", w.startColumn},
                         {"word", Engine::Strings::ToUtf8(w.word)},
                         {"isHorizontal", w.isHorizontal},
                         {"isBonusWord", w.isBonusWord},
                         {"isFound", w.isFound}});
    }
    return {{"rowCount", puzzle.rowCount},
            {"columnCount", puzzle.columnCount},
            {"letters", Engine::Strings::ToUtf8(puzzle.letters)},
            {"puzzleWords", std::move(words)}};
}

std::string ToText(const Puzzle& puzzle) {
    // ordered_json keeps the fields in record order for people reading the output.
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    for (const PuzzleWord& w : puzzle.puzzleWords) {
        nlohmann::ordered_json word;
        word["startRow"] = w.startRow;
        word["startColumn"] = w.startColumn;
        word["word"] = Engine::Strings::ToUtf8(w.word);
        word["isHorizontal"] = w.isHorizontal;
        word["isBonusWord"] = w.isBonusWord;
        word["isFound"] = w.isFound;
        words.push_back(std::move(word));
    }
    nlohmann::ordered_json out;
    out["rowCount"] = puzzle.rowCount;
    out["columnCount"] = puzzle.columnCount;
    out["letters"] = Engine::Strings::ToUtf8(puzzle.letters);
    out["puzzleWords"] = std::move(words);
    return out.dump(2);
}

// The record is filled locally and returned only after the last check, so a caller gets a complete
// puzzle or none. Zero sizes and an empty word list pass, and unknown keys are ignored.
std::optional<Puzzle> FromJson(const json& object, std::string* error) {
    if (!object.is_object()) {
        Fail(error, "a puzzle is not a JSON object");
        return std::nullopt;
    }
    Puzzle puzzle;
    if (!ReadInt(object, "rowCount", puzzle.rowCount, error) ||
        !ReadInt(object, "columnCount", puzzle.columnCount, error) ||
        !ReadText(object, "letters", puzzle.letters, error)) {
        return std::nullopt;
    }
    // ReadInt accepts the whole int32_t range, so the sign needs its own test.
    if (puzzle.rowCount < 0 || puzzle.columnCount < 0) {
        Fail(error, "negative grid size");
        return std::nullopt;
    }
    auto words = object.find("puzzleWords");
    if (words == object.end() || !words->is_array()) {
        Fail(error, "\"puzzleWords\" is missing or not a list");
        return std::nullopt;
    }
    for (const json& entry : *words) {
        if (!entry.is_object()) {
            Fail(error, "a puzzle word is not a JSON object");
            return std::nullopt;
        }
        PuzzleWord w;
        // The chain stops at the first reader that fails, so `error` keeps the message of the
        // earliest bad field in this order.
        if (!ReadInt(entry, "startRow", w.startRow, error) || !ReadInt(entry, "startColumn", w.startColumn, error) ||
            !ReadText(entry, "word", w.word, error) || !ReadBool(entry, "isHorizontal", true, w.isHorizontal, error) ||
            !ReadBool(entry, "isBonusWord", false, w.isBonusWord, error) ||
            !ReadBool(entry, "isFound", false, w.isFound, error)) {
            return std::nullopt;
        }
        puzzle.puzzleWords.push_back(std::move(w));
    }
    return puzzle;
}

std::optional<Puzzle> FromText(std::string_view text, std::string* error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which has to
    // be tested before use.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        Fail(error, "not valid JSON");
        return std::nullopt;
    }
    return FromJson(parsed, error);
}

}  // namespace PuzzleJson
