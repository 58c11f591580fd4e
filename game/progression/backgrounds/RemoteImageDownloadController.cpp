/*
 * Fetches missing section backgrounds in the background of play, as one chain of coroutines. Run
 * waits for the game data, then ListImages fills the list of missing keys and DownloadImages works
 * through it one file at a time. DownloadFile hands each key to the shared download manager, polls
 * its record until it is finished, and calls itself for the retry. Listing must come after the
 * data is ready, because the starting section is read from it.
 */
#include "game/progression/backgrounds/RemoteImageDownloadController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/AddressablesDependencyDownloadManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "platform/content/AddressableContent.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Platform::Content::AddressableContent;

// Splits a 0-based section index into 1-based numbers: index 13 gives city 13 / 6 + 1 = 3 and
// section 13 % 6 + 1 = 2, so the key is "city_3_section_2".
constexpr int kSectionsPerCity = 6;

// The content download logs its own failure in full; this names it in the retry line.
constexpr const char* kDownloadFailedText = "the download failed";

}  // namespace

bool RemoteImageDownloadController::HasSectionImage(const std::string& fileName) {
    return AddressableContent::Instance().IsCached(fileName);
}

bool RemoteImageDownloadController::HasSectionImage() const { return HasSectionImage(GetSectionBackgroundImageName()); }

std::string RemoteImageDownloadController::GetSectionBackgroundImageName(int cityIndex, int sectionIndex) {
    return fmt::format(fmt::runtime(kFileNameFormat), cityIndex, sectionIndex);
}

std::string RemoteImageDownloadController::GetSectionBackgroundImageName() const {
    auto data = GameDataController::instance();
    // Without a data controller this falls back to index 0, which is "city_1_section_1".
    int section = data ? data->getBGSectionIndex() : 0;
    return GetSectionBackgroundImageName(section / kSectionsPerCity + 1, section % kSectionsPerCity + 1);
}

std::vector<std::string> RemoteImageDownloadController::MissingImages(int startCity, int startSection, int endCity) {
    std::vector<std::string> names;
    for (int city = startCity; city <= endCity; ++city) {
        // The starting section applies to the first city only. From city 2, section 5 to city 3,
        // the keys looked at are sections 5 and 6 of city 2, then 1 to 6 of city 3. A start city
        // beyond the end gives an empty list.
        for (int section = city == startCity ? startSection : 1; section <= kSectionsPerCity; ++section) {
            std::string name = GetSectionBackgroundImageName(city, section);
            if (!HasSectionImage(name)) names.push_back(std::move(name));
        }
    }
    return names;
}

void RemoteImageDownloadController::Start() {
    // Only the registered singleton downloads; a duplicate would walk the same list a second time.
    if (instance().Get() == this) StartCoroutine(Run());
}

Engine::Routine RemoteImageDownloadController::Run() {
    // Overrides the member's initial 0.1 seconds before any download starts.
    durationBetweenFileDownloads = kPauseAfterEachFile;
    auto metaData = PuzzleMetaData::instance();
    int allPuzzleCount = metaData ? metaData->AllPuzzleCount : PuzzleMetaData::kDefaultAllPuzzleCount;
    // The city of the last puzzle, whose index is the count minus 1. The max keeps a count of 0
    // from giving index -1; a section index of 17 gives 17 / 6 + 1 = 3.
    lastCityCount = GameDataController::getBGSectionIndex(std::max(0, allPuzzleCount - 1)) / kSectionsPerCity + 1;
    // A named local for the reason given in DownloadFile. The controller is looked up again on
    // each check, since it may not exist yet when the wait begins.
    std::function<bool()> ready = [] {
        auto data = GameDataController::instance();
        return data && data->IsGamedataReady;
    };
    co_await Engine::WaitUntil(ready);
    Engine::Log::Info(kStartingListLog);
    co_await ListImages();
    Engine::Log::Info(fmt::format(fmt::runtime(kListLengthLog), cityBackgroundImageNamesToDownload.size()));
    Engine::Log::Info(kStartingDownloadsLog);
    co_await DownloadImages();
    Engine::Log::Info(kAllDoneLog);
    // Tells that the pass is over; a file that failed both tries does not hold it back.
    AllImagesDownlaoded = true;
}

Engine::Routine RemoteImageDownloadController::ListImages() {
    cityBackgroundImageNamesToDownload.clear();
    auto data = GameDataController::instance();
    int section = data ? data->getBGSectionIndex() : 0;
    int startCity = section / kSectionsPerCity + 1;
    int startSection = section % kSectionsPerCity + 1;
    // The smaller of the configured limit and the last city that has puzzles. A player already
    // past it, say in city 4 with a limit of 3, gets an empty list.
    int endCity = std::min(newBackgroundCityCount, lastCityCount);
    // One frame per section looked at, so a long list never stalls a frame.
    for (int city = startCity; city <= endCity; ++city) {
        for (int k = city == startCity ? startSection : 1; k <= kSectionsPerCity; ++k) {
            std::string name = GetSectionBackgroundImageName(city, k);
            if (!HasSectionImage(name)) cityBackgroundImageNamesToDownload.push_back(std::move(name));
            co_await Engine::NextFrame{};
        }
    }
}

Engine::Routine RemoteImageDownloadController::DownloadImages() {
    // Works on a copy because the member is public and the loop is suspended for seconds at a
    // time; a change to the member would invalidate the iteration.
    std::vector<std::string> names = cityBackgroundImageNamesToDownload;
    for (const std::string& name : names) {
        co_await DownloadFile(name, name, 1);
        // The pause also follows a failed file and the last one, so Run goes on only after it.
        co_await Engine::WaitForSeconds{durationBetweenFileDownloads};
    }
}

// The names are taken by value so that the coroutine owns them while it is suspended.
Engine::Routine RemoteImageDownloadController::DownloadFile(std::string remoteFileName, std::string localFileName,
                                                            int tryCount) {
    // Through the shared content downloads: one run per key at a time (the gameplay
    // background may be fetching the same key), and the content system moves a key's file
    // into place only when the whole download has arrived, so a failed one leaves nothing.
    using Downloads = Lexora::AddressablesDependencyDownloadManager;
    Downloads::DownloadBackground(remoteFileName);
    std::shared_ptr<Downloads::DownloadInfo> record = Downloads::GetDownloadInfo(remoteFileName);
    if (record) {
        // The callable is made before the await (g++ 12 destroys one made inside it twice).
        std::function<bool()> finished = [record] {
            return record->OperationResult() != Downloads::OperationResult::InProgress;
        };
        co_await Engine::WaitUntil(finished);
    }
    // Only a record that ended as Failed leads to a retry; with no record there is nothing to wait
    // for and the file counts as done.
    bool succeeded = !record || record->OperationResult() != Downloads::OperationResult::Failed;
    if (succeeded) {
        Engine::Log::Info(fmt::format(fmt::runtime(kDownloadedLog), localFileName, tryCount));
        co_return;
    }
    // Counted up before logging, so the error line shows the next try's number. A first failure
    // makes it 2, which is within kMaxTries and retries; a second makes it 3 and ends.
    ++tryCount;
    Engine::Log::Error(fmt::format(fmt::runtime(kDownloadErrorLog), localFileName, localFileName, kDownloadFailedText, tryCount));
    if (tryCount <= kMaxTries) {
        co_await Engine::WaitForSeconds{kRetryDelaySeconds};
        // Awaited, so DownloadImages does not move to the next file until the retry has finished.
        co_await DownloadFile(remoteFileName, localFileName, tryCount);
    }
}

void AddRemoteImageDownloadController(Engine::GameObject* object) { object->AddComponent<RemoteImageDownloadController>(); }
