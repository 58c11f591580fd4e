#include "game/composition/StartupWarmUp.h"

#include "engine/async/WorkerPool.h"
#include "engine/core/HeapWarmUp.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "platform/net/HttpClient.h"

#include <atomic>
#include <cstddef>
#include <string>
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

void WarmUp(std::string culture) {
    Engine::CultureInfo::Invariant();
    Engine::CultureInfo::Get(Manager::LocalizationManager::kFallbackCulture);
    if (!culture.empty()) Engine::CultureInfo::Get(culture);
    Platform::Net::Http::StartLibraries();
    Current().done = true;
}

}  // namespace

// What the main scene's first build takes from the heap (about 2.2 MB for a returning player),
// with room to spare.
constexpr std::size_t kMainSceneHeapBytes = 4u << 20;

void StartWarmUp() {
    // Its pages are faulted in on the splash's frame rather than one by one in the build's.
    Engine::WarmUpHeap(kMainSceneHeapBytes);
    WarmUpThread& warmUp = Current();
    warmUp.Join();
    // The saved state belongs to the main thread's world: its open and check happen here, on
    // the splash's frame, and only the culture's name goes to the thread.
    const std::string language = Engine::PlayerPrefs::GetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "");
    std::string culture = language.empty() ? std::string() : std::string(Manager::LocalizationManager::CultureNameOf(language));
    Platform::Net::Http::KeepLibrariesUntilExit();
    warmUp.done = false;
    warmUp.thread = std::thread(&WarmUp, std::move(culture));
    // The pool's threads are made here rather than by the main scene's first worker job.
    Engine::WorkerPool::Shared();
}

void FinishWarmUp() { Current().Join(); }

bool WarmUpFinished() { return Current().done; }

}  // namespace Game
