#pragma once
// The key-value preferences store the game keeps its state in: ints, floats and strings under
// text keys. Writes are kept in memory and saved to an SQLite file in the application's data
// directory on Save, on pause, on quit and once per second of play; each save is one
// transaction, so a crash never tears a saved value. Save and the once-a-second saves hand the
// changes to the store's writer thread and return at once (the frame does not wait for the
// disk); a pause, a quit and the end of a world save and wait, so nothing is left unwritten
// when the application may be stopped. A stored empty string is distinct from a missing key.
//
// One store serves the process. It opens <data directory>/prefs.sqlite on first use and
// follows the data directory when that changes (a test world with its own directory). While a
// world exists the store joins its frames: it saves at most once per second of real time when
// something changed, when the application is paused, on quit and when the world goes away.
// Without a world it still works; only Save writes it then. Value rules (one type per key,
// getters of another type return the default) are those of PreferencesStore.
//
// A save that fails (a full disk) keeps its changes pending; while a world runs they are
// saved again after 1 s, then 2, 4 ... up to 30 s between tries, until a save succeeds.
// SavesFailing tells the game, which tells the player. At quit, once everything is saved, the
// file is closed (its write-ahead log folded in); a later use opens it again.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // The default (with a warning naming the key) for a value outside its range or of
    // another kind.
    static int GetIntInRange(std::string_view key, int defaultValue, int minValue, int maxValue);
    // An int as the file holds it now, after every save asked for so far.
    static int StoredInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Saves on the writer thread; the changes are on disk moments later.
    static void Save();
    // Saves and returns once the changes (and every earlier save) are on disk.
    static void SaveAndWait();
    // Returns once every save asked for so far is on disk (or has failed).
    static void WaitForSaves();

    // Makes the writes done while it is open land on disk in one transaction: a save asked for
    // meanwhile (Save, SaveAndWait, the once-a-second, pause and quit saves) waits for its end,
    // so no save ever holds part of it. Commit saves and waits for the disk. Transactions nest:
    // an inner Commit only ends the inner one, and the outermost Commit saves.
    class Transaction {
    public:
        Transaction();
        // Ends the transaction if Commit was not called; a save asked for meanwhile is then
        // made in the background, and the writes stay pending for the next save.
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // True when the writes are on disk (an inner transaction: true, its outer one saves);
        // false when the save failed, the writes then stay pending for the next save.
        bool Commit();

    private:
        bool open_ = true;
    };
    // Whether a transaction is open (its writes are not saved until it ends).
    static bool InTransaction();

    // Opens the store of the data directory the environment names, creating it on a first start,
    // so that its first use finds it open. Callable from any thread (the game's start opens it
    // beside the window's opening); it joins no world.
    static void OpenStore();
    // The file the store uses now: prefs.sqlite in the current data directory.
    static std::filesystem::path FilePath();
    static bool HasUnsavedChanges();
    // True from a failed save until a save succeeds.
    static bool SavesFailing();
    // Seconds between save attempts while saves fail: doubling from the first, up to the last.
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 30.0;
    // Tests: forgets the unsaved writes and reads the file again, as a restart would.
    static void ReloadForTests();
};

}  // namespace Engine
