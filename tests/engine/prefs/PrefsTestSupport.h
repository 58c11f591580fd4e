#pragma once
// Helpers for the preferences tests: a private folder per test and a look at the file that
// bypasses the store, so a test sees what is really on disk.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace PrefsTest {

namespace fs = std::filesystem;

// An empty folder for the running test inside the process's private data directory.
inline fs::path FreshDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    const char* base = std::getenv("LEXORA_DATA_DIR");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The stored value of a key as text, read straight from the file; nullopt when the file or
// the key is missing.
inline std::optional<std::string> OnDisk(const fs::path& file, std::string_view key) {
    if (!fs::exists(file)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                result = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0))) : std::string();
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// Runs SQL on the file through a connection of its own.
inline bool Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A disk that can fill up: while `full` is set every write or growth of a file opened after
// the object was made fails with SQLITE_FULL, as on a device with no space left. It is the
// default file system of SQLite while it exists; `writesRefused` counts the refusals.
class FullDisk {
public:
    FullDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "prefs-test-full-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() { sqlite3_vfs_unregister(&vfs_); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    std::atomic<bool> full{false};
    std::atomic<int> writesRefused{0};

private:
    struct alignas(8) File {
        sqlite3_file base;
        FullDisk* disk;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1); }
    static FullDisk* DiskOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->disk; }
    static bool Refuse(sqlite3_file* f) {
        FullDisk* disk = DiskOf(f);
        if (!disk->full) return false;
        ++disk->writesRefused;
        return true;
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* disk = static_cast<FullDisk*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->disk = disk;
        file->base.pMethods = nullptr;
        int rc = disk->base_->xOpen(disk->base_, name, Real(f), flags, outFlags);
        if (Real(f)->pMethods) file->base.pMethods = &kMethods;
        return rc;
    }
    static const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }
    static int Close(sqlite3_file* f) { return M(f)->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return M(f)->xRead(Real(f), b, n, o); }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return Refuse(f) ? SQLITE_FULL : M(f)->xWrite(Real(f), b, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return M(f)->xTruncate(Real(f), size); }
    static int Sync(sqlite3_file* f, int flags) { return M(f)->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int l) { return M(f)->xLock(Real(f), l); }
    static int Unlock(sqlite3_file* f, int l) { return M(f)->xUnlock(Real(f), l); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return M(f)->xCheckReservedLock(Real(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        // Growing a file ahead of its writes needs space too.
        if (op == SQLITE_FCNTL_SIZE_HINT && Refuse(f)) return SQLITE_FULL;
        return M(f)->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); }
    static int ShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** p) {
        return M(f)->xShmMap(Real(f), i, size, extend, p);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return M(f)->xShmLock(Real(f), offset, n, flags); }
    static void ShmBarrier(sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return M(f)->xShmUnmap(Real(f), deleteFlag); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        if (M(f)->iVersion < 3) {
            *p = nullptr;
            return SQLITE_OK;
        }
        return M(f)->xFetch(Real(f), o, n, p);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
        return M(f)->iVersion < 3 ? SQLITE_OK : M(f)->xUnfetch(Real(f), o, p);
    }
    static constexpr sqlite3_io_methods kMethods = {
        3,        &Close,      &Read,       &Write,  &Truncate, &Sync,     &FileSize, &Lock,  &Unlock,
        &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock, &ShmBarrier,
        &ShmUnmap, &Fetch, &Unfetch};

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace PrefsTest
