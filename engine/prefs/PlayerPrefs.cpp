#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr double kAutoSaveSeconds = 1.0;

// The store's place in one world's frames. It lives inside the world's frame hook, so it goes
// when the world does, and the facade knows to join the next world.
struct WorldLink {
    World* world = nullptr;
    double lastSave = 0;  // on the world's clock (real time)
    double retryDelay = PlayerPrefs::kFirstRetrySeconds;  // while saves fail
    WorldLink(World* w, double now) : world(w), lastSave(now) {}
    WorldLink(const WorldLink&) = delete;
    WorldLink& operator=(const WorldLink&) = delete;
    ~WorldLink();
};

struct Facade {
    std::mutex mutex;
    PreferencesStore store;
    bool opened = false;
    std::string directory;  // the data directory the open store belongs to
    std::vector<std::weak_ptr<WorldLink>> links;
    // Open transactions, and whether a save was asked for while one was open.
    int transactions = 0;
    bool saveDeferred = false;
};

// Never destroyed: a world may go away during static destruction and still save through it.
// Saves still being written when the process exits are waited for.
Facade& F() {
    static Facade* facade = [] {
        auto* made = new Facade;
        std::atexit([] { F().store.WaitForBackgroundSaves(); });
        return made;
    }();
    return *facade;
}

WorldLink* LinkOf(Facade& f, World& world) {
    WorldLink* found = nullptr;
    std::erase_if(f.links, [&](const std::weak_ptr<WorldLink>& weak) {
        auto link = weak.lock();
        if (link && link->world == &world) found = link.get();
        return !link;
    });
    return found;
}

void AutoSave(World& world, WorldLink& link);
bool SaveLocked(Facade& f, bool wait);

void JoinWorld(Facade& f, World& world) {
    if (LinkOf(f, world)) return;
    auto link = std::make_shared<WorldLink>(&world, world.GetClock().Now());
    f.links.push_back(link);
    World* w = &world;
    world.AddFrameHook(FramePhase::EndOfFrame, [w, link] { AutoSave(*w, *link); });
    // A pause or a quit may be the last chance: those saves are on disk before they return.
    world.PauseEvent().Add([](bool paused) {
        if (paused) PlayerPrefs::SaveAndWait();
    });
    world.QuitEvent().Add([] {
        Facade& f = F();
        std::lock_guard lock(f.mutex);
        SaveLocked(f, true);
        // Nothing is left to lose: the file is closed, its log folded in. A save that failed
        // keeps the store open with its changes.
        if (!f.store.HasUnsavedChanges()) {
            f.store.Close();
            f.opened = false;
        }
    });
}

// The store holds the game-server device id and session token: it is created readable and
// writable by the user alone (SQLite gives its journal files the same mode), and a store
// made by an earlier version is narrowed to that.
void MakePrivate(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        if (::fchmod(fd, 0600) != 0) Log::WarningF("PlayerPrefs: cannot make {} private: {}", file.string(), std::strerror(errno));
        ::close(fd);
    }
}

// Opens (creating it the first time) the store of `directory`. The caller holds the mutex.
void OpenIn(Facade& f, const std::string& directory) {
    if (f.opened) f.store.Save();
    std::error_code ec;
    fs::create_directories(directory, ec);
    const fs::path file = fs::path(directory) / PreferencesStore::kFileName;
    MakePrivate(file);
    f.store.Open(file);
    f.directory = directory;
    f.opened = true;
}

// The store for the current data directory, opened on first use. The caller holds the mutex.
PreferencesStore& Bound(Facade& f) {
    std::string fromEnvironment;
    World* world = World::HasCurrent() ? &World::Current() : nullptr;
    if (world) JoinWorld(f, *world);
    const std::string& directory =
        world ? Application::persistentDataPath() : (fromEnvironment = Application::DataDirectoryFromEnvironment());
    if (!f.opened || directory != f.directory) OpenIn(f, directory);
    return f.store;
}

bool SaveLocked(Facade& f, bool wait) {
    if (f.transactions > 0) {
        f.saveDeferred = true;
        return true;
    }
    bool saved = true;
    if (wait) saved = Bound(f).Save();
    else Bound(f).SaveInBackground();
    if (World::HasCurrent()) {
        World& world = World::Current();
        if (WorldLink* link = LinkOf(f, world)) link->lastSave = world.GetClock().Now();
    }
    return saved;
}

void AutoSave(World& world, WorldLink& link) {
    Facade& f = F();
    std::lock_guard lock(f.mutex);
    double now = world.GetClock().Now();
    bool failing = f.opened && f.store.SavesFailing();
    if (!failing) link.retryDelay = PlayerPrefs::kFirstRetrySeconds;
    if (now - link.lastSave + 1e-9 < (failing ? link.retryDelay : kAutoSaveSeconds)) return;
    if (!f.opened || !f.store.HasUnsavedChanges() || f.transactions > 0) return;
    f.store.SaveInBackground();
    link.lastSave = now;
    if (failing) link.retryDelay = std::min(link.retryDelay * 2, PlayerPrefs::kLongestRetrySeconds);
}

WorldLink::~WorldLink() {
    // The world is going away: what it changed is saved with it.
    Facade& f = F();
    std::lock_guard lock(f.mutex);
    if (f.opened) f.store.Save();
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(F().mutex);
    Bound(F()).SetInt(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(F().mutex);
    return Bound(F()).GetInt(key, defaultValue);
}

int PlayerPrefs::GetIntInRange(std::string_view key, int defaultValue, int minValue, int maxValue) {
    std::lock_guard lock(F().mutex);
    return Bound(F()).GetIntInRange(key, defaultValue, minValue, maxValue);
}

int PlayerPrefs::StoredInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(F().mutex);
    PreferencesStore& store = Bound(F());
    store.WaitForBackgroundSaves();
    return store.StoredInt(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(F().mutex);
    Bound(F()).SetFloat(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(F().mutex);
    return Bound(F()).GetFloat(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(F().mutex);
    Bound(F()).SetString(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(F().mutex);
    return Bound(F()).GetString(key, defaultValue);
}

void PlayerPrefs::OpenStore() {
    Facade& f = F();
    std::lock_guard lock(f.mutex);
    // A store left open for another folder (an earlier world's) is not the one asked for.
    const std::string directory = Application::DataDirectoryFromEnvironment();
    if (!f.opened || f.directory != directory) OpenIn(f, directory);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(F().mutex);
    return Bound(F()).HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(F().mutex);
    Bound(F()).DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(F().mutex);
    Bound(F()).DeleteAll();
}

void PlayerPrefs::Save() {
    std::lock_guard lock(F().mutex);
    SaveLocked(F(), false);
}

void PlayerPrefs::WaitForSaves() { F().store.WaitForBackgroundSaves(); }

void PlayerPrefs::SaveAndWait() {
    std::lock_guard lock(F().mutex);
    SaveLocked(F(), true);
}

PlayerPrefs::Transaction::Transaction() {
    std::lock_guard lock(F().mutex);
    ++F().transactions;
}

PlayerPrefs::Transaction::~Transaction() {
    if (!open_) return;
    Facade& f = F();
    std::lock_guard lock(f.mutex);
    if (--f.transactions > 0 || !f.saveDeferred) return;
    f.saveDeferred = false;
    SaveLocked(f, false);
}

bool PlayerPrefs::Transaction::Commit() {
    if (!open_) return true;
    open_ = false;
    Facade& f = F();
    std::lock_guard lock(f.mutex);
    if (--f.transactions > 0) return true;
    f.saveDeferred = false;
    return SaveLocked(f, true);
}

bool PlayerPrefs::InTransaction() {
    std::lock_guard lock(F().mutex);
    return F().transactions > 0;
}

fs::path PlayerPrefs::FilePath() {
    std::lock_guard lock(F().mutex);
    return Bound(F()).Path();
}

bool PlayerPrefs::HasUnsavedChanges() {
    std::lock_guard lock(F().mutex);
    return Bound(F()).HasUnsavedChanges();
}

bool PlayerPrefs::SavesFailing() {
    std::lock_guard lock(F().mutex);
    return F().opened && F().store.SavesFailing();
}

void PlayerPrefs::ReloadForTests() {
    Facade& f = F();
    std::lock_guard lock(f.mutex);
    PreferencesStore& store = Bound(f);
    store.Open(fs::path(f.directory) / PreferencesStore::kFileName);
}

}  // namespace Engine
