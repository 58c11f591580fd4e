#pragma once
// The translation sheet import: turns the shared translation spreadsheet, exported as
// comma-separated text, into the per-language text files the game packages as its
// "translations" assets (<folder>/<code>/translations.txt). Column j of the sheet is one
// language: its first cell names the language, the row under it is a note for translators, and
// every further cell is one line of the language's file.
//
// The sheet is read as RFC 4180 text: a quoted cell may hold commas, doubled quotes and line
// breaks; records end at CRLF or LF; a short row counts as padded with empty cells. A header
// cell is used as a folder name only when it is a language code ("en", "pt-BR"), never as a
// path, so a sheet cannot write outside the output folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Translations {

using Row = std::vector<std::string>;

struct CsvResult {
    std::vector<Row> rows;  // every row as wide as the widest
    std::string error;      // empty when the text read whole
};

// RFC 4180 with a lenient edge: a quote inside an unquoted cell is kept as a character. An
// unterminated quoted cell is an error (nothing of the sheet is trusted then).
CsvResult ParseCsv(std::string_view text);

// A language code as a folder name: a primary subtag of 2 or 3 ASCII letters, then at most two
// subtags of 2 to 8 letters or digits, joined by "-" or "_". Nothing else (no dots, slashes or
// spaces) gets through.
bool IsLanguageCode(std::string_view text);

class GoogleSheetsLoader {
public:
    static constexpr const char* kTranslationsFile = "translations.txt";
    static constexpr const char* kSkippedColumn = "SKIPPED COLUMN";
    static constexpr const char* kWrongFile = "WRONG FILE";
    static constexpr const char* kDataSaved = "Data saved to ";
    static constexpr const char* kRefusedColumn = "REFUSED COLUMN {}: the header \"{}\" is not a language code";
    static constexpr const char* kDoubledLanguage = "columns {} (\"{}\") and {} (\"{}\") both name the language \"{}\"";
    static constexpr const char* kRefusedSheet = "REFUSED SHEET: {}; nothing was written";

    struct Report {
        std::vector<std::string> written;  // the files, in column order
        int skipped = 0;                   // columns without a header
        int failed = 0;                    // refused headers and files that could not be written
        std::string error;                 // the sheet itself could not be read, or was refused
        bool Ok() const { return error.empty() && failed == 0; }
    };
    using LogLine = std::function<void(bool isError, const std::string& line)>;

    // Writes every column of the sheet under savePath; a column that fails does not stop the
    // others. The folder is made when missing. A sheet with two columns of one language is
    // refused whole: nothing is written.
    static Report Import(std::string_view csv, const std::filesystem::path& savePath, const LogLine& log);
    // The file of one column: its cells from the third row on, one per line. A line break
    // inside a cell is written as "\n", the form the game's text files use.
    static std::string ColumnText(const std::vector<Row>& rows, size_t column);
};

}  // namespace Translations
