#pragma once
// The registry of content downloads by key: at most one download of a key's data runs at a
// time, and any caller can follow its result. The section backgrounds beyond the packaged
// ones come through it. A key is registered while its download runs and stays registered
// after a run that failed, so that the failure can be read and the next request runs the same
// record again; a run that ends any other way unregisters it.
//
// Main thread only; the records belong to the current run of the engine.

#include "engine/async/Task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Lexora {

class AddressablesDependencyDownloadManager {
public:
    static constexpr const char* kClassName = "AddressablesDependencyDownloadManager";
    static constexpr const char* kDownloadAsyncName = "DownloadAsync";
    static constexpr const char* kDownloadErrorFormat = "{0} --> {1} --> {2}";

    enum class OperationResult : int32_t { InProgress = 0, NothingToDownload = 1, Succeeded = 2, Failed = 3 };

    // One download of a key's data.
    class DownloadInfo : public std::enable_shared_from_this<DownloadInfo> {
    public:
        explicit DownloadInfo(std::string assetReference);

        const std::string& AssetReference() const { return _assetReference; }
        // The state of the latest run; a new record reads InProgress.
        AddressablesDependencyDownloadManager::OperationResult OperationResult() const { return result_; }
        // The share completed, as last read from the running download (never set to 1 at the
        // end by itself).
        float Progress() const { return progress_; }

        // One run of the download. Never fails: every error ends it Failed, logged.
        Engine::Task<void> DownloadAsync();

    private:
        static Engine::Task<void> Run(std::shared_ptr<DownloadInfo> self);

        std::string _assetReference;
        AddressablesDependencyDownloadManager::OperationResult result_ =
            AddressablesDependencyDownloadManager::OperationResult::InProgress;
        float progress_ = 0;
    };

    // Starts the download of the key's data unless one is already running; it runs on by
    // itself. Callers follow it through GetDownloadInfo.
    static void DownloadBackground(std::string assetReference);
    // The record registered for the key, or null (no run started, or the last one finished
    // without failing).
    static std::shared_ptr<DownloadInfo> GetDownloadInfo(const std::string& assetReference);

private:
    static Engine::Task<void> RunDownload(std::string assetReference);
    static std::map<std::string, std::shared_ptr<DownloadInfo>>& s_downloadInfoDict();
};

}  // namespace Lexora
