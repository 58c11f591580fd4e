/*
 * Runs content downloads as coroutines and keeps a map from key to the record of its run.
 * DownloadBackground starts RunDownload, which registers a record, awaits its Run and then takes
 * it out of the map unless the run failed. Followers get the record from GetDownloadInfo and poll
 * its result, which Run moves from InProgress to one of the end states.
 */
#include "game/core/media/AddressablesDependencyDownloadManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "platform/content/AddressableContent.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace Lexora {
namespace {

using Platform::Content::AddressableContent;
using Platform::Content::AsyncOperationStatus;
using Platform::Content::DownloadHandle;

// The map lives for the run of the engine: a new world (a test) starts with none.
Engine::WorldLocal<std::map<std::string, std::shared_ptr<AddressablesDependencyDownloadManager::DownloadInfo>>>
    s_records;

}  // namespace

std::map<std::string, std::shared_ptr<AddressablesDependencyDownloadManager::DownloadInfo>>&
AddressablesDependencyDownloadManager::s_downloadInfoDict() {
    return s_records.Get();
}

AddressablesDependencyDownloadManager::DownloadInfo::DownloadInfo(std::string assetReference)
    : _assetReference(std::move(assetReference)) {}

// The record must be owned by a shared_ptr, as RunDownload makes it, or shared_from_this throws.
// Run then holds a share of its own, so the record lives until the run ends.
Engine::Task<void> AddressablesDependencyDownloadManager::DownloadInfo::DownloadAsync() {
    return Run(shared_from_this());
}

Engine::Task<void> AddressablesDependencyDownloadManager::DownloadInfo::Run(std::shared_ptr<DownloadInfo> self) {
    self->result_ = OperationResult::InProgress;
    // Declared outside the try so that the release at the end is reached after a failed download
    // too. It stays empty when the size is below 1 or the size query throws.
    DownloadHandle operation;
    try {
        int64_t size = co_await AddressableContent::Instance().GetDownloadSizeAsync(self->_assetReference);
        if (size >= 1) operation = AddressableContent::Instance().DownloadDependenciesAsync(self->_assetReference);
        if (!operation) {
            self->result_ = OperationResult::NothingToDownload;
        } else {
            while (!operation->IsDone()) {
                self->progress_ = operation->GetDownloadStatus().Percent();
                co_await Engine::Tasks::NextFrame();
            }
            if (operation->Status() == AsyncOperationStatus::Failed) {
                // Rethrown so that the catch below logs the download's own message; the fixed text
                // stands in when no exception was stored.
                std::exception_ptr error = operation->OperationException();
                if (error) std::rethrow_exception(error);
                throw std::runtime_error("the download failed");
            }
            self->result_ = OperationResult::Succeeded;
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kDownloadErrorFormat, kClassName, kDownloadAsyncName, e.what());
        self->result_ = OperationResult::Failed;
    }
    if (operation) AddressableContent::Instance().Release(operation);
}

void AddressablesDependencyDownloadManager::DownloadBackground(std::string assetReference) {
    Engine::Tasks::Forget(RunDownload(std::move(assetReference)));
}

Engine::Task<void> AddressablesDependencyDownloadManager::RunDownload(std::string assetReference) {
    auto& records = s_downloadInfoDict();
    std::shared_ptr<DownloadInfo> record;
    if (auto it = records.find(assetReference); it != records.end()) {
        // A run for the key is in progress: the caller shares it.
        if (it->second->OperationResult() != OperationResult::Failed) co_return;
        // A failed record runs again in place, so a caller still holding it can follow the new
        // run.
        record = it->second;
    } else {
        record = std::make_shared<DownloadInfo>(assetReference);
    }
    // Registered before the wait, so a second request during the run finds the record InProgress
    // and leaves.
    records[assetReference] = record;
    co_await record->DownloadAsync();
    if (record->OperationResult() != OperationResult::Failed) s_downloadInfoDict().erase(assetReference);
}

std::shared_ptr<AddressablesDependencyDownloadManager::DownloadInfo>
AddressablesDependencyDownloadManager::GetDownloadInfo(const std::string& assetReference) {
    auto& records = s_downloadInfoDict();
    // A find adds no entry for an unknown key, where operator[] would store a null record that
    // RunDownload later dereferences.
    auto it = records.find(assetReference);
    return it == records.end() ? nullptr : it->second;
}

}  // namespace Lexora
