/*
 * Drives PreferencesStore against real files and checks both what its getters return and what ends
 * up on disk. Most tests write through one store, save, and let it close before a second one opens
 * the same path, so the values seen must have come from the file. Failures are staged from outside
 * the store: a second SQLite connection holding the write lock, a disk that refuses writes, bytes
 * overwritten in the file, or a schema number changed. A captured log then shows how often the
 * store reported the trouble. The page tests use the StorePages scan and SQLite's own page
 * statistics to work out in advance which rows a damaged page must cost.
 */
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/StorePages.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <variant>
#include <vector>

namespace {
using namespace Engine;
using PrefsTest::Exec;
using PrefsTest::FullDisk;
using PrefsTest::FreshDir;
using PrefsTest::OnDisk;
namespace fs = std::filesystem;

class PreferencesStoreTest : public ::testing::Test {
protected:
    fs::path dir = FreshDir();
    // Members are initialised in the order they are declared, so dir has to stay above file, which
    // is built from it.
    fs::path file = dir / PreferencesStore::kFileName;
};

using Stored = std::variant<int, float, std::string>;
struct Case {
    std::string key;
    Stored value;
};

// The one list serves for writing and for checking, and its size is compared with KeyCount, so two
// cases with the same key would break the count. The C++ type of each value picks the variant's
// alternative, and with it the setter: 7.0f is stored as a float, though it is a whole number.
const std::vector<Case>& RoundTripCases() {
    // The strings with a NUL inside are given their length, 10 and 3, because building them from
    // the bare literal would stop at the NUL and leave "nul" and "a".
    static const std::vector<Case> cases = {
        {"zero", 0},
        {"negative", -42},
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"float", 3.25f},
        {"float tiny", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float -inf", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"float whole", 7.0f},
        {"float negative zero", -0.0f},
        {"empty string", std::string()},
        {"text", std::string("hello, world")},
        {"json", std::string(R"({"a":[1,2,"x"],"b":null})")},
        {"utf8 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         std::string("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE6\x97\xA5\xE6\x9C\xAC")},
        {"'; DROP TABLE prefs; --", std::string("Robert'); DELETE FROM prefs; --")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"", std::string("the empty key")},
        {"long", std::string(100000, 'x')},
    };
    return cases;
}

// The defaults passed to the getters are values that no case holds, so a getter that falls back to
// its default cannot pass for a correct read. A failed ASSERT leaves only this helper; the caller
// goes on with its next case.
void ExpectStored(const PreferencesStore& store, const Case& c) {
    SCOPED_TRACE("key '" + c.key + "'");
    ASSERT_TRUE(store.HasKey(c.key));
    if (const int* i = std::get_if<int>(&c.value)) {
        EXPECT_EQ(store.GetInt(c.key, 12345), *i);
    } else if (const float* f = std::get_if<float>(&c.value)) {
        // Floats are compared by their bits because == takes -0.0f and 0.0f as equal and would
        // miss a lost sign. NaN never equals itself and its bits may differ, so there any NaN will
        // do.
        float got = store.GetFloat(c.key, 12345.0f);
        if (std::isnan(*f)) EXPECT_TRUE(std::isnan(got));
        else EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*f));
    } else {
        EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
    }
}

TEST_F(PreferencesStoreTest, ValuesOfEveryTypeSurviveAReopen) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        for (const Case& c : RoundTripCases()) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The branches need if constexpr: the lambda is instantiated for each
                    // alternative, and a plain if would have to compile SetInt with a string too.
                    if constexpr (std::is_same_v<T, int>) store.SetInt(c.key, v);
                    else if constexpr (std::is_same_v<T, float>) store.SetFloat(c.key, v);
                    else store.SetString(c.key, v);
                },
                c.value);
        }
        // The same check runs before the save, on the values in memory, and again after the
        // reopen, which tells a setter's mistake from one made in writing or loading.
        for (const Case& c : RoundTripCases()) ExpectStored(store, c);
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.KeyCount(), RoundTripCases().size());
    for (const Case& c : RoundTripCases()) ExpectStored(reopened, c);
    EXPECT_FALSE(reopened.HasUnsavedChanges());
}

TEST_F(PreferencesStoreTest, EmptyStringAndDeletedKeysStayDistinctFromEachOtherAfterReopen) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetString("empty", "");
        store.SetString("deleted", "soon gone");
        store.SetInt("deleted int", 5);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("deleted");
        store.DeleteKey("deleted int");
        // Deleting a key that does not exist must do no harm to the save, and neither must a key
        // that is both added and deleted between two saves, so that the file never held it.
        store.DeleteKey("never there");
        store.SetInt("added then deleted", 1);
        store.DeleteKey("added then deleted");
        EXPECT_FALSE(store.HasKey("deleted"));
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    for (const char* gone : {"deleted", "deleted int", "never there", "added then deleted"}) {
        EXPECT_FALSE(reopened.HasKey(gone)) << gone;
        EXPECT_EQ(reopened.GetString(gone, "default"), "default") << gone;
        EXPECT_EQ(reopened.GetInt(gone, -1), -1) << gone;
    }
    // Only "empty" is left: an empty string counts as a stored value and is not a way to say that
    // the key is missing.
    EXPECT_EQ(reopened.KeyCount(), 1u);
}

TEST_F(PreferencesStoreTest, SettingAnotherTypeReplacesTheValueAndOtherGettersReturnTheirDefault) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("k", 3);
        ASSERT_TRUE(store.Save());
        // The file already has an int row for this key, so the save must replace its kind along
        // with its value and not add a second row.
        store.SetString("k", "3");
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetString("k"), "3");
    // The text "3" would parse as a number, yet GetInt returns its default: the kind last set
    // decides which getter answers.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", -1.5f), -1.5f);

    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    EXPECT_EQ(store.GetInt("k", 9), 9);  // no conversion from float to int
    EXPECT_EQ(store.GetString("k", "d"), "d");
    store.SetInt("k", 2);
    EXPECT_EQ(store.GetFloat("k", 0.5f), 0.5f);  // nor from int to float
    EXPECT_EQ(store.KeyCount(), 1u);
}

TEST_F(PreferencesStoreTest, DeleteAllClearsTheFileAndKeepsLaterWrites) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 20; ++i) store.SetInt("old" + std::to_string(i), i);
        ASSERT_TRUE(store.Save());
        // The clearing and the writes after it are pending together and go out in one save. The
        // old rows must go while "new" stays, so the clearing may not take effect after the later
        // writes.
        store.DeleteAll();
        EXPECT_EQ(store.KeyCount(), 0u);
        EXPECT_TRUE(store.HasUnsavedChanges());
        store.SetString("new", "after");
        store.SetInt("new then deleted", 1);
        store.DeleteKey("new then deleted");
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.KeyCount(), 1u);
    EXPECT_EQ(reopened.GetString("new"), "after");
    EXPECT_FALSE(reopened.HasKey("old0"));
}

TEST_F(PreferencesStoreTest, UnsavedWritesAreLostWhenTheStoreGoesWithoutSaving) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("saved", 2);
        store.SetInt("unsaved", 3);
        // The last pending change to this key is a deletion. The value 1 found after the reopen
        // therefore shows that neither the 2 nor the deletion reached the file.
        store.DeleteKey("saved");
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(OnDisk(file, "saved"), "1");
        EXPECT_EQ(OnDisk(file, "unsaved"), std::nullopt);
    }
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("saved"), 1);
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST_F(PreferencesStoreTest, SaveWritesOnlyTheKeysChangedSinceTheLastSave) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("untouched", 1);
    store.SetInt("changed", 1);
    ASSERT_TRUE(store.Save());
    // Another writer changes both rows behind the store's back; a save that rewrote every key
    // would undo that for the key this store did not touch.
    ASSERT_TRUE(Exec(file, "UPDATE prefs SET value = 99"));
    store.SetInt("changed", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(OnDisk(file, "untouched"), "99");
    EXPECT_EQ(OnDisk(file, "changed"), "2");
    EXPECT_TRUE(store.Save());  // nothing pending
}

TEST_F(PreferencesStoreTest, FailedSaveKeepsTheChangesForTheNextSaveAndLogsOnce) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetString("k", "v");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
    // store's saves fail for as long as this transaction is open.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ScopedLogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    size_t errors = 0;
    for (const LogEntry& e : log.Sink().Entries()) errors += e.level == LogLevel::Error ? 1 : 0;
    // Two saves failed but one error is expected: a run of failures is reported when it starts,
    // not at each try.
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(log.Contains("saving", LogLevel::Error));
    // This releases the write lock. The save below has to succeed with the change still pending
    // from the failed ones, as nothing sets "k" again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(OnDisk(file, "k"), "v");
}

TEST_F(PreferencesStoreTest, BackgroundSavesWriteInOrderAndAFailedOneComesBackBehindNewerChanges) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetString("k", "v");
    store.SetInt("gone", 1);
    store.SaveInBackground();
    // The first background save may still be on its way with "gone" set to 1. If the second save
    // overtook it, the row would come back, so the check for its absence below is also a check of
    // the order.
    store.DeleteKey("gone");
    store.SetInt("n", 1);
    store.SaveInBackground();
    store.WaitForBackgroundSaves();
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(OnDisk(file, "k"), "v");
    EXPECT_EQ(OnDisk(file, "gone"), std::nullopt);
    EXPECT_EQ(OnDisk(file, "n"), "1");

    // Another writer holds the file, so the next background save fails after its busy wait;
    // a change made meanwhile stays the one that is pending.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ScopedLogCapture log;
    store.SetString("k", "older");
    store.SetInt("n", 2);
    // Delete, set, delete again: only the last step may count. When the failed save hands its
    // changes back, the key must return as a deletion and not as the value 5.
    store.DeleteKey("gone");
    store.SetInt("gone", 5);
    store.DeleteKey("gone");
    store.SaveInBackground();
    EXPECT_FALSE(store.HasUnsavedChanges()) << "the save took every change";
    // The save in flight carries "older" for this key. Once it fails, its changes return to the
    // pending ones, where "newer" must win, while "n" has no newer change and must come back as 2.
    store.SetString("k", "newer");
    store.WaitForBackgroundSaves();
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(log.Contains("saving", LogLevel::Error));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(OnDisk(file, "k"), "newer");
    EXPECT_EQ(OnDisk(file, "n"), "2");
    EXPECT_EQ(OnDisk(file, "gone"), std::nullopt);
    EXPECT_EQ(store.GetString("k"), "newer");
}

// Damaged store files of several kinds: each is moved aside untouched, the error is logged and
// a fresh store takes its place with what could still be read.
struct Damage {
    const char* name;
    // Is called with the path where the store will be opened and leaves the damaged file there. An
    // ASSERT that fails inside it ends only this function, so the caller has to ask whether it
    // failed.
    std::function<void(const fs::path&)> make;
    // Zero is taken strictly: the test then expects the new store to be empty, not just that
    // nothing is promised.
    size_t carriedAtLeast = 0;  // of the rows written, these must come through
};

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, with no failure reported here.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. A longer result
// starts with the bytes of a shorter one.
std::string RandomBytes(size_t n) {
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

const Damage kDamages[] = {
    {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192)); }},
    {"a short text", [](const fs::path& f) { WriteBytes(f, "this is not a database\n"); }},
    {"another database", [](const fs::path& f) { ASSERT_TRUE(Exec(f, "CREATE TABLE scores(name, points);")); }},
    {"wrong columns",
     [](const fs::path& f) { ASSERT_TRUE(Exec(f, "CREATE TABLE prefs(a, b); PRAGMA user_version = 1;")); }},
    {"a schema version never written",
     [](const fs::path& f) { ASSERT_TRUE(Exec(f, "CREATE TABLE prefs(a, b); PRAGMA user_version = -3;")); }},
    {"damaged pages",
     [](const fs::path& f) {
         {
             // The inner block closes the store before the file is edited, which folds the
             // write-ahead log into it.
             PreferencesStore store;
             ASSERT_TRUE(store.Open(f));
             for (int i = 0; i < 3000; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
             ASSERT_TRUE(store.Save());
         }
         // If a log were left, SQLite could read newer copies of the pages from it and the damage
         // made below might never be seen.
         ASSERT_FALSE(fs::exists(f.string() + "-wal"));
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 6u * 4096u);
         // With pages of 4096 bytes, offset 2 * 4096 is the start of page 3, so pages 3, 4 and 5
         // are overwritten. Page 1 with the database header stays as it was, and the size check
         // above makes sure that later pages are left to recover rows from.
         bytes.replace(2 * 4096, 3 * 4096, RandomBytes(3 * 4096));
         WriteBytes(f, bytes);
     },
     2000},
};

std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. The -wal and -shm files that may lie beside a
        // moved file are passed over, so each damaged store counts once. The order of the result
        // is whatever the directory gives.
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

TEST_F(PreferencesStoreTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Each kind of damage starts in an empty folder, since a copy set aside in an earlier
        // round would upset the count of exactly one below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        damage.make(file);
        if (HasFatalFailure()) return;
        // Has to be read before Open, which moves the file away and puts another in its place.
        std::string before = ReadBytes(file);

        ScopedLogCapture log;
        PreferencesStore store;
        EXPECT_TRUE(store.Open(file));
        EXPECT_TRUE(log.Contains("damaged", LogLevel::Error));
        size_t carried = store.KeyCount();
        EXPECT_GE(carried, damage.carriedAtLeast);
        if (damage.carriedAtLeast == 0) {
            EXPECT_EQ(carried, 0u);
        }
        for (size_t i = 0; i < 3000 && carried > 0; ++i) {
            std::string key = "key" + std::to_string(i);
            // Rows may be missing after page damage, within the minimum checked above, but a row
            // that did come through must have its exact value.
            if (store.HasKey(key)) {
                EXPECT_EQ(store.GetString(key), std::string(40, 'v')) << key;
            }
        }
        EXPECT_FALSE(store.HasUnsavedChanges()) << "what was carried over is in the new file already";
        std::vector<fs::path> copies = CorruptCopies(dir);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), before);

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        store.Close();
        // From here the log must stay empty: the new file has to open as a sound store, without a
        // second report or another copy set aside.
        log.Sink().Clear();
        PreferencesStore reopened;
        ASSERT_TRUE(reopened.Open(file));
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_EQ(reopened.KeyCount(), carried + 1);
        EXPECT_TRUE(log.Sink().Entries().empty());
        EXPECT_EQ(CorruptCopies(dir).size(), 1u);
    }
}

// The table's pages by their number: "internal" or "leaf", with the number of rows on each.
std::map<int64_t, std::pair<std::string, int>> TablePages(const fs::path& file) {
    // Filled from SQLite's dbstat table, which gives one row per page. If the file cannot be
    // opened or the query cannot be prepared, the map stays empty and the caller's check for three
    // pages fails. Opening read-only keeps the count from altering the file.
    std::map<int64_t, std::pair<std::string, int>> pages;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT pageno, pagetype, ncell FROM dbstat WHERE name = 'prefs'", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            pages[sqlite3_column_int64(stmt, 0)] = {reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                                    sqlite3_column_int(stmt, 2)};
    }
    // Both calls accept null, so they also clean up after a failed open or prepare. The statement
    // goes first because sqlite3_close refuses while one is still unfinalized.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return pages;
}

// Pages are numbered from 1, so page 3 covers bytes 8192 to 12287. XOR with a value other than
// zero changes each byte of the page, and leaves the rest of the file alone.
void FlipPage(const fs::path& file, int64_t page) {
    std::string bytes = ReadBytes(file);
    const size_t at = static_cast<size_t>(page - 1) * 4096;
    ASSERT_LE(at + 4096, bytes.size());
    for (size_t i = at; i < at + 4096; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    WriteBytes(file, bytes);
}

// A store of two leaf pages under an interior root, one of its pages damaged: every row on the
// other pages comes through with its value, the root's damage included, whose leaves the
// b-tree no longer reaches; there the latest value is the one the write-ahead log holds.
TEST_F(PreferencesStoreTest, ADamagedPageOfTheTableLosesOnlyTheRowsOnIt) {
    // Together with the two named keys this makes 85 rows, enough for exactly two leaves under one
    // root. Changing the count or the length of the values can change that shape, which is checked
    // below.
    constexpr int kRows = 83;
    auto valueOf = [](int i) { return fmt::format("value {:02} {}", i, std::string(30, 'v')); };
    for (const std::string damaged : {"the root", "the first leaf", "the last leaf"}) {
        SCOPED_TRACE(damaged);
        const bool root = damaged == "the root";
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The copy gets a folder of its own, so its recovery leaves the original store's files
        // alone.
        const fs::path crashed = dir / "crashed" / file.filename();
        fs::create_directories(crashed.parent_path());
        {
            PreferencesStore store;
            ASSERT_TRUE(store.Open(file));
            for (int i = 0; i < kRows; ++i) store.SetString(fmt::format("Feature.Key.{:02}", i), valueOf(i));
            store.SetInt("HighestPuzzleIndex", 30);
            store.SetInt("Coins", 680);
            ASSERT_TRUE(store.Save());
            // Closing folds the first save into the file. After the reopen, Coins is 680 in the
            // file and 700 in the log, so the value recovered later tells which of them was read.
            store.Close();
            ASSERT_TRUE(store.Open(file));
            store.SetInt("Coins", 700);
            ASSERT_TRUE(store.Save());
            // With the root damaged the change is still in the write-ahead log, as a killed
            // process leaves it; a leaf's damage is in the file the log was folded into.
            if (root) {
                ASSERT_TRUE(fs::exists(file.string() + "-wal"));
                // Copied while the store is still open, as closing it would fold the log in and
                // remove it.
                for (const char* name : {"", "-wal"}) fs::copy_file(file.string() + name, crashed.string() + name);
            } else {
                store.Close();
                fs::copy_file(file, crashed);
            }
        }
        const auto pages = TablePages(crashed);
        ASSERT_EQ(pages.size(), 3u) << "one interior root over two leaves";
        std::vector<int64_t> leaves;
        int64_t page = 0;
        for (const auto& [number, shape] : pages) {
            // With the root chosen, page becomes the interior page's number; otherwise it stays 0,
            // which is no valid page number, until a leaf is picked below. The map is sorted, so
            // first and last leaf go by page number.
            if (shape.first == "internal") page = root ? number : page;
            else leaves.push_back(number);
        }
        ASSERT_EQ(leaves.size(), 2u);
        if (!root) page = damaged == "the first leaf" ? leaves.front() : leaves.back();
        ASSERT_NE(page, 0);
        // The rows on each page, as the page scan reads them from the whole file, match the
        // file's own count of them.
        std::map<std::string, int64_t> pageOf;
        // Taken before the flip, while all 85 rows can still be read, to know which keys the
        // damaged page will cost.
        for (const StorePages::Row& row : StorePages::ReadRows(crashed)) pageOf[row.key] = row.page;
        ASSERT_EQ(pageOf.size(), static_cast<size_t>(kRows + 2));
        for (const auto& [number, shape] : pages) {
            // The root is counted as well: an interior page with two children has one cell, and in
            // this table that cell is a row. The 85 rows are therefore one on the root and 84 on
            // the leaves.
            EXPECT_EQ(std::count_if(pageOf.begin(), pageOf.end(), [&](const auto& entry) { return entry.second == number; }),
                      shape.second);
        }

        FlipPage(crashed, page);
        ScopedLogCapture log;
        PreferencesStore store;
        EXPECT_TRUE(store.Open(crashed));
        EXPECT_TRUE(log.Contains("damaged", LogLevel::Error));
        // Exactly the damaged page's rows are gone. With the root damaged that is one row, so 84
        // of the 85 keys remain.
        EXPECT_EQ(store.KeyCount(), static_cast<size_t>(kRows + 2 - pages.at(page).second));
        for (const auto& [key, number] : pageOf) EXPECT_EQ(store.HasKey(key), number != page) << key;
        for (int i = 0; i < kRows; ++i) {
            const std::string key = fmt::format("Feature.Key.{:02}", i);
            // The expected value is also the default, so a lost row passes here and only a wrong
            // value fails. Whether the key should be there at all was checked just above.
            EXPECT_EQ(store.GetString(key, valueOf(i)), valueOf(i)) << key;
        }
        EXPECT_EQ(store.GetInt("HighestPuzzleIndex", 30), 30);
        EXPECT_EQ(store.GetInt("Coins", 700), 700);
        if (root) {
            // The reads above would return 700 and 30 for missing keys too, so their presence is
            // checked separately.
            EXPECT_TRUE(store.HasKey("Coins"));
            EXPECT_TRUE(store.HasKey("HighestPuzzleIndex"));
        }
    }
}

TEST_F(PreferencesStoreTest, SecondDamagedFileDoesNotReplaceTheFirstMovedAside) {
    ScopedLogCapture log;
    for (const char* text : {"first garbage", "second garbage"}) {
        // The store from the round before is closed by now, and the text overwrites the fresh file
        // that it had put here.
        WriteBytes(file, text);
        PreferencesStore store;
        EXPECT_TRUE(store.Open(file));
    }
    std::vector<std::string> contents;
    for (const fs::path& p : CorruptCopies(dir)) contents.push_back(ReadBytes(p));
    // Directory order is not defined, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(PreferencesStoreTest, UnopenableFileKeepsValuesInMemoryAndLeavesThePathAlone) {
    fs::create_directories(file);  // a folder where the file should be
    ScopedLogCapture log;
    PreferencesStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains("cannot open", LogLevel::Error));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(CorruptCopies(dir).empty());

    store.SetInt("k", 4);
    EXPECT_EQ(store.GetInt("k"), 4);
    // Drops the message from opening, so that the single entry counted below belongs to the two
    // failed saves.
    log.Sink().Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Sink().Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("k"), 4);
}

// A disk that fills up, for a save on the calling thread and one on the writer thread: the
// failed save keeps every change pending (values, a deletion), says so once, and the first
// save after space returns writes them all.
TEST_F(PreferencesStoreTest, FullDiskKeepsTheChangesPendingUntilSpaceReturns) {
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "background save" : "save");
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Declared before the store so that it is destroyed after it, as locals go in reverse
        // order.
        FullDisk disk;
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("level", 5);
        store.SetString("gone", "x");
        ASSERT_TRUE(store.Save());

        // Gives both ways of saving one result. A background save returns nothing to its caller,
        // so the outcome is read from SavesFailing, which is settled only after the wait.
        auto save = [&] {
            if (!background) return store.Save();
            store.SaveInBackground();
            store.WaitForBackgroundSaves();
            return !store.SavesFailing();
        };
        ScopedLogCapture log;
        disk.full = true;
        store.SetInt("level", 40);
        store.SetInt("coins", 350);
        store.DeleteKey("gone");
        EXPECT_FALSE(save());
        // The failed save had level as 40. This newer value must survive the next failure and be
        // the one written in the end.
        store.SetInt("level", 41);
        EXPECT_FALSE(save());
        // Shows that the saves failed because the disk refused them and not for some other reason.
        EXPECT_GT(disk.writesRefused.load(), 0);
        EXPECT_TRUE(store.SavesFailing());
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(store.StoredInt("level"), 5) << "the file keeps what was saved";
        EXPECT_EQ(store.GetInt("level"), 41) << "the game plays on with what it has";
        size_t errors = 0;
        for (const LogEntry& e : log.Sink().Entries()) errors += e.level == LogLevel::Error ? 1 : 0;
        EXPECT_EQ(errors, 1u);

        disk.full = false;
        EXPECT_TRUE(save());
        EXPECT_FALSE(store.SavesFailing());
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_TRUE(log.Contains("works again", LogLevel::Info));
        EXPECT_EQ(store.StoredInt("level"), 41);
        store.Close();
        EXPECT_EQ(OnDisk(file, "level"), "41");
        EXPECT_EQ(OnDisk(file, "coins"), "350");
        EXPECT_EQ(OnDisk(file, "gone"), std::nullopt);
    }
}

TEST_F(PreferencesStoreTest, NewerSchemaIsReadForWhatThisVersionKnowsAndNeverWritten) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("level", 10);
        store.SetString("name", "ada");
        ASSERT_TRUE(store.Save());
    }
    ASSERT_TRUE(Exec(file, "PRAGMA user_version = 2;"));
    // Read after the schema number is raised, so the comparison at the end covers only what the
    // store itself did, its closing included.
    std::string before = ReadBytes(file);

    ScopedLogCapture log;
    PreferencesStore store;
    EXPECT_TRUE(store.Open(file));
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_TRUE(log.Contains("newer version", LogLevel::Warning));
    EXPECT_EQ(store.GetInt("level"), 10);
    EXPECT_EQ(store.GetString("name"), "ada");
    // The change is taken in memory although the store is read-only; it is the save that refuses.
    store.SetInt("level", 11);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.SavesFailing());
    EXPECT_EQ(store.GetInt("level"), 11);
    store.Close();
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(CorruptCopies(dir).empty());
}

// Values the game cannot use: each reads as its default, with a warning that names the key.
TEST_F(PreferencesStoreTest, OutOfRangeAndWrongKindValuesTakeTheirDefaultWithAWarningNamingTheKey) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("level below", -5);
        store.SetInt("level above", 1000);
        store.SetInt("level fine", 12);
        store.SetString("level as text", "12");
        store.SetFloat("level as float", 12.0f);
        store.SetInt("volume as int", 1);
        store.SetInt("name as int", 7);
        ASSERT_TRUE(store.Save());
    }
    // A row whose value does not fit its kind, as another writer could leave it.
    ASSERT_TRUE(Exec(file, "INSERT INTO prefs(key, kind, value) VALUES('level mangled', 0, 'twelve');"));

    struct Read {
        const char* key;
        // Runs the getter under test and gives its result as text, so that ints, floats and
        // strings fit in one table.
        std::function<std::string(const PreferencesStore&)> get;
        std::string expected;
        bool warns;
    };
    auto level = [](const char* key) {
        // Default 1, allowed range 0 to 999: -5 and 1000 fall outside and read as 1, while 12 is
        // returned as it is.
        return [key](const PreferencesStore& s) { return std::to_string(s.GetIntInRange(key, 1, 0, 999)); };
    };
    const Read reads[] = {
        {"level below", level("level below"), "1", true},
        {"level above", level("level above"), "1", true},
        {"level fine", level("level fine"), "12", false},
        {"level as text", level("level as text"), "1", true},
        {"level as float", level("level as float"), "1", true},
        {"level mangled", level("level mangled"), "1", true},
        {"volume as int", [](const PreferencesStore& s) { return std::to_string(s.GetFloat("volume as int", 0.5f)); },
         std::to_string(0.5f), true},
        {"name as int", [](const PreferencesStore& s) { return s.GetString("name as int", "player"); }, "player", true},
        {"missing", level("missing"), "1", false},
    };
    // Capturing starts before Open, so a warning given while the rows are loaded would count as
    // well as one given by a getter.
    ScopedLogCapture log;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    for (const Read& read : reads) {
        SCOPED_TRACE(read.key);
        EXPECT_EQ(read.get(store), read.expected);
        // The key is looked for with its quotes, so that one key's warning is not taken for
        // another's. A missing key gives its default without a warning.
        EXPECT_EQ(log.Contains(std::string("\"") + read.key + "\"", LogLevel::Warning), read.warns);
    }
    // Read again, the key is not warned about twice.
    size_t warnings = log.Sink().Entries().size();
    for (const Read& read : reads) read.get(store);
    EXPECT_EQ(log.Sink().Entries().size(), warnings);
}

TEST_F(PreferencesStoreTest, WriteAheadLogStaysBoundedAndClosingFoldsItIntoTheFile) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    uintmax_t largest = 0;
    for (int round = 0; round < 150; ++round) {
        // 200 values of 200 characters make about 40,000 bytes a save, and the letter changes with
        // each round, so every save has all the keys to write.
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(200, char('a' + round % 26)));
        ASSERT_TRUE(store.Save());
        std::error_code ec;
        // On an error file_size returns the largest uintmax_t, so a missing log would fail the
        // upper limit below and not pass unnoticed.
        largest = std::max(largest, fs::file_size(file.string() + "-wal", ec));
    }
    EXPECT_GT(largest, 0u);
    // 3u << 19 is 1,572,864 bytes, while the 150 saves write about 6,000,000 bytes of values. The
    // log can stay under the limit only if its space is used again along the way.
    EXPECT_LT(largest, 3u << 19) << "150 saves of 40 kB each";
    store.Close();
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    // The last round is 149, and 149 % 26 is 19, so the file must hold the letter 't'.
    EXPECT_EQ(OnDisk(file, "key7"), std::string(200, char('a' + 149 % 26)));
}

}  // namespace
