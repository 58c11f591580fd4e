/*
 * Fetches section backgrounds ahead of the player and names the background each section uses.
 * Start subscribes to level completions and begins a delayed first pass; each pass lists the keys
 * from the player's current section onwards and requests them one after another. A screen that
 * needs a background now goes through GetGameplayBackgroundAsync, which shares the same download
 * records. Indices from the game data count from 0, while the city and section numbers in the keys
 * count from 1.
 */
#include "game/core/media/RemoteBackgroundDownloadManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/AddressablesDependencyDownloadManager.h"
#include "game/core/navigation/UIManager.h"
#include "platform/content/AddressableContent.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Lexora {
namespace {

using Result = AddressablesDependencyDownloadManager::OperationResult;

constexpr int kSectionsPerCity = 6;

Engine::WorldLocal<RemoteBackgroundDownloadManager::GameplayServices> s_services;

std::string SectionKey(int cityNumber, int sectionNumber) {
    return fmt::format(RemoteBackgroundDownloadManager::kSectionKeyFormat, cityNumber, sectionNumber);
}

void ShowWaitingPanel() {
    // The UI manager may be absent, in which case the download goes on without a panel.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->ShowWaitingPanel();
}

void HideWaitingPanel() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->HideWaitingPanel();
}

}  // namespace

RemoteBackgroundDownloadManager::GameplayServices& RemoteBackgroundDownloadManager::Services() { return *s_services; }

// Returns an empty token when no subscribe service is installed. Start calls this once, so the
// service must be in place before then or completed levels start no downloads.
Engine::EventToken RemoteBackgroundDownloadManager::SubscribeLevelCompleted() {
    const auto& subscribe = Services().subscribeLevelCompleted;
    if (!subscribe) return {};
    // The handler holds a Ref instead of `this`, so an event that arrives after the manager is
    // gone does nothing.
    Engine::Ref<RemoteBackgroundDownloadManager> self(this);
    return subscribe([self](int levelNo, PuzzleType puzzleType) {
        if (RemoteBackgroundDownloadManager* manager = self.Get()) manager->OnLevelCompleted(levelNo, puzzleType);
    });
}

void RemoteBackgroundDownloadManager::Start() {
    levelCompleted_ = SubscribeLevelCompleted();
    StartCoroutine(StartSchedule());
}

Engine::Routine RemoteBackgroundDownloadManager::StartSchedule() {
    co_await Engine::WaitForSeconds(kStartDelaySeconds);
    Engine::Tasks::Forget(DownloadLevels());
}

void RemoteBackgroundDownloadManager::OnLevelCompleted(int levelNo, PuzzleType puzzleType) {
    // The event's value is the count of regular levels completed before this one, so this
    // fires at the completion of regular levels 1, 21, 41, ...
    if (puzzleType == PuzzleType::RegularPuzzle && levelNo % FREQUECNY_CHECK_BY_LEVEL == 0) {
        Engine::Tasks::Forget(DownloadLevels());
    }
}

// Not a coroutine itself: the keys are chosen at the moment of the call. If that throws, the error
// is logged and an empty list makes DownloadKeys end at once.
Engine::Task<void> RemoteBackgroundDownloadManager::DownloadLevels() {
    std::vector<std::string> keys;
    try {
        keys = GetCityBackgroundImageNamesToDownload();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("DownloadLevels: {}", e.what());
    }
    return DownloadKeys(std::move(keys));
}

Engine::Task<void> RemoteBackgroundDownloadManager::DownloadKeys(std::vector<std::string> keys) {
    // Also protects front() and back() in the log line below.
    if (keys.empty()) co_return;
    for (const std::string& key : keys) {
        // Not awaited: the schedule ignores the results, a failed key does not stop the rest.
        AddressablesDependencyDownloadManager::DownloadBackground(key);
        co_await Engine::Tasks::Delay(kDelayBetweenDownloadsMs);
    }
    // Reached once the last key has been requested and its delay has passed; the downloads
    // themselves may still be running.
    Engine::Log::Info(kDownloadLevelsLog + keys.front() + " - " + keys.back());
}

std::vector<std::string> RemoteBackgroundDownloadManager::GetCityBackgroundImageNamesToDownload() const {
    const auto& allPuzzleCount = Services().allPuzzleCount;
    // Without the puzzle count the last city is unknown, so nothing is listed.
    if (!allPuzzleCount) return {};
    GameDataController& data = *GameDataController::instance();
    const int city = data.GetCityIndex();
    const int section = data.GetLastCitySectionIndex();
    const int lastCity = data.GetCityIndex(allPuzzleCount() - 1);
    const int first = city + 1;
    // The loop below includes `last`, so the range holds the current city and up to
    // CITY_COUNT_TO_BE_READY more, cut off at the city of the last puzzle.
    const int last = std::min(first + CITY_COUNT_TO_BE_READY, lastCity + 1);
    std::vector<std::string> keys;
    for (int n = first; n <= last; ++n) {
        // Only the current city starts part-way. City index 1 and section index 4 give city 2 from
        // section 5 to 6, then city 3 from section 1 if it is in range.
        for (int k = (n == first ? section + 1 : 1); k <= kSectionsPerCity; ++k) keys.push_back(SectionKey(n, k));
    }
    return keys;
}

std::string RemoteBackgroundDownloadManager::GetSectionBackgroundImageName() {
    const auto& isMaster = Services().isMasterPuzzle;
    if (isMaster && isMaster()) return kMasterSectionKey;
    GameDataController& data = *GameDataController::instance();
    // Follows the player's saved progress, unlike SectionBackgroundKey, which works from a running
    // section index.
    return SectionKey(data.GetCityIndex() + 1, data.GetLastCitySectionIndex() + 1);
}

std::string RemoteBackgroundDownloadManager::SectionBackgroundKey(int sectionIndex) {
    sectionIndex = std::max(sectionIndex, 0);
    // Splits a running index into city and section: 13 gives 13 / 6 + 1 = city 3 and 13 % 6 + 1 =
    // section 2. Negative indices were raised to 0 above, so they name the first section.
    return SectionKey(sectionIndex / kSectionsPerCity + 1, sectionIndex % kSectionsPerCity + 1);
}

std::string RemoteBackgroundDownloadManager::PackagedBackgroundSprite(int sectionIndex) {
    // An empty result tells the caller that the section has no packaged sprite.
    if (sectionIndex < 0 || sectionIndex >= BACKGROUND_COUNT_IN_LOCAL) return {};
    return kPackagedBackgroundFolder + SectionBackgroundKey(sectionIndex);
}

// Starts no download: a background that is not cached, or a check that throws, gives an empty
// name.
std::string RemoteBackgroundDownloadManager::CachedBackgroundSprite(const std::string& backgroundName) {
    try {
        if (Platform::Content::AddressableContent::Instance().IsCached(backgroundName))
            return Platform::Content::AddressableContent::kSpritePrefix + backgroundName;
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kBackgroundErrorFormat, e.what());
    }
    return {};
}

Engine::Task<std::optional<std::string>> RemoteBackgroundDownloadManager::GetGameplayBackgroundAsync(
    std::string backgroundName) {
    try {
        AddressablesDependencyDownloadManager::DownloadBackground(backgroundName);
        // Null when the run has already ended without failing, in which case the sprite is loaded
        // straight away. Holding the record keeps its result readable after RunDownload
        // unregisters it.
        std::shared_ptr<AddressablesDependencyDownloadManager::DownloadInfo> record =
            AddressablesDependencyDownloadManager::GetDownloadInfo(backgroundName);
        if (record) {
            while (record->OperationResult() == Result::InProgress) {
                ShowWaitingPanel();
                co_await Engine::Tasks::NextFrame();
                // Hidden again after each frame's wait, so the loop leaves no panel up whichever
                // way the download ends.
                HideWaitingPanel();
            }
            if (record->OperationResult() == Result::Failed) {
                Engine::Log::Error(kDownloadFailedLog);
                HideWaitingPanel();
                co_return std::nullopt;
            }
        }
        std::string sprite = co_await Platform::Content::AddressableContent::Instance().LoadSpriteAsync(backgroundName);
        co_return sprite;
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kBackgroundErrorFormat, e.what());
    }
    // Reached only after an exception, which may have come while the panel was showing.
    HideWaitingPanel();
    co_return std::nullopt;
}

}  // namespace Lexora

// Puts the scheduler and the AddressablesDownloadManager on one new object under `parent`; the
// first pass needs no further call, as the scheduler's Start sets it going.
Engine::GameObject* CreateRemoteBackgroundDownloadManager(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("RemoteBackgroundDownloadManager", parent);
    object->AddComponent<Lexora::RemoteBackgroundDownloadManager>();
    object->AddComponent<AddressablesDownloadManager>();
    return object;
}
