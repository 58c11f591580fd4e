#pragma once
// One preferences file: the values live in memory, loaded whole when the file is opened, and
// a save writes the keys changed or deleted since the last save to SQLite in one transaction
// (write-ahead log, synchronous=FULL), so a killed process leaves every key as of its last
// completed save and never half a save.
//
// A key holds one value of one type; setting another type replaces it. A getter answers only
// for its own type: GetInt on a float or string key returns the default, as does GetFloat on
// an int key (no conversions between types).
//
// SaveInBackground hands the changes to the store's writer thread and returns at once; the
// writes happen in the order asked for, Save and WaitForBackgroundSaves wait for them, and a
// failed one puts its changes back as pending (unless they changed since) for the next save.
//
// A file that is not a database, has a schema other than ours or fails its integrity check
// is renamed to "<file>.corrupt-<UTC timestamp>" (never deleted), the error is logged and a
// fresh store starts with every row that could still be read from the damaged one: through
// the table's b-tree, then from every readable page of the table (StorePages), so a damaged
// page loses the rows on it, not the rest, even where it is one that leads to the others. A file written by a newer version of the game is
// read for the keys and kinds this one knows and never written: its saves fail. When no file
// can be used at all the store keeps working in memory and its saves fail.
//
// A failed save (a full disk, an I/O error) keeps its changes pending; it is logged once, and
// once more when a save succeeds again. The write-ahead log is checkpointed as it grows and
// truncated to a bounded size; closing the store folds it into the file.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {
namespace StorePages {
struct Column;
}

class PreferencesStore {
public:
    PreferencesStore();
    // Closes without saving: what was not saved is lost, as on a crash.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Opens (or creates) the file and loads its values, replacing whatever this store held.
    // Returns false when no file could be used; the store is then empty and in memory only.
    bool Open(const std::filesystem::path& path);
    // Drops the file and every value, saved or not.
    void Close();
    bool IsOpen() const;
    std::filesystem::path Path() const;

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // GetInt for a value with a range: a stored value outside minValue..maxValue, or of
    // another kind, gives the default, with a warning naming the key (once per key).
    int GetIntInRange(std::string_view key, int defaultValue, int minValue, int maxValue) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    size_t KeyCount() const;

    // Writes the pending changes in one transaction. Returns true when they are on disk (or
    // there were none); on failure they stay pending for the next save.
    bool Save();
    // Save without waiting: the changes are written by the store's writer thread.
    void SaveInBackground();
    void WaitForBackgroundSaves();
    // Changes no save has taken yet (a background save that failed brings its own back).
    bool HasUnsavedChanges() const;
    // True from a failed save (or one asked for with no usable file) until a save succeeds.
    bool SavesFailing() const;
    // Opened from a file of a newer schema: it is read, never written.
    bool IsReadOnly() const;
    // An int as the file holds it now (what a restart would read), not as memory holds it.
    int StoredInt(std::string_view key, int defaultValue = 0) const;

    // The file name of the store inside the data directory.
    static constexpr const char* kFileName = "prefs.sqlite";

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // monostate marks a key deleted since the last save.
    using Value = std::variant<std::monostate, int, float, std::string>;
    struct Slot {
        Value value;
        bool dirty = false;
    };
    using SlotMap = std::unordered_map<std::string, Slot, Hash, std::equal_to<>>;

    template <typename T>
    void Put(std::string_view key, T&& value);
    const Value* Find(std::string_view key) const;

    enum class OpenResult { Ok, Damaged, Unusable };
    OpenResult OpenFile(const std::filesystem::path& path, std::string& why);
    bool LoadRows(std::string& why);
    // Every row the open (damaged) file still yields, read from both ends of the key order.
    SlotMap SalvageRows();
    // Adds the rows on the readable pages of the open (damaged) file at `path` that the
    // table's b-tree no longer reaches; a key found with two values on two pages is left out.
    void SalvagePages(const std::filesystem::path& path, SlotMap& found);
    // A stored row as a value of its kind, or nothing when the row does not fit its kind.
    static std::optional<Value> RowValue(sqlite3_stmt* stmt, int kindColumn, int valueColumn);
    static std::optional<Value> RowValue(int64_t kind, StorePages::Column&& value);
    // Warns once per key that its value is of another kind than asked for.
    void WarnOfKind(std::string_view key, const Value& value, const char* wanted) const;
    void CloseFile();
    // Returns the new name, or an empty path (and the reason) when the file stays where it is.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);
    // One save's rows: a key with its value, or with monostate for a deleted key.
    using Row = std::pair<const std::string*, const Value*>;
    bool WriteRows(bool clearAll, std::vector<Row> rows);
    struct Batch {
        bool clearAll = false;
        std::vector<std::pair<std::string, Value>> rows;
    };
    void RunWriter();
    // After a failed background save: its rows are pending again unless changed since.
    void Restore(Batch& batch);
    // Each logs once until a save succeeds.
    void LogNotOpen();
    void LogSaveFailure(const std::string& why);
    // After a save that worked: logs that saving works again when it had failed.
    void LogSaveSuccess();
    static int BindRow(sqlite3_stmt* stmt, int firstParam, const std::string& key, const Value& value);

    mutable std::mutex mutex_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;      // one row
    sqlite3_stmt* upsertMany_ = nullptr;  // kRowsPerInsert rows: far fewer statement steps
    sqlite3_stmt* erase_ = nullptr;
    SlotMap slots_;
    // The slots changed since the last save. Elements of an unordered map keep their address
    // until erased, and slots are only erased by Save, DeleteAll, Open and Close, which clear
    // this list.
    std::vector<SlotMap::value_type*> dirty_;
    bool clearOnSave_ = false;  // DeleteAll since the last save
    bool saveFailureLogged_ = false;
    bool readOnly_ = false;
    // Keys warned about for a wrong kind or range (the game reads some keys every frame).
    mutable std::unordered_map<std::string, bool, Hash, std::equal_to<>> warnedKeys_;

    // The database connection and its statements are used under this lock (taken after
    // mutex_ where both are held, never the other way round).
    mutable std::mutex dbMutex_;
    // The background writer.
    mutable std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    mutable std::condition_variable writerIdle_;
    std::deque<Batch> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace Engine
