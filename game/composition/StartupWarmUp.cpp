#include "game/composition/StartupWarmUp.h"

#include "engine/async/WorkerPool.h"
#include "engine/core/Application.h"
#include "engine/core/HeapWarmUp.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "game/ads/core/AdManagerSettings.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/startup/SceneIndexes.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/puzzle/supply/PuzzleWordsProviders.h"
#include "platform/attribution/AttributionService.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSettings.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace Game {
namespace {

// Joined when the main scene is built, or at exit when it never was.
struct WarmUpThread {
    std::thread thread;
    std::atomic<bool> done{true};
    void Join() {
        if (thread.joinable()) thread.join();
    }
    ~WarmUpThread() { Join(); }
};

WarmUpThread& Current() {
    static WarmUpThread warmUp;
    return warmUp;
}

void WarmUp(std::string language, std::string culture, std::string dataDirectory, uint64_t world) {
    // The program's code is mapped in first: the main scene's build runs much of it for the
    // first time.
    Engine::PrefaultProgramCode();
    // A percent's affixes come from the culture's number format, made at its first use (the
    // level end's motivation text, built with the main scene).
    Engine::CultureInfo::Invariant().FormatNumber(0, "P0");
    Engine::CultureInfo::Get(Manager::LocalizationManager::kFallbackCulture).FormatNumber(0, "P0");
    if (!culture.empty()) Engine::CultureInfo::Get(culture).FormatNumber(0, "P0");
    // The texts of the saved language, which the main scene's first manager that shows text loads.
    if (!language.empty()) Manager::LocalizationManager::ReadTranslationsAhead(language, world);
    // Every language's puzzle-supply settings, which the puzzle manager reads when it is made.
    PuzzleWordsProviders::ReadStoredValuesAhead(world);
    // Which of the cities' packaged pictures exist (the level menu's art holder's first look-up).
    LevelMenuInfoHolder::ReadPackagedArtAhead(LevelMenuInfoHolder::PackagedCityCount(), world);
    Platform::Net::Http::StartLibraries();
    // The services' addresses, which the main scene's first network clients read, the ad
    // units, and the back end's account folder (made at a first start).
    Platform::Net::NetworkSettings::Current();
    Tarvo::Ads::Core::AdManagerSettings::Shipped();
    if (!dataDirectory.empty()) {
        Tarvo::Api::Core::TarvoApi::PrepareAccountFolder(dataDirectory);
        // The attribution SDK's device ids, which it reads (or makes and keeps) when it starts.
        Platform::AttributionService::ReadIdsAhead(dataDirectory, world);
    }
    // The first exception thrown in a process finds the unwinder's tables and binds its
    // functions; a request that fails at once in the main scene's first frame (no network)
    // would otherwise pay for it there.
    try {
        throw std::runtime_error("warm-up");
    } catch (const std::runtime_error&) {
    }
    // The main scene's first look-ups (the region check) would otherwise start them.
    Platform::Net::Http::StartThreads();
    Current().done = true;
}

}  // namespace

void StartWarmUp() {
    // Its pages are faulted in on the splash's frame rather than one by one in the build's (the
    // splash tops the heap up again just before the build, as the splash's own frames use it).
    Engine::WarmUpHeap(kMainSceneHeapBytes);
    WarmUpThread& warmUp = Current();
    warmUp.Join();
    // The saved state belongs to the main thread's world: its open and check happen here, on
    // the splash's frame, and only the language and its culture's name go to the thread.
    // Before a language is chosen the texts manager keeps its default one, whose culture the
    // level end's percent is formatted with.
    std::string language = Engine::PlayerPrefs::GetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "");
    std::string culture(Manager::LocalizationManager::CultureNameOf(
        language.empty() ? std::string_view(Manager::LocalizationManager::kDefaultLanguage) : std::string_view(language)));
    Platform::Net::Http::KeepLibrariesUntilExit();
    warmUp.done = false;
    warmUp.thread = std::thread(&WarmUp, std::move(language), std::move(culture), Engine::Application::persistentDataPath(),
                                Engine::World::Current().Serial());
    // The pool's threads are made here rather than by the main scene's first worker job.
    Engine::WorkerPool::Shared();
}

void FinishWarmUp() { Current().Join(); }

bool WarmUpFinished() { return Current().done; }

}  // namespace Game
