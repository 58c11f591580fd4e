/*
 * Keeps preferences in memory as typed slots and mirrors them to one SQLite file. Setters change a
 * slot and list it in dirty_; getters read slots_ without touching the file. Save writes the dirty
 * slots on the calling thread, while SaveInBackground copies them into a batch that RunWriter
 * writes on its own thread, with Restore making them dirty again after a failure. mutex_ guards
 * the slots, dbMutex_ the connection and queueMutex_ the queue; where the first two are held
 * together, mutex_ is taken first. Opening a damaged file salvages its readable rows, moves it
 * aside and starts a fresh one.
 */
#include "engine/prefs/PreferencesStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/StorePages.h"

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
// How long a statement waits for a lock held by another connection before it gives up with
// SQLITE_BUSY. A save on the calling thread can be held up this long.
constexpr int kBusyTimeoutMs = 200;
constexpr size_t kMaxReasonLength = 200;
constexpr const char* kCorruptSuffix = ".corrupt-";
// The names SQLite derives for its side files by appending to the database path. MoveAside renames
// these along with the main file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
// The write-ahead log is folded into the file every this many pages and cut back to this size
// after, so a long run of saves does not leave a log many times the size of the store.
constexpr int kCheckpointPages = 256;
// 1 << 20 is 1,048,576 bytes, which equals 256 pages at SQLite's default page size of 4096.
constexpr int kJournalSizeLimit = 1 << 20;
constexpr const char* kNewerSchemaReason =
    "the store was written by a newer version of the game and is only read";

// WITHOUT ROWID keeps the whole table in a single b-tree with no separate index, so a store of
// this schema has exactly one row in sqlite_schema; SalvagePages relies on that. The value column
// declares no type, so SQLite keeps the storage class a value was bound with, and RowValue can
// check it against kind.
constexpr const char* kCreateSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK(kind IN (0, 1, 2)), value)"
    " WITHOUT ROWID;";
// Must end in its group of placeholders, and those must stay unnumbered: OpenFile appends further
// groups to this text to build the many-row insert.
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)";
constexpr int kRowsPerInsert = 64;
constexpr const char* kEraseSql = "DELETE FROM prefs WHERE key = ?1";

// The stored kinds; the numbers are on disk.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// Only these mean the file itself is bad; anything else (busy, no permission, I/O error) leaves
// the file alone.
bool IsDamage(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff gives 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A prepared statement finalized at the end of its scope. If preparing fails, stmt stays null and
// rc keeps the error, which Step then returns instead of stepping, so callers need to check only
// the result of Step.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int Step() { return rc = stmt ? sqlite3_step(stmt) : rc; }
};

// SQLite may leave no handle at all when opening fails for lack of memory; the text then comes
// from the code alone.
std::string ErrorText(sqlite3* db, int rc) {
    return fmt::format("{} ({})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // Asked for after the text, since sqlite3_column_text may convert the value and the size must
    // be that of the converted UTF-8. Using the size rather than a terminator keeps a string with
    // embedded zero characters whole.
    int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// UTC to the second, with no separators that would be awkward in a file name. Two calls within one
// second give the same text, so MoveAside adds a counter when needed.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return fmt::format("{:%Y%m%dT%H%M%S}Z", fmt::gmtime(now));
}

}  // namespace

PreferencesStore::PreferencesStore() = default;

// Batches already queued are still written, but slots that are only in dirty_ are not: whoever
// owns the store saves before destroying it. The flag is set under queueMutex_ so that the writer
// cannot test it, miss the change and then sleep through the notification.
PreferencesStore::~PreferencesStore() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    if (writer_.joinable()) writer_.join();  // the writer empties its queue first
    CloseFile();
}

// Replaces whatever was open, dropping its unsaved changes. True means a file is open, including
// one that is only read; false means the store works in memory alone, where getters and setters
// still function but saves report failure.
bool PreferencesStore::Open(const fs::path& path) {
    // Comes before the locks: the writer needs dbMutex_ and then mutex_ to finish a batch, so
    // waiting with either held would never end.
    WaitForBackgroundSaves();
    std::lock_guard lock(mutex_);
    std::lock_guard db(dbMutex_);
    CloseFile();
    // dirty_ holds pointers to entries of slots_, so the two are emptied together wherever the
    // slots are dropped.
    slots_.clear();
    dirty_.clear();
    clearOnSave_ = false;
    saveFailureLogged_ = false;
    readOnly_ = false;
    warnedKeys_.clear();
    path_ = path;

    std::string why;
    OpenResult result = OpenFile(path, why);
    if (result == OpenResult::Damaged) {
        SlotMap salvaged;
        if (db_) {
            // The rows are read through SQL first, then the raw pages add keys that the SQL scans
            // did not reach. Both need the connection, so they run before CloseFile.
            salvaged = SalvageRows();
            SalvagePages(path, salvaged);
        }
        // The connection must be gone before the rename: one still open would go on using its log
        // and journal under the old names, next to the fresh file.
        CloseFile();
        slots_.clear();
        readOnly_ = false;
        std::string renameError;
        fs::path aside = MoveAside(path, renameError);
        if (aside.empty()) {
            // What could be read is kept in memory; the file stays as it is.
            slots_ = std::move(salvaged);
            // Pointers are taken only now that the entries have their final place in slots_.
            // Marking them dirty makes HasUnsavedChanges report that no file holds them.
            for (auto& entry : slots_) {
                entry.second.dirty = true;
                dirty_.push_back(&entry);
            }
            Log::ErrorF("PlayerPrefs: the store {} is damaged ({}) and cannot be moved aside ({}); "
                        "keeping preferences in memory only",
                        path.string(), why, renameError);
            return false;
        }
        Log::ErrorF("PlayerPrefs: the store {} is damaged ({}); moved it to {} and started a fresh store "
                    "with the {} values still readable",
                    path.string(), why, aside.string(), salvaged.size());
        // The path is free now, so this creates an empty store with the current schema.
        result = OpenFile(path, why);
        if (result == OpenResult::Ok) {
            slots_ = std::move(salvaged);
            for (auto& entry : slots_) {
                entry.second.dirty = true;
                dirty_.push_back(&entry);
            }
            // Writes directly because Save would take mutex_ again, which is already held here.
            // The rows point into slots_, which stays unchanged until the write is over.
            std::vector<Row> rows;
            rows.reserve(dirty_.size());
            for (const auto* entry : dirty_) rows.emplace_back(&entry->first, &entry->second.value);
            if (WriteRows(false, std::move(rows))) {
                for (auto* entry : dirty_) entry->second.dirty = false;
                dirty_.clear();
            } else {
                // They stay pending: the next save writes them.
                LogSaveFailure(sqlite3_errmsg(db_));
                // The message was read first because a ROLLBACK would replace it. Some errors, a
                // full disk among them, can make SQLite roll back by itself, and a failed BEGIN
                // opens nothing; autocommit is off only if a transaction is still open.
                if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
    }
    // db_ has to end up null here, as that is how Save and SaveInBackground recognize a store
    // without a file.
    if (result != OpenResult::Ok) {
        CloseFile();
        slots_.clear();
        dirty_.clear();
        readOnly_ = false;
        Log::ErrorF("PlayerPrefs: cannot open the store {} ({}); keeping preferences in memory only", path.string(),
                    why);
        return false;
    }
    if (readOnly_)
        Log::WarningF("PlayerPrefs: {}: {}; changes are kept in memory only", path.string(), kNewerSchemaReason);
    return true;
}

// Checks the file from the outside in: version, integrity, tables, columns, and only then changes
// settings and loads rows. Damaged makes Open salvage the file and move it aside, while Unusable
// leaves it in place. A failure may leave db_ open and slots_ partly filled, so the caller cleans
// up both.
PreferencesStore::OpenResult PreferencesStore::OpenFile(const fs::path& path, std::string& why) {
    // The connection is only used under mutex_, so SQLite's own locking is not needed.
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // SQLite usually provides a handle even when opening fails. It is needed for the message here,
    // and CloseFile releases it later.
    if (rc != SQLITE_OK) {
        why = ErrorText(db_, rc);
        return OpenResult::Unusable;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // A read that did not step through: why, and whether the file is damaged or only unusable.
    auto stepFailed = [&](const Statement& q) {
        why = ErrorText(db_, q.rc);
        return IsDamage(q.rc) ? OpenResult::Damaged : OpenResult::Unusable;
    };

    // What is there: our schema, an empty file, or something else.
    int version = 0;
    {
        // The first read of the file's content: one that is not a database fails here with
        // SQLITE_NOTADB. An empty file, such as PlayerPrefs creates to set its permissions, reads
        // as version 0. The inner scopes finalize each query before the journal mode is changed
        // below, which SQLite refuses while a read is in progress.
        Statement q(db_, "PRAGMA user_version");
        if (q.Step() != SQLITE_ROW) return stepFailed(q);
        version = sqlite3_column_int(q.stmt, 0);
    }
    {
        Statement q(db_, "PRAGMA integrity_check");
        // A sound file gives the single row "ok". Otherwise the first row alone is reported, put
        // on one line and cut to the length limit for the log.
        if (q.Step() != SQLITE_ROW) return stepFailed(q);
        std::string verdict = ColumnText(q.stmt, 0);
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            if (verdict.size() > kMaxReasonLength) verdict.resize(kMaxReasonLength);
            why = "integrity check: " + verdict;
            return OpenResult::Damaged;
        }
    }
    int tables = 0;
    {
        Statement q(db_, "SELECT count(*) FROM sqlite_schema");
        if (q.Step() != SQLITE_ROW) return stepFailed(q);
        tables = sqlite3_column_int(q.stmt, 0);
    }
    // Both conditions count: version 0 with no tables is a new file, but version 0 with a table
    // belongs to something else and ends below as an unknown schema.
    bool fresh = version == 0 && tables == 0;
    // A newer game's file is read for what this one knows and left exactly as it is: the
    // player may go back to that version.
    if (version > kSchemaVersion) {
        // Returns before any statement that writes, and before the insert and delete statements
        // are prepared, so upsert_, upsertMany_ and erase_ stay null. Saves must therefore test
        // readOnly_ before they reach WriteRows.
        readOnly_ = true;
        // Extra columns are allowed as long as the three known ones exist. SalvageRows fits here
        // because it passes over rows of unknown kinds and a failed scan does not fail the
        // opening.
        Statement q(db_, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'kind', 'value')");
        if (q.Step() == SQLITE_ROW && sqlite3_column_int(q.stmt, 0) == 3) slots_ = SalvageRows();
        return OpenResult::Ok;
    }
    if (!fresh) {
        if (version != kSchemaVersion) {
            why = fmt::format("unknown schema version {}", version);
            return OpenResult::Damaged;
        }
        // Names are joined in declared order, each followed by a comma, so a missing, added or
        // reordered column changes the text.
        Statement q(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
        std::string columns;
        while (q.Step() == SQLITE_ROW) columns += ColumnText(q.stmt, 0) + ",";
        if (q.rc != SQLITE_DONE) return stepFailed(q);
        if (columns != "key,kind,value,") {
            why = columns.empty() ? std::string("no prefs table") : "unexpected columns " + columns;
            return OpenResult::Damaged;
        }
    }

    // The write-ahead log keeps a commit atomic across a crash; FULL syncs it on every commit
    // so a power cut does not lose it either. Where the log is not available the rollback
    // journal gives the same guarantee. Zeroing freed space (on in Debian's build) buys a
    // preferences file nothing and costs a third of a large save.
    std::string settings = fmt::format(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA secure_delete = OFF; "
        "PRAGMA wal_autocheckpoint = {}; PRAGMA journal_size_limit = {};",
        kCheckpointPages, kJournalSizeLimit);
    char* error = nullptr;
    // The settings run on each opening because synchronous belongs to the connection and is not
    // stored in the file. journal_mode returns the mode in effect as a row, ignored here, so a
    // file system without log support does not by itself fail the opening.
    rc = sqlite3_exec(db_, settings.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        why = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    if (fresh) {
        // Table and version are committed together. A crash between two separate commits could
        // leave a table with version 0, which the next start would treat as damage.
        std::string create = fmt::format("BEGIN; {} PRAGMA user_version = {}; COMMIT;", kCreateSql, kSchemaVersion);
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            why = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            return OpenResult::Unusable;
        }
    }

    if (!LoadRows(why)) return OpenResult::Damaged;

    // Gives 64 groups of three placeholders, 192 parameters in all, numbered by SQLite from 1 in
    // order. WriteRows binds by those positions.
    std::string upsertMany = kUpsertSql;
    for (int i = 1; i < kRowsPerInsert; ++i) upsertMany += ", (?, ?, ?)";
    // These three live as long as the connection, which is what the PERSISTENT hint tells SQLite.
    // Each is prepared only if the one before succeeded, so rc holds the first error.
    rc = sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, upsertMany.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &upsertMany_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kEraseSql, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
    if (rc != SQLITE_OK) {
        why = ErrorText(db_, rc);
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

// Turns a live result column into the form StorePages yields, so that rows from SQL and rows from
// raw pages pass the same checks. A blob's bytes are not copied, as no kind accepts one.
std::optional<PreferencesStore::Value> PreferencesStore::RowValue(sqlite3_stmt* stmt, int kindColumn, int valueColumn) {
    using Type = StorePages::Column::Type;
    StorePages::Column value;
    // The type is asked for before the value, since reading a column as text may convert it and
    // make its type meaningless.
    switch (sqlite3_column_type(stmt, valueColumn)) {
        case SQLITE_INTEGER:
            value.type = Type::Integer;
            value.integer = sqlite3_column_int64(stmt, valueColumn);
            break;
        case SQLITE_FLOAT:
            value.type = Type::Real;
            value.real = sqlite3_column_double(stmt, valueColumn);
            break;
        case SQLITE_TEXT:
            value.type = Type::Text;
            value.bytes = ColumnText(stmt, valueColumn);
            break;
        case SQLITE_BLOB: value.type = Type::Blob; break;
        default: break;
    }
    return RowValue(sqlite3_column_int64(stmt, kindColumn), std::move(value));
}

// Accepts a value only if its storage class fits its kind; anything else gives nullopt, which
// callers treat as a row without a usable value.
std::optional<PreferencesStore::Value> PreferencesStore::RowValue(int64_t kind, StorePages::Column&& value) {
    using Type = StorePages::Column::Type;
    if (kind == kKindInt && value.type == Type::Integer) {
        // An integer beyond int is refused rather than cut down: 3000000000 yields no value.
        if (value.integer >= INT_MIN && value.integer <= INT_MAX) return Value(static_cast<int>(value.integer));
    } else if (kind == kKindFloat && value.type == Type::Null) {
        // SQLite has no NaN: it stores one as NULL.
        return Value(std::numeric_limits<float>::quiet_NaN());
    } else if (kind == kKindFloat && (value.type == Type::Real || value.type == Type::Integer)) {
        double v = value.type == Type::Real ? value.real : static_cast<double>(value.integer);
        // A finite number too large for a float is refused, for example 1e39 against a limit of
        // about 3.4e38, because converting it would be undefined. Infinities convert exactly and
        // pass.
        if (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max()) return Value(static_cast<float>(v));
    } else if (kind == kKindString && value.type == Type::Text) {
        return Value(std::move(value.bytes));
    }
    return std::nullopt;
}

// Fills slots_ from a file that passed the checks. One bad value costs only its key, but a scan
// that ends in an error fails the whole load and leaves no partial set behind.
bool PreferencesStore::LoadRows(std::string& why) {
    Statement q(db_, "SELECT key, kind, value FROM prefs");
    std::vector<std::string> skipped;
    while (q.Step() == SQLITE_ROW) {
        std::string key = ColumnText(q.stmt, 0);
        std::optional<Value> value = RowValue(q.stmt, 1, 2);
        if (!value) {
            skipped.push_back(std::move(key));
            continue;
        }
        // Clean from the start, as memory and file agree.
        slots_.insert_or_assign(std::move(key), Slot{std::move(*value), false});
    }
    if (q.rc != SQLITE_DONE) {
        why = ErrorText(db_, q.rc);
        slots_.clear();
        return false;
    }
    // Such a key reads as missing, so its feature's default applies.
    constexpr size_t kKeysNamed = 10;
    // With 12 mismatched rows, ten are named here and the line below reports "2 more".
    for (size_t i = 0; i < skipped.size() && i < kKeysNamed; ++i)
        Log::WarningF("PlayerPrefs: the stored value of \"{}\" does not match its kind; the default is used", skipped[i]);
    if (skipped.size() > kKeysNamed)
        Log::WarningF("PlayerPrefs: {} more stored values do not match their kind", skipped.size() - kKeysNamed);
    return true;
}

// Never fails: it returns what it could read, possibly nothing, and silently leaves out rows whose
// value does not fit its kind. If keys a to z are damaged around m, the first pass collects a to l
// and the second z back to n.
PreferencesStore::SlotMap PreferencesStore::SalvageRows() {
    // A scan stops at the first damaged page it meets; scanning from the other end as well
    // keeps everything on either side of it.
    SlotMap found;
    std::optional<std::string> forwardEnd;
    for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY key",
                            "SELECT key, kind, value FROM prefs ORDER BY key DESC"}) {
        Statement q(db_, sql);
        bool forward = !forwardEnd.has_value();
        std::string last;
        while (q.Step() == SQLITE_ROW) {
            std::string key = ColumnText(q.stmt, 0);
            // The second pass has reached keys the first one already read. The comparison works
            // because std::string and SQLite's default collation both order by bytes.
            if (!forward && forwardEnd && key <= *forwardEnd) break;
            // Recorded before the value is checked, so a row with an unusable value still moves
            // the boundary. It also has to precede the move of key below.
            last = key;
            if (std::optional<Value> value = RowValue(q.stmt, 1, 2))
                found.insert_or_assign(std::move(key), Slot{std::move(*value), false});
        }
        if (forward) {
            if (q.rc == SQLITE_DONE) break;  // read whole
            // Having a value here, even an empty one, is what marks the next pass as the backward
            // one.
            forwardEnd = last;
        }
    }
    return found;
}

// Adds to found only keys it lacks, so a row read through SQL wins over a copy found on a page.
// Needs db_ open, to confirm the schema before the file's pages are read.
void PreferencesStore::SalvagePages(const fs::path& path, SlotMap& found) {
    // Only a file of our own schema: its one b-tree of rows is the table's.
    {
        Statement q(db_, "SELECT (SELECT count(*) FROM sqlite_schema), "
                         "(SELECT group_concat(name) FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid))");
        if (q.Step() != SQLITE_ROW || sqlite3_column_int(q.stmt, 0) != 1 || ColumnText(q.stmt, 1) != "key,kind,value") return;
    }
    // A key lives on one page of the tree: one found on two with different values has a stale
    // copy on a page the damage cut off from the free list, and neither can be trusted.
    std::map<std::string, std::optional<Value>, std::less<>> onPages;
    for (StorePages::Row& row : StorePages::ReadRows(path)) {
        if (found.count(row.key)) continue;
        std::optional<Value> value = RowValue(row.kind, std::move(row.value));
        // Holding 5 on one page and 5 on another keeps the key; 5 and 7 empties its entry. An
        // emptied entry stays in the map, so a third copy cannot bring the key back.
        auto [it, inserted] = onPages.try_emplace(std::move(row.key), value);
        if (!inserted && it->second != value) it->second.reset();
    }
    size_t added = 0;
    for (auto& [key, value] : onPages) {
        if (!value) continue;
        found.insert_or_assign(key, Slot{std::move(*value), false});
        ++added;
    }
    if (added > 0) Log::WarningF("PlayerPrefs: {} values of {} read from its pages alone", added, path.string());
}

// Takes no lock and saves nothing: callers hold both mutexes, or have joined the writer as the
// destructor does. Statements go before the connection so that it can close at once. Finalizing
// null does nothing, so a second call is harmless.
void PreferencesStore::CloseFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(upsertMany_);
    sqlite3_finalize(erase_);
    upsert_ = upsertMany_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Returns the new path, or an empty one with error set if the main file could not be renamed.
fs::path PreferencesStore::MoveAside(const fs::path& path, std::string& error) {
    std::string base = path.string() + kCorruptSuffix + Timestamp();
    fs::path aside = base;
    std::error_code ec;
    // Two damaged files in one second must not overwrite each other.
    for (int n = 1; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n)
        aside = fmt::format("{}-{}", base, n);
    // The main file goes first: if it cannot be moved, its log and journal are still beside it
    // under their matching names.
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A stale log or journal left next to a fresh file would be replayed into it.
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = path.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, aside.string() + suffix, ec);
        if (ec) Log::WarningF("PlayerPrefs: cannot move {} aside: {}", companion.string(), ec.message());
    }
    return aside;
}

// Discards changes that were not saved; PlayerPrefs closes the store at quit only once none are
// left. Values set afterwards stay in memory until a new Open, which clears them.
void PreferencesStore::Close() {
    WaitForBackgroundSaves();
    std::lock_guard lock(mutex_);
    std::lock_guard db(dbMutex_);
    CloseFile();
    slots_.clear();
    dirty_.clear();
    clearOnSave_ = false;
    path_.clear();
}

// Also false after an Open that fell back to memory only.
bool PreferencesStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

fs::path PreferencesStore::Path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

// The one place setters and DeleteKey change a slot; the caller holds mutex_. Any earlier value is
// replaced, whatever its kind.
template <typename T>
void PreferencesStore::Put(std::string_view key, T&& value) {
    auto it = slots_.find(key);
    if (it == slots_.end()) it = slots_.emplace(std::string(key), Slot{}).first;
    it->second.value = std::forward<T>(value);
    // An entry is listed in dirty_ once, however often it changes: three writes to a key before a
    // save leave one pointer and store the last value.
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
}

// The pointer leads into slots_ and is good only while the caller holds mutex_. A key whose
// deletion is pending gives a monostate value, not null.
const PreferencesStore::Value* PreferencesStore::Find(std::string_view key) const {
    auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &it->second.value;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    Put(key, value);
}

// Warns once per key until the next Open, so a getter called each frame does not flood the log.
// GetIntInRange shares the same record. A deleted key counts as missing and gives no warning.
void PreferencesStore::WarnOfKind(std::string_view key, const Value& value, const char* wanted) const {
    if (std::holds_alternative<std::monostate>(value)) return;
    auto [it, first] = warnedKeys_.try_emplace(std::string(key), true);
    if (!first) return;
    const char* held = std::holds_alternative<int>(value) ? "an int" : std::holds_alternative<float>(value) ? "a float" : "a string";
    Log::WarningF("PlayerPrefs: \"{}\" holds {}, not {}; the default is used", key, held, wanted);
}

// Kinds are not converted: a key holding the float 2.0 gives the default here.
int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    if (v && !i) WarnOfKind(key, *v, "an int");
    return i ? *i : defaultValue;
}

int PreferencesStore::GetIntInRange(std::string_view key, int defaultValue, int minValue, int maxValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    if (v && !i) WarnOfKind(key, *v, "an int");
    if (!i) return defaultValue;
    // Both ends belong to the range. With 1..5, a stored 5 is returned and a stored 7 gives the
    // default; the stored value is not changed, and the default is not checked against the range.
    if (*i >= minValue && *i <= maxValue) return *i;
    if (warnedKeys_.try_emplace(std::string(key), true).second)
        Log::WarningF("PlayerPrefs: \"{}\" holds {}, outside {}..{}; the default {} is used", key, *i, minValue,
                      maxValue, defaultValue);
    return defaultValue;
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    Put(key, value);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    if (v && !f) WarnOfKind(key, *v, "a float");
    return f ? *f : defaultValue;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    // Copied because the slot outlives the characters the view points to.
    Put(key, std::string(value));
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    if (v && !s) WarnOfKind(key, *v, "a string");
    return s ? *s : std::string(defaultValue);
}

// True for a key of any kind, so the getter of another kind can still return its default.
bool PreferencesStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    return v && !std::holds_alternative<std::monostate>(*v);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(key);
    if (it == slots_.end() || std::holds_alternative<std::monostate>(it->second.value)) return;
    // The slot stays as a monostate marker, since removing it now would leave nothing to tell the
    // next save which row to delete from the file.
    Put(key, std::monostate{});
}

// Pending single changes are dropped, as the whole table will be emptied. Keys set afterwards
// survive: WriteRows empties the table first and then inserts them, in the same transaction.
void PreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    slots_.clear();
    dirty_.clear();
    clearOnSave_ = true;
}

size_t PreferencesStore::KeyCount() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& [key, slot] : slots_) n += std::holds_alternative<std::monostate>(slot.value) ? 0 : 1;
    return n;
}

// A batch handed to the writer no longer counts, so this can be false while it is still being
// written, and turns true again if that write fails.
bool PreferencesStore::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return !dirty_.empty() || clearOnSave_;
}

// The flag that keeps a failure from being logged repeatedly doubles as this state. Trying to save
// changes without an open file, or to a store that is only read, sets it too; a successful write
// or an Open clears it.
bool PreferencesStore::SavesFailing() const {
    std::lock_guard lock(mutex_);
    return saveFailureLogged_;
}

bool PreferencesStore::IsReadOnly() const {
    std::lock_guard lock(mutex_);
    return readOnly_;
}

// Reads the file and not the slots, so it takes only dbMutex_. Unsaved and queued changes are not
// seen; PlayerPrefs waits for the queue before calling.
int PreferencesStore::StoredInt(std::string_view key, int defaultValue) const {
    std::lock_guard db(dbMutex_);
    if (!db_) return defaultValue;
    Statement q(db_, "SELECT kind, value FROM prefs WHERE key = ?1");
    if (q.rc != SQLITE_OK ||
        sqlite3_bind_text64(q.stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK ||
        q.Step() != SQLITE_ROW)
        return defaultValue;
    std::optional<Value> value = RowValue(q.stmt, 0, 1);
    const int* i = value ? std::get_if<int>(&*value) : nullptr;
    return i ? *i : defaultValue;
}

void PreferencesStore::LogNotOpen() {
    if (!saveFailureLogged_) Log::Error("PlayerPrefs: no store file is open; preferences are not saved");
    saveFailureLogged_ = true;
}

// Logs only the first failure of a run, so repeated tries stay quiet until LogSaveSuccess ends it.
// The caller holds mutex_.
void PreferencesStore::LogSaveFailure(const std::string& why) {
    if (!saveFailureLogged_)
        Log::ErrorF("PlayerPrefs: saving {} failed: {}; the changes are kept and saved again later", path_.string(),
                    why);
    saveFailureLogged_ = true;
}

void PreferencesStore::LogSaveSuccess() {
    if (saveFailureLogged_) Log::InfoF("PlayerPrefs: saving {} works again", path_.string());
    saveFailureLogged_ = false;
}

// Both locks are held through the write, because the rows point into slots_; getters and setters
// on other threads wait until it ends.
bool PreferencesStore::Save() {
    // Queued batches hold older values and must land first, or they would overwrite the newer ones
    // written here. A batch that fails is back in dirty_ by the time this returns, so this save
    // includes it.
    WaitForBackgroundSaves();
    std::lock_guard lock(mutex_);
    if (dirty_.empty() && !clearOnSave_) return true;
    std::lock_guard db(dbMutex_);
    if (!db_) {
        LogNotOpen();
        return false;
    }
    if (readOnly_) {
        LogSaveFailure(kNewerSchemaReason);
        return false;
    }
    std::vector<Row> rows;
    rows.reserve(dirty_.size());
    for (const auto* entry : dirty_) rows.emplace_back(&entry->first, &entry->second.value);
    // On failure dirty_, clearOnSave_ and the slots are left as they were, so the next save tries
    // the same changes again.
    if (!WriteRows(clearOnSave_, std::move(rows))) {
        LogSaveFailure(sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    LogSaveSuccess();
    clearOnSave_ = false;
    for (auto* entry : dirty_) {
        entry->second.dirty = false;
        // A deletion marker is dropped only after the commit has removed its row. The key is
        // copied because the original lives in the entry being erased.
        if (std::holds_alternative<std::monostate>(entry->second.value)) slots_.erase(std::string(entry->first));
    }
    dirty_.clear();
    return true;
}

// Does not take dbMutex_, so the caller does not wait for a write in progress. The outcome is
// reported later, through the log and SavesFailing.
void PreferencesStore::SaveInBackground() {
    Batch batch;
    {
        std::lock_guard lock(mutex_);
        if (dirty_.empty() && !clearOnSave_) return;
        // db_ changes only under both locks, so this one is enough to read it.
        if (!db_) {
            LogNotOpen();
            return;
        }
        if (readOnly_) {
            LogSaveFailure(kNewerSchemaReason);
            return;
        }
        // The rows leave as a copy and count as saved; a failed write brings them back.
        batch.clearAll = clearOnSave_;
        batch.rows.reserve(dirty_.size());
        // The batch owns copies of keys and values, so the slots may change freely while it is
        // written. Deletion markers leave slots_ at once, and from then on the batch alone carries
        // the deletion.
        for (auto* entry : dirty_) {
            batch.rows.emplace_back(entry->first, entry->second.value);
            entry->second.dirty = false;
            if (std::holds_alternative<std::monostate>(entry->second.value)) slots_.erase(std::string(entry->first));
        }
        dirty_.clear();
        clearOnSave_ = false;
    }
    {
        // mutex_ has been released by now. The thread is started by the first batch, so a store
        // that never saves in the background has none.
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(batch));
        if (!writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
    }
    queueChanged_.notify_one();
}

// Waits for completion, not success. An empty queue alone is not enough, since the writer removes
// a batch before writing it; writing_ covers that gap. With no writer started it returns at once.
void PreferencesStore::WaitForBackgroundSaves() {
    std::unique_lock lock(queueMutex_);
    writerIdle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

// Writes batches one at a time in the order they were queued, and ends only when stopping_ is set
// and the queue is empty.
void PreferencesStore::RunWriter() {
    std::unique_lock lock(queueMutex_);
    while (true) {
        queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to write
        Batch batch = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        // Released for the write, so that further batches can be queued meanwhile.
        lock.unlock();
        bool written = false;
        std::string why;
        {
            std::lock_guard db(dbMutex_);
            if (db_) {
                std::vector<Row> rows;
                rows.reserve(batch.rows.size());
                // The rows point into batch, which this thread alone holds and leaves unchanged
                // until the write is done.
                for (const auto& [key, value] : batch.rows) rows.emplace_back(&key, &value);
                written = WriteRows(batch.clearAll, std::move(rows));
                if (!written) {
                    why = sqlite3_errmsg(db_);
                    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                }
            } else {
                why = "the store file was closed";
            }
        }
        {
            // Taken only after dbMutex_ is released. Save and Open take mutex_ first and dbMutex_
            // second, so holding them here in the opposite order could deadlock.
            std::lock_guard state(mutex_);
            if (written) {
                LogSaveSuccess();
            } else {
                LogSaveFailure(why);
                Restore(batch);
            }
        }
        lock.lock();
        // Cleared after Restore, so whoever waited finds failed changes pending again and can save
        // them.
        writing_ = false;
        if (queue_.empty()) writerIdle_.notify_all();
    }
}

// Makes a failed batch pending again without undoing later changes; the caller holds mutex_. If
// a=1 was in the batch and a is now 2 and dirty, the 2 stays; if a is still unchanged, it is
// simply marked dirty again.
void PreferencesStore::Restore(Batch& batch) {
    if (batch.clearAll) clearOnSave_ = true;
    for (auto& [key, value] : batch.rows) {
        auto it = slots_.find(key);
        if (it == slots_.end()) {
            // Gone since: deleted again (that delete is pending or being saved), or this was
            // the delete, which is pending once more.
            if (!std::holds_alternative<std::monostate>(value)) continue;
            // Brings back the deletion marker as clean, so that the lines below mark it dirty and
            // list it like any other entry.
            it = slots_.emplace(key, Slot{std::monostate{}, false}).first;
        }
        if (it->second.dirty) continue;  // changed since: the newer value is pending
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
}

// Fills three consecutive parameters from first, which counts from 1: key, kind, value. The value
// must not be a deletion marker, for which std::get below would throw. Returns the first error,
// leaving the reset to the caller.
int PreferencesStore::BindRow(sqlite3_stmt* stmt, int first, const std::string& key, const Value& value) {
    // SQLITE_STATIC: the slot outlives the statement step, and the bindings are cleared after.
    int rc = sqlite3_bind_text64(stmt, first, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK) return rc;
    if (const int* i = std::get_if<int>(&value)) {
        rc = sqlite3_bind_int(stmt, first + 1, kKindInt);
        return rc == SQLITE_OK ? sqlite3_bind_int(stmt, first + 2, *i) : rc;
    }
    if (const float* f = std::get_if<float>(&value)) {
        rc = sqlite3_bind_int(stmt, first + 1, kKindFloat);
        if (rc != SQLITE_OK) return rc;
        return std::isnan(*f) ? sqlite3_bind_null(stmt, first + 2) : sqlite3_bind_double(stmt, first + 2, *f);
    }
    const auto& text = std::get<std::string>(value);
    rc = sqlite3_bind_int(stmt, first + 1, kKindString);
    return rc == SQLITE_OK ? sqlite3_bind_text64(stmt, first + 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8)
                           : rc;
}

// Writes everything in one transaction. Needs dbMutex_ held, db_ open and the statements prepared.
// When it returns false a transaction may still be open: the caller reads the error message first,
// then rolls back.
bool PreferencesStore::WriteRows(bool clearAll, std::vector<Row> rows) {
    // Takes the result of the binding, so a failed bind skips the step but still resets the
    // statement. Clearing the bindings drops the pointers to keys and texts, which are valid only
    // during this call.
    auto run = [](sqlite3_stmt* stmt, int rc) {
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    // IMMEDIATE claims the write lock at the start, so another writer's lock shows up here, before
    // any row is handled.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (clearAll && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) return false;

    std::vector<Row> upserts;
    upserts.reserve(rows.size());
    for (const Row& row : rows) {
        if (!std::holds_alternative<std::monostate>(*row.second)) {
            upserts.push_back(row);
        } else if (!clearAll) {  // after DeleteAll the key is already gone from the file
            if (!run(erase_, sqlite3_bind_text64(erase_, 1, row.first->data(), row.first->size(), SQLITE_STATIC,
                                                 SQLITE_UTF8)))
                return false;
        }
    }
    // In key order the rows land in neighbouring pages: much less work for the B-tree.
    std::sort(upserts.begin(), upserts.end(), [](const Row& a, const Row& b) { return *a.first < *b.first; });
    size_t next = 0;
    // With 130 rows this loop runs twice for 128 of them, and the loop below writes the last 2
    // singly.
    for (; next + kRowsPerInsert <= upserts.size(); next += kRowsPerInsert) {
        int rc = SQLITE_OK;
        for (int r = 0; r < kRowsPerInsert && rc == SQLITE_OK; ++r) {
            const Row& row = upserts[next + static_cast<size_t>(r)];
            // Row r starts at parameter 3 * r + 1: row 0 uses 1 to 3, row 2 uses 7 to 9 and row 63
            // uses 190 to 192.
            rc = BindRow(upsertMany_, 3 * r + 1, *row.first, *row.second);
        }
        if (!run(upsertMany_, rc)) return false;
    }
    for (; next < upserts.size(); ++next) {
        if (!run(upsert_, BindRow(upsert_, 1, *upserts[next].first, *upserts[next].second))) return false;
    }
    // Nothing above is durable until this succeeds, so its result decides whether the save counts.
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace Engine
