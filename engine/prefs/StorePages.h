#pragma once
// Reads the rows of a damaged store straight from its pages, for what SQLite can no longer
// reach through the table's b-tree: a damaged interior page cuts every row below it off from
// a query, although the leaf pages holding them are whole.
//
// The store's table is its primary key's b-tree (WITHOUT ROWID), the only b-tree of the file
// besides the schema's, so every b-tree page of the index kind holds its rows: the scan reads
// each such page (leaf and interior, as the file and the committed frames of its write-ahead
// log have it now), skipping the free pages, whose rows are stale. A cell that does not parse
// whole (its page damaged, its overflow chain broken) gives nothing.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::StorePages {

// A stored value as its record holds it.
struct Column {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text or blob
};

struct Row {
    std::string key;
    int64_t kind = 0;
    Column value;
    uint32_t page = 0;  // where it was found
};

// Every (key, kind, value) row on the readable b-tree pages of the file at `path`; empty when
// its header cannot be read.
std::vector<Row> ReadRows(const std::filesystem::path& path);

}  // namespace Engine::StorePages
