/*
 * Reads rows of the store's table straight from the bytes of an SQLite file, without the SQLite
 * library, so rows survive damage to the pages that lead to them. ReadRows loads the file and its
 * log into Pages, gathers the free pages, then visits the remaining pages in number order. On
 * index b-tree pages each cell goes through Payload, which joins its overflow chain, and
 * ParseRecord, which accepts only records shaped like the table's. Every size and page number read
 * is treated as possibly damaged: a bad cell or page is skipped and the scan goes on.
 */
#include "engine/prefs/StorePages.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

namespace Engine::StorePages {
namespace {

// The length is given because the sixteenth byte is a NUL, where a view built from the bare
// literal would end.
constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr size_t kFileHeaderSize = 100;
constexpr size_t kWalHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint8_t kIndexInterior = 0x02;
constexpr uint8_t kIndexLeaf = 0x0a;
constexpr int kColumns = 3;  // key, kind, value

uint32_t Big16(const unsigned char* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t Big32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, so a missing log simply leaves the database
    // file's own pages in use.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// The pages as the file has them now: the database file, with the pages of the write-ahead
// log's committed frames in place of their older copies.
class Pages {
public:
    bool Load(const std::filesystem::path& path) {
        file_ = ReadFile(path);
        if (file_.size() < kFileHeaderSize || std::string_view(file_).substr(0, kMagic.size()) != kMagic) return false;
        const auto* header = reinterpret_cast<const unsigned char*>(file_.data());
        pageSize_ = Big16(header + 16);
        // 65536 does not fit the two-byte field, so the format stores it as 1.
        if (pageSize_ == 1) pageSize_ = 65536;
        if (pageSize_ < 512 || pageSize_ > 65536 || !std::has_single_bit(pageSize_)) return false;
        count_ = static_cast<uint32_t>(file_.size() / pageSize_);
        // Needs pageSize_, and must run before page 1 is fetched: the log may hold a newer page 1,
        // and may change count_.
        LoadLog(path.string() + "-wal");
        const unsigned char* first = Page(1);
        if (!first || std::memcmp(first, kMagic.data(), kMagic.size()) != 0) return false;
        // Byte 20 is the space reserved at the end of each page; cells and overflow content stop
        // before it.
        usable_ = pageSize_ - first[20];
        // UTF-8 text only, as the store writes it.
        if (usable_ < 480 || (Big32(first + 56) != 1 && Big32(first + 56) != 0)) return false;
        return true;
    }

    uint32_t Count() const { return count_; }
    uint32_t Usable() const { return usable_; }
    const unsigned char* Page(uint32_t number) const {
        // Page numbers start at 1. Numbers taken from damaged pages arrive here unchecked, so
        // callers must handle nullptr.
        if (number == 0 || number > count_) return nullptr;
        if (auto it = logged_.find(number); it != logged_.end())
            return reinterpret_cast<const unsigned char*>(log_.data() + it->second);
        size_t at = static_cast<size_t>(number - 1) * pageSize_;
        // The log can raise count_ beyond the end of the file, so a page may be counted yet be in
        // neither.
        if (at + pageSize_ > file_.size()) return nullptr;
        return reinterpret_cast<const unsigned char*>(file_.data() + at);
    }

private:
    // The committed frames of the log: those whose salts match its header and whose checksums
    // chain, up to the last one that ends a transaction.
    void LoadLog(const std::string& path) {
        log_ = ReadFile(path);
        if (log_.size() < kWalHeaderSize) return;
        const auto* header = reinterpret_cast<const unsigned char*>(log_.data());
        const uint32_t magic = Big32(header);
        // The mask accepts both forms of the magic number; its lowest bit tells which byte order
        // the checksums use.
        if ((magic & 0xfffffffe) != 0x377f0682 || Big32(header + 8) != pageSize_) return;
        const bool bigEndian = magic & 1;
        // The two sums run on from the header through every frame, so a frame matches only if all
        // before it did.
        uint32_t s1 = 0, s2 = 0;
        auto sum = [&](const unsigned char* p, size_t n) {
            for (size_t i = 0; i + 8 <= n; i += 8) {
                uint32_t a = bigEndian ? Big32(p + i) : (p[i] | p[i + 1] << 8 | p[i + 2] << 16 | static_cast<uint32_t>(p[i + 3]) << 24);
                uint32_t b = bigEndian ? Big32(p + i + 4)
                                       : (p[i + 4] | p[i + 5] << 8 | p[i + 6] << 16 | static_cast<uint32_t>(p[i + 7]) << 24);
                // The order matters, as s2 takes in the new s1. From zero, the words 1 and 2 give
                // s1 = 1 and s2 = 3; the same pair again gives 5 and 10.
                s1 += a + s2;
                s2 += b + s1;
            }
        };
        sum(header, 24);
        if (s1 != Big32(header + 24) || s2 != Big32(header + 28)) return;
        std::unordered_map<uint32_t, size_t> pending;
        for (size_t at = kWalHeaderSize; at + kFrameHeaderSize + pageSize_ <= log_.size(); at += kFrameHeaderSize + pageSize_) {
            const auto* frame = reinterpret_cast<const unsigned char*>(log_.data() + at);
            // A log is reused from its start, so older frames can follow the current ones; their
            // different salts end the scan.
            if (std::memcmp(frame + 8, header + 16, 8) != 0) break;
            // Only the first 8 bytes of the frame header are summed, then the page; the salts and
            // the checksum itself are left out.
            sum(frame, 8);
            sum(frame + kFrameHeaderSize, pageSize_);
            if (s1 != Big32(frame + 16) || s2 != Big32(frame + 20)) break;
            pending[Big32(frame)] = at + kFrameHeaderSize;
            // A nonzero size marks the last frame of a transaction and gives the database's length
            // in pages. Until one comes, frames stay in pending, and those after the last commit
            // are dropped.
            if (uint32_t pages = Big32(frame + 4); pages != 0) {
                for (const auto& [number, offset] : pending) logged_[number] = offset;
                pending.clear();
                count_ = pages;
            }
        }
    }

    std::string file_;
    std::string log_;
    std::unordered_map<uint32_t, size_t> logged_;  // page -> offset of its newest committed copy
    uint32_t pageSize_ = 0;
    uint32_t usable_ = 0;
    uint32_t count_ = 0;
};

// A variable-length integer of the file format; false past `end`.
bool ReadVarint(const unsigned char*& p, const unsigned char* end, uint64_t& out) {
    out = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= end) return false;
        const unsigned char byte = *p++;
        // Eight bytes give 7 bits each and the ninth all 8, making 64. For example 0x81 0x00 is 1
        // << 7 | 0 = 128.
        if (i == 8) {
            out = out << 8 | byte;
            return true;
        }
        out = out << 7 | (byte & 0x7f);
        if (!(byte & 0x80)) return true;
    }
    return true;
}

// The free pages (their rows are stale): the trunk pages of the free list and the pages they list.
std::set<uint32_t> FreePages(const Pages& pages) {
    std::set<uint32_t> free;
    const unsigned char* first = pages.Page(1);
    uint32_t trunk = Big32(first + 32);
    // The insert fails on a trunk page already seen, which ends a list that loops.
    while (trunk != 0 && free.insert(trunk).second) {
        const unsigned char* page = pages.Page(trunk);
        if (!page) break;
        const uint32_t listed = Big32(page + 4);
        // Keeps the entries inside the page: with 4096 usable bytes, at most 1022 four-byte
        // numbers follow the 8-byte head.
        if (listed > pages.Usable() / 4 - 2) break;
        for (uint32_t i = 0; i < listed; ++i) free.insert(Big32(page + 8 + 4 * i));
        trunk = Big32(page);
    }
    return free;
}

// A cell's whole payload: its local part, then its overflow chain.
std::optional<std::string> Payload(const Pages& pages, const unsigned char* page, const unsigned char* at) {
    const unsigned char* end = page + pages.Usable();
    uint64_t size = 0;
    if (!ReadVarint(at, end, size) || size > (uint64_t{1} << 31)) return std::nullopt;
    const uint64_t usable = pages.Usable();
    // With 4096 usable bytes most is 1002 and least 489. A payload of 5000 keeps 489 + 4511 % 4092
    // = 908 bytes here, and the other 4092 fill one overflow page. For 2000 the formula gives
    // 2000, over most, so 489 stay.
    const uint64_t most = (usable - 12) * 64 / 255 - 23;
    const uint64_t least = (usable - 12) * 32 / 255 - 23;
    uint64_t local = size;
    if (size > most) {
        local = least + (size - least) % (usable - 4);
        if (local > most) local = least;
    }
    // When the payload spills, the four bytes after the local part must fit too: they hold the
    // first overflow page's number.
    if (at + local > end || (local < size && at + local + 4 > end)) return std::nullopt;
    std::string payload(reinterpret_cast<const char*>(at), local);
    if (local == size) return payload;
    uint32_t next = Big32(at + local);
    std::set<uint32_t> seen;
    while (payload.size() < size) {
        const unsigned char* overflow = pages.Page(next);
        // A missing page or a chain that loops rejects the whole cell, as a shortened value could
        // pass for a real one.
        if (!overflow || !seen.insert(next).second) return std::nullopt;
        const size_t take = std::min<uint64_t>(size - payload.size(), usable - 4);
        payload.append(reinterpret_cast<const char*>(overflow + 4), take);
        next = Big32(overflow);
    }
    return payload;
}

// A column's bytes by its serial type; nothing for a type no record holds.
std::optional<uint64_t> ColumnSize(uint64_t type) {
    // Types 8 and 9 take no bytes because the type itself is the value, 0 or 1.
    static constexpr uint64_t kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kFixed[type];
    if (type < 12) return std::nullopt;
    // Even types are blobs and odd ones text: 17 is two bytes of text, 18 a three-byte blob, 13 an
    // empty text.
    return (type - 12) / 2;
}

// The caller must have checked that size bytes are readable at p; nothing here does.
Column ColumnValue(uint64_t type, const unsigned char* p, uint64_t size) {
    Column column;
    if (type == 0) return column;
    if (type == 8 || type == 9) {
        column.type = Column::Type::Integer;
        column.integer = type == 9;
    } else if (type <= 6) {
        column.type = Column::Type::Integer;
        // Starting from all ones keeps short negative numbers negative: the single byte 0xFE
        // becomes -2.
        uint64_t bits = p[0] & 0x80 ? ~uint64_t{0} : 0;  // sign-extended
        for (uint64_t i = 0; i < size; ++i) bits = bits << 8 | p[i];
        column.integer = static_cast<int64_t>(bits);
    } else if (type == 7) {
        column.type = Column::Type::Real;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 8 | p[i];
        column.real = std::bit_cast<double>(bits);
    } else {
        column.type = type % 2 ? Column::Type::Text : Column::Type::Blob;
        column.bytes.assign(reinterpret_cast<const char*>(p), size);
    }
    return column;
}

// A record of the table: a text key, an integer kind and any value, filling its payload exactly.
std::optional<Row> ParseRecord(const std::string& payload) {
    const auto* begin = reinterpret_cast<const unsigned char*>(payload.data());
    const unsigned char* end = begin + payload.size();
    const unsigned char* at = begin;
    uint64_t headerSize = 0;
    // The header size counts its own bytes. Key "ab", kind 1 and value 5 can be stored as 4, 17,
    // 9, 1, then 'a', 'b', 5: a header of four bytes and a body of three.
    if (!ReadVarint(at, end, headerSize) || headerSize > payload.size()) return std::nullopt;
    uint64_t types[kColumns];
    int count = 0;
    while (at < begin + headerSize) {
        // Reading stops at the header's end, so a type cannot run on into the body, and a fourth
        // column rejects the record.
        if (count == kColumns || !ReadVarint(at, begin + headerSize, types[count])) return std::nullopt;
        ++count;
    }
    if (count != kColumns) return std::nullopt;
    const bool textKey = types[0] >= 13 && types[0] % 2 == 1;
    const bool integerKind = (types[1] >= 1 && types[1] <= 6) || types[1] == 8 || types[1] == 9;
    if (!textKey || !integerKind) return std::nullopt;
    const unsigned char* body = begin + headerSize;
    Column columns[kColumns];
    for (int i = 0; i < kColumns; ++i) {
        std::optional<uint64_t> size = ColumnSize(types[i]);
        if (!size || *size > static_cast<uint64_t>(end - body)) return std::nullopt;
        columns[i] = ColumnValue(types[i], body, *size);
        body += *size;
    }
    // Leftover bytes mean the sizes do not describe this payload, so it is not taken for a row.
    if (body != end) return std::nullopt;
    return Row{std::move(columns[0].bytes), columns[1].integer, std::move(columns[2]), 0};
}

}  // namespace

// Rows come in page order, not key order, and a key may appear more than once; each row carries
// its page number so the caller can tell copies apart.
std::vector<Row> ReadRows(const std::filesystem::path& path) {
    std::vector<Row> rows;
    Pages pages;
    if (!pages.Load(path)) return rows;
    const std::set<uint32_t> free = FreePages(pages);
    for (uint32_t number = 1; number <= pages.Count(); ++number) {
        if (free.count(number)) continue;
        const unsigned char* page = pages.Page(number);
        if (!page) continue;
        // On page 1 the b-tree header follows the 100-byte file header, but cell offsets still
        // count from the start of the page.
        const uint32_t start = number == 1 ? kFileHeaderSize : 0;
        const uint8_t type = page[start];
        // Interior pages of an index b-tree hold rows of their own, so both kinds are read. An
        // overflow page may begin with the same byte, which is why the checks below must cope with
        // arbitrary bytes.
        if (type != kIndexInterior && type != kIndexLeaf) continue;
        const uint32_t headerSize = type == kIndexInterior ? 12 : 8;
        const uint32_t cells = Big16(page + start + 3);
        const uint32_t pointers = start + headerSize;
        if (pointers + 2 * cells > pages.Usable()) continue;
        for (uint32_t i = 0; i < cells; ++i) {
            const uint32_t offset = Big16(page + pointers + 2 * i);
            // An offset into the headers or the pointer array cannot be a cell.
            if (offset < pointers + 2 * cells || offset >= pages.Usable()) continue;
            // An interior cell starts with its left child's page number.
            const uint32_t skip = type == kIndexInterior ? 4 : 0;
            if (offset + skip >= pages.Usable()) continue;
            std::optional<std::string> payload = Payload(pages, page, page + offset + skip);
            if (!payload) continue;
            if (std::optional<Row> row = ParseRecord(*payload)) {
                row->page = number;
                rows.push_back(std::move(*row));
            }
        }
    }
    return rows;
}

}  // namespace Engine::StorePages
