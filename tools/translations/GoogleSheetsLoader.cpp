/*
 * Turns comma-separated text into one text file per language column. ParseCsv first reads the
 * whole text into a rectangular table; Import then checks the header row for doubled languages,
 * and only after that goes through the columns again to write the files, with ColumnText making
 * their content. Both passes trim, lower and check a header the same way, so they agree on its
 * code. Outcomes go to the returned Report and the log callback.
 */
#include "tools/translations/GoogleSheetsLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <system_error>

namespace Translations {
namespace {

// Plain ranges, because std::isalpha depends on the C locale and this check decides what may
// become a folder name.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127
    // become where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

// One pass over the bytes with a single mode switch, quoted. For the input a,"b,c" the first comma
// ends a cell, while the second is inside quotes and is kept, giving the two cells a and b,c.
CsvResult ParseCsv(std::string_view text) {
    CsvResult result;
    Row row;
    std::string cell;
    bool quoted = false;       // inside a quoted cell
    bool cellStarted = false;  // the record has a cell under way (for the last record)
    size_t quoteLine = 0, line = 1;
    const auto endCell = [&] {
        row.push_back(std::move(cell));
        // A moved-from string has unspecified content; the clear makes it empty, which the
        // opening-quote test below relies on.
        cell.clear();
    };
    const auto endRecord = [&] {
        endCell();
        result.rows.push_back(std::move(row));
        row.clear();
        cellStarted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes count too, so quoteLine matches the line seen in a
                // text editor.
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        if (c == '"' && cell.empty()) {
            quoted = true;
            quoteLine = line;
            // Set even if the cell turns out empty, so a last record holding just "" is not lost.
            cellStarted = true;
        } else if (c == ',') {
            endCell();
            cellStarted = true;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            // Steps over the LF of a CRLF pair so that it does not end a second, empty record. A
            // CR without an LF is kept as cell text.
            if (c == '\r') ++i;
            ++line;
            endRecord();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) {
        result.rows.clear();
        result.error = fmt::format("the quoted cell that starts on line {} is never closed", quoteLine);
        return result;
    }
    // A last record without a line break; a final line break ends the last record.
    if (cellStarted || !row.empty()) endRecord();
    size_t width = 0;
    for (const Row& r : result.rows) width = std::max(width, r.size());
    for (Row& r : result.rows) r.resize(width);
    return result;
}

// Splits at "-" and "_", then checks each part. "es-419" passes, as digits are allowed after the
// first part; "419" fails. Empty text, or "en-", yields an empty part and fails on length.
bool IsLanguageCode(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '-' || text[i] == '_') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() > 3) return false;
    for (size_t p = 0; p < parts.size(); ++p) {
        const std::string_view part = parts[p];
        const size_t shortest = 2, longest = p == 0 ? 3 : 8;
        if (part.size() < shortest || part.size() > longest) return false;
        for (char c : part) {
            if (!IsAsciiLetter(c) && (p == 0 || !IsAsciiDigit(c))) return false;
        }
    }
    return true;
}

std::string GoogleSheetsLoader::ColumnText(const std::vector<Row>& rows, size_t column) {
    std::string text;
    // The first two rows are the header and the translators' note, so a sheet with only those
    // gives an empty file.
    for (size_t r = 2; r < rows.size(); ++r) {
        const std::string& cell = column < rows[r].size() ? rows[r][column] : std::string();
        for (size_t i = 0; i < cell.size(); ++i) {
            // Drops the CR of a CRLF pair and lets the LF write the escape, so the pair gives one
            // "\n" and not two.
            if (cell[i] == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') continue;
            if (cell[i] == '\n' || cell[i] == '\r') text += "\\n";
            else text += cell[i];
        }
        text += '\n';
    }
    return text;
}

GoogleSheetsLoader::Report GoogleSheetsLoader::Import(std::string_view csv, const std::filesystem::path& savePath,
                                                      const LogLine& log) {
    Report report;
    CsvResult sheet = ParseCsv(csv);
    if (!sheet.error.empty()) {
        report.error = sheet.error;
        log(true, "the sheet cannot be read: " + sheet.error);
        return report;
    }
    const size_t columns = sheet.rows.empty() ? 0 : sheet.rows.front().size();
    // Two columns of one language would write one file twice, the later silently replacing the
    // earlier: such a sheet is refused before anything is written.
    std::map<std::string, size_t> firstColumnOf;
    for (size_t column = 0; column < columns; ++column) {
        // Lowered and trimmed, so "en" and "EN " collide: with these as the first two headers, the
        // error names columns 1 and 2 and the code "en". Blank or refused headers may repeat,
        // since they write no file.
        const std::string code = Lower(TrimSpaces(sheet.rows.front()[column]));
        if (code.empty() || !IsLanguageCode(code)) continue;
        auto [first, added] = firstColumnOf.try_emplace(code, column);
        if (added) continue;
        report.error = fmt::format(kDoubledLanguage, first->second + 1, sheet.rows.front()[first->second], column + 1,
                                   sheet.rows.front()[column], code);
        log(true, fmt::format(kRefusedSheet, report.error));
        return report;
    }
    for (size_t column = 0; column < columns; ++column) {
        // The view points into sheet.rows, which must stay unchanged while it is in use.
        const std::string_view header = TrimSpaces(sheet.rows.front()[column]);
        if (header.empty()) {
            log(false, kSkippedColumn);
            ++report.skipped;
            continue;
        }
        const std::string code = Lower(header);
        if (!IsLanguageCode(code)) {
            log(true, fmt::format(kRefusedColumn, column + 1, header));
            ++report.failed;
            continue;
        }
        const std::filesystem::path folder = savePath / code;
        const std::filesystem::path file = folder / kTranslationsFile;
        std::error_code ec;
        // The error_code overload reports failure through ec instead of throwing, so the loop can
        // go on to the next column.
        std::filesystem::create_directories(folder, ec);
        // Binary mode keeps each line end a single LF on Windows too; trunc replaces an earlier
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << ColumnText(sheet.rows, column);
        // Closing flushes the buffer, so a write error that appears only then is still seen by the
        // test below.
        out.close();
        if (ec || !out) {
            log(true, kWrongFile);
            ++report.failed;
            continue;
        }
        log(false, folder.string());
        log(false, kDataSaved + file.string());
        report.written.push_back(file.string());
    }
    return report;
}

}  // namespace Translations
