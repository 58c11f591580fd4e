/*
 * Simulates downloadable content by copying files named in a local catalogue into a cache folder
 * at a set byte rate. DownloadDependenciesAsync queues an operation, OnFrame moves the running
 * ones forward by the frame's time, and Advance ends them through Finish, with success once Store
 * has put the file in the cache. LoadSpriteAsync then turns a cached key into a resource path
 * below the mounted cache folder. The methods share one State, held by shared_ptr so that a sprite
 * load still waiting for its frame keeps it alive. Without calls to OnFrame no download advances.
 */
#include "platform/content/AddressableContent.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/WorldService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>
#include <vector>

namespace Platform::Content {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPartialSuffix = ".part";

}  // namespace

// Gives a fraction from 0 to 1, not a number up to 100: 50 of 200 bytes is 0.25. An empty download
// counts as complete, which also avoids dividing by zero.
float DownloadStatus::Percent() const {
    if (totalBytes <= 0) return 1;
    return std::clamp(static_cast<float>(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes)), 0.f,
                      1.f);
}

DownloadOperation::DownloadOperation(std::string key, int64_t totalBytes)
    : key_(std::move(key)), totalBytes_(std::max<int64_t>(totalBytes, 0)) {}

DownloadStatus DownloadOperation::GetDownloadStatus() const {
    DownloadStatus status;
    status.totalBytes = totalBytes_;
    // The running count has a fractional part, since it grows by rate times frame time; the cast
    // drops it, so 99.7 bytes are reported as 99.
    status.downloadedBytes = std::min<int64_t>(totalBytes_, static_cast<int64_t>(downloaded_));
    status.isDone = IsDone();
    return status;
}

struct AddressableContent::State {
    struct PlannedFailure {
        float atFraction;
        std::string message;
    };

    ContentSettings settings;
    // The catalogue is read and parsed on a worker from the service's making on; the first
    // look-up waits for it (and logs what was wrong with it).
    struct Read {
        bool found = false;
        ContentManifestParseResult parsed;
    };
    std::future<Read> reading;
    ContentManifest manifest;
    const ContentManifest& Catalogue() {
        // get() leaves the future invalid, so the part below runs once and later calls return
        // here. If the catalogue is missing or wrong, manifest stays as it was made and look-ups
        // go on without it. Nothing here is locked, so look-ups belong on one thread.
        if (!reading.valid()) return manifest;
        Read read = reading.get();
        const fs::path catalogue = ContentFolder() / ContentManifest::kFileName;
        if (!read.found) {
            Engine::Log::WarningF("{} is missing; no content can be downloaded", catalogue.string());
        } else if (read.parsed.manifest) {
            manifest = std::move(*read.parsed.manifest);
        } else {
            Engine::Log::ErrorF("{}: {}; no content can be downloaded", catalogue.string(), read.parsed.error);
        }
        return manifest;
    }
    std::vector<DownloadHandle> running;
    std::map<std::string, PlannedFailure, std::less<>> failures;
    std::map<std::string, int, std::less<>> started;
    int openHandles = 0;
    bool offline = false;

    fs::path ContentFolder() const { return settings.ContentFolderPath(); }
    fs::path CacheFolder() const { return settings.CacheFolderPath(); }
    // A cached key keeps its file's extension, so the renderer can read it by resource path.
    fs::path CachedFile(const ContentEntry& entry) const {
        // The key "lion" with the file "art/lion.svg" is cached as "lion.svg"; the source's folder
        // and base name are dropped.
        return CacheFolder() / (entry.key + fs::path(entry.file).extension().string());
    }
    bool IsCached(const ContentEntry& entry) const {
        std::error_code ec;
        return fs::is_regular_file(CachedFile(entry), ec);
    }
    // Copies the key's file into the cache, through a partial file so that a cache entry is
    // either whole or absent.
    void Store(const ContentEntry& entry) const {
        fs::path source = ContentFolder() / entry.file;
        std::error_code ec;
        if (!fs::is_regular_file(source, ec)) {
            throw ContentDownloadError(fmt::format("the content file of \"{}\" is missing", entry.key));
        }
        // The error is not looked at here, because a folder that could not be made lets the copy
        // below fail.
        fs::create_directories(CacheFolder(), ec);
        fs::path target = CachedFile(entry);
        // The partial file lies beside the target, so the rename stays within one folder and puts
        // the finished file in place in one step. Each step runs just when the one before it
        // succeeded.
        fs::path partial = target;
        partial += kPartialSuffix;
        fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
        // The copy takes the source's mode; what the game keeps is the user's alone.
        if (!ec) fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, ec);
        if (!ec) fs::rename(partial, target, ec);
        if (ec) {
            fs::remove(partial, ec);
            throw ContentDownloadError(fmt::format("\"{}\" could not be stored: {}", entry.key, ec.message()));
        }
        // Comes after the rename, so an older format stays usable until the new file is complete.
        RemoveOtherFormats(entry.key, target);
    }
    // A key stored earlier in another format (a picture that was a PNG and is now an SVG) is
    // removed, since the renderer would find the older file first by the key's resource path.
    void RemoveOtherFormats(const std::string& key, const fs::path& kept) const {
        std::error_code ec;
        for (const fs::directory_entry& file : fs::directory_iterator(CacheFolder(), ec)) {
            const fs::path& path = file.path();
            // With the key "lion" and "lion.svg" kept, "lion.png" is removed. "lion.png.part"
            // stays, and so do files whose stem is another key.
            if (path != kept && path.stem() == key && path.extension() != kPartialSuffix && file.is_regular_file(ec))
                fs::remove(path, ec);
        }
    }
};

AddressableContent::AddressableContent() : AddressableContent(ContentSettings::Current()) {}

AddressableContent::AddressableContent(ContentSettings settings) : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    // The path is worked out on this thread and copied into the lambda, so the worker never
    // touches State. A future from std::async waits in its destructor, so dropping State before
    // the first look-up waits for the read to end.
    state_->reading = std::async(std::launch::async, [catalogue = state_->ContentFolder() / ContentManifest::kFileName] {
        State::Read read;
        if (std::optional<std::string> text = Engine::Strings::ReadFile(catalogue)) {
            read.found = true;
            read.parsed = ParseContentManifest(*text);
        }
        return read;
    });
    // Ties kSpritePrefix to the cache folder, which is why SpriteAfterAFrame can answer with the
    // prefix and the key alone.
    mountId_ = Engine::Resources::MountFolder(kSpritePrefix, state_->CacheFolder().string());
}

AddressableContent::~AddressableContent() { Engine::Resources::Unmount(mountId_); }

AddressableContent& AddressableContent::Instance() { return Engine::WorldService<AddressableContent>::Get(); }

AddressableContent& AddressableContent::Install(std::unique_ptr<AddressableContent> content) {
    // Null asks for a service with the current settings.
    if (!content) content = std::make_unique<AddressableContent>();
    return Engine::WorldService<AddressableContent>::Install(Engine::World::Current(), std::move(content));
}

const ContentManifest& AddressableContent::Manifest() const { return state_->Catalogue(); }
const ContentSettings& AddressableContent::Settings() const { return state_->settings; }

Engine::Task<int64_t> AddressableContent::GetDownloadSizeAsync(std::string key) {
    // The catalogue is local, so the answer is known at once.
    const ContentEntry* entry = state_->Catalogue().Find(key);
    if (!entry) {
        return Engine::Tasks::FromException<int64_t>(
            std::make_exception_ptr(InvalidKeyError(fmt::format("Invalid key: \"{}\"", key))));
    }
    // The catalogue's size is reported, not the file's own, and a download under way does not
    // reduce it.
    return Engine::Tasks::FromResult<int64_t>(state_->IsCached(*entry) ? 0 : entry->size);
}

DownloadHandle AddressableContent::DownloadDependenciesAsync(std::string key, bool autoReleaseHandle) {
    const ContentEntry* entry = state_->Catalogue().Find(key);
    auto op = std::make_shared<DownloadOperation>(key, entry ? entry->size : 0);
    op->autoRelease_ = autoReleaseHandle;
    ++state_->started[key];
    if (!autoReleaseHandle) ++state_->openHandles;
    // An unknown key gives an operation that has already failed on return and never joins running.
    // It still counts as started and, without auto-release, as an open handle, so the caller has
    // to release it like any other.
    if (!entry) {
        Finish(*op, std::make_exception_ptr(InvalidKeyError(fmt::format("Invalid key: \"{}\"", key))));
    } else {
        state_->running.push_back(op);
    }
    return op;
}

void AddressableContent::Release(const DownloadHandle& operation) {
    // A null or already released handle is ignored, so openHandles goes down once per handle.
    // Releasing does not stop the download, since running keeps its own reference.
    if (!operation || operation->released_) return;
    operation->released_ = true;
    if (!operation->autoRelease_) --state_->openHandles;
}

Engine::Task<std::string> AddressableContent::LoadSpriteAsync(std::string key) {
    return SpriteAfterAFrame(state_, std::move(key));
}

Engine::Task<std::string> AddressableContent::SpriteAfterAFrame(std::shared_ptr<State> state, std::string key) {
    // The key and the cache are checked after this wait, so errors arrive through the task a frame
    // later, and a ClearCache made in between is noticed.
    co_await Engine::Tasks::NextFrame();
    const ContentEntry* entry = state->Catalogue().Find(key);
    if (!entry) throw InvalidKeyError(fmt::format("Invalid key: \"{}\"", key));
    if (!state->IsCached(*entry)) {
        throw ContentDownloadError(fmt::format("\"{}\" has not been downloaded", key));
    }
    co_return std::string(kSpritePrefix) + entry->key;
}

bool AddressableContent::IsCached(std::string_view key) const {
    const ContentEntry* entry = state_->Catalogue().Find(key);
    return entry && state_->IsCached(*entry);
}

// Downloads under way are not stopped; Store makes the folder again when one of them completes.
void AddressableContent::ClearCache() {
    std::error_code ec;
    fs::remove_all(state_->CacheFolder(), ec);
}

void AddressableContent::SetBytesPerSecond(double bytesPerSecond) {
    // A rate of zero or below would leave a download without an end, so such values, infinity and
    // NaN keep the former rate. A new rate also applies to running downloads from their next
    // frame.
    if (std::isfinite(bytesPerSecond) && bytesPerSecond > 0) state_->settings.bytesPerSecond = bytesPerSecond;
}

void AddressableContent::SetOffline(bool offline) { state_->offline = offline; }

void AddressableContent::FailNextDownload(std::string key, float atFraction, std::string message) {
    // A second plan for the same key replaces the first. Fraction 0 fails on the first advance,
    // and 1 fails when all bytes are counted but nothing has been stored.
    state_->failures[std::move(key)] = {std::clamp(atFraction, 0.f, 1.f), std::move(message)};
}

int AddressableContent::DownloadsStarted(std::string_view key) const {
    auto it = state_->started.find(key);
    return it == state_->started.end() ? 0 : it->second;
}

int AddressableContent::DownloadsStarted() const {
    int total = 0;
    for (const auto& [key, count] : state_->started) total += count;
    return total;
}

int AddressableContent::OpenHandles() const { return state_->openHandles; }

void AddressableContent::OnFrame() {
    // Unscaled time keeps downloads moving at their real rate whatever the game's time scale is.
    double seconds = Engine::Time::unscaledDeltaTime();
    // A copy: finishing a download may start another from its caller's continuation.
    std::vector<DownloadHandle> running = state_->running;
    for (const DownloadHandle& op : running) {
        if (!op->IsDone()) Advance(*state_, *op, seconds);
    }
    // Works on the live list, not the copy, so downloads added during the loop stay and get their
    // first advance next frame.
    std::erase_if(state_->running, [](const DownloadHandle& op) { return op->IsDone(); });
}

void AddressableContent::Advance(State& state, DownloadOperation& op, double seconds) {
    // Comes before the planned failures, so a plan is not used up while offline and still waits
    // for a later attempt.
    if (state.offline) {
        Finish(op, std::make_exception_ptr(ContentDownloadError(
                       fmt::format("Unable to download \"{}\": the network is not reachable", op.key_))));
        return;
    }
    double total = static_cast<double>(op.totalBytes_);
    // Each operation gets the full rate: at 100000 bytes per second a frame of 0.016 s adds 1600
    // bytes to every running download. A negative frame time counts as zero.
    op.downloaded_ = std::min(total, op.downloaded_ + state.settings.bytesPerSecond * std::max(seconds, 0.0));
    // Within half a byte of the end counts as the end, whatever the rounding of frame times.
    if (total - op.downloaded_ < 0.5) op.downloaded_ = total;
    const float fraction = total > 0 ? static_cast<float>(op.downloaded_ / total) : 1.f;
    // With 1000 bytes, 300 per frame and a failure planned at 0.5, the fractions are 0.3 and then
    // 0.6, so the second frame fails. The message is built before the erase because it reads the
    // entry, and the erase lets the next attempt succeed.
    if (auto it = state.failures.find(op.key_); it != state.failures.end() && fraction >= it->second.atFraction) {
        std::string message = fmt::format("Unable to download \"{}\": {}", op.key_, it->second.message);
        state.failures.erase(it);
        Finish(op, std::make_exception_ptr(ContentDownloadError(message)));
        return;
    }
    if (fraction < 1) return;
    const ContentEntry* entry = state.Catalogue().Find(op.key_);
    // Whatever Store throws becomes this operation's error, so one bad file does not break off the
    // loop in OnFrame for the others.
    try {
        if (!entry) throw InvalidKeyError(fmt::format("Invalid key: \"{}\"", op.key_));
        state.Store(*entry);
        Finish(op, nullptr);
    } catch (...) {
        Finish(op, std::current_exception());
    }
}

void AddressableContent::Finish(DownloadOperation& op, std::exception_ptr error) {
    // Set before the status, so code that sees the final status finds the error already in place.
    op.error_ = error;
    op.status_ = error ? AsyncOperationStatus::Failed : AsyncOperationStatus::Succeeded;
}

}  // namespace Platform::Content
