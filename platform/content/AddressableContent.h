#pragma once
// The stand-in of the addressable content system: content addressed by key that is not
// packaged with the game but downloaded on demand and then loaded by key. A local content
// folder plays the server (its catalogue lists the keys with their files and download sizes,
// see ContentManifest.h); a download copies a key's file into the cache folder at a
// simulated speed, one step per frame of real time, so progress can be watched; a key in the
// cache has nothing left to download. Loaded sprites are resource paths under "Content/",
// which serves the cache folder to the renderer.
//
// Tests script it: the download speed, a network that is down, a download of a key that
// fails part-way with a given message. It counts the downloads it started and the download
// operations not yet released, so a test can tell shared runs from repeated ones and leaks.
//
// One per world (made on first use from ContentSettings::Current()). Main thread only.

#include "engine/async/Task.h"
#include "engine/core/World.h"
#include "platform/content/ContentManifest.h"
#include "platform/content/ContentSettings.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Content {

// A key the catalogue does not list.
class InvalidKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A download or load that could not be made (no network, a missing file, a server error).
class ContentDownloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AsyncOperationStatus { None, Succeeded, Failed };

struct DownloadStatus {
    int64_t totalBytes = 0;
    int64_t downloadedBytes = 0;
    bool isDone = false;
    // The completed fraction, 0..1 (1 for a download of nothing).
    float Percent() const;
};

// One download of a key's data, as the caller holds it.
class DownloadOperation {
public:
    explicit DownloadOperation(std::string key, int64_t totalBytes);

    const std::string& Key() const { return key_; }
    bool IsDone() const { return status_ != AsyncOperationStatus::None; }
    AsyncOperationStatus Status() const { return status_; }
    DownloadStatus GetDownloadStatus() const;
    // The failure of a failed download; null otherwise.
    std::exception_ptr OperationException() const { return error_; }
    // False once released.
    bool IsValid() const { return !released_; }

private:
    friend class AddressableContent;
    std::string key_;
    int64_t totalBytes_;
    double downloaded_ = 0;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::exception_ptr error_;
    bool released_ = false;
    bool autoRelease_ = false;
};

using DownloadHandle = std::shared_ptr<DownloadOperation>;

class AddressableContent {
public:
    static constexpr Engine::FramePhase kFramePhase = Engine::FramePhase::BeforeUpdate;
    static constexpr const char* kSpritePrefix = "Content/";

    AddressableContent();
    explicit AddressableContent(ContentSettings settings);
    ~AddressableContent();
    AddressableContent(const AddressableContent&) = delete;
    AddressableContent& operator=(const AddressableContent&) = delete;

    // The current world's content system, made from the settings on first use.
    static AddressableContent& Instance();
    // Replaces the current world's content system (tests point it at their own folders).
    static AddressableContent& Install(std::unique_ptr<AddressableContent> content);

    // The bytes still to download for the key: 0 once it is in the cache. Answers at once
    // (the catalogue is local); fails with InvalidKeyError for a key the catalogue does not
    // list.
    Engine::Task<int64_t> GetDownloadSizeAsync(std::string key);
    // Starts downloading the key's data. Without automatic release the caller releases the
    // operation when done with it. Failures end the operation Failed with its exception.
    DownloadHandle DownloadDependenciesAsync(std::string key, bool autoReleaseHandle = false);
    void Release(const DownloadHandle& operation);
    // The sprite of a downloaded key, as a resource path the renderer can draw. Answers in
    // the next frame; fails when the key is unknown or its data has not been downloaded.
    Engine::Task<std::string> LoadSpriteAsync(std::string key);

    bool IsCached(std::string_view key) const;
    void ClearCache();
    const ContentManifest& Manifest() const;
    const ContentSettings& Settings() const;

    // Scripting.
    void SetBytesPerSecond(double bytesPerSecond);
    // While offline every running and new download fails.
    void SetOffline(bool offline);
    // The next download of the key fails once it has reached this fraction (0: at once).
    void FailNextDownload(std::string key, float atFraction = 0, std::string message = "server error");
    int DownloadsStarted(std::string_view key) const;
    int DownloadsStarted() const;
    // Operations handed out and not yet released.
    int OpenHandles() const;

    // Moves every running download on by the frame's real time.
    void OnFrame();

private:
    // Everything the class knows, shared with the tasks it starts so that a task that
    // outlives a replaced content system still reads valid state.
    struct State;
    static Engine::Task<std::string> SpriteAfterAFrame(std::shared_ptr<State> state, std::string key);
    static void Advance(State& state, DownloadOperation& op, double seconds);
    static void Finish(DownloadOperation& op, std::exception_ptr error);

    std::shared_ptr<State> state_;
    int mountId_ = 0;
};

}  // namespace Platform::Content
