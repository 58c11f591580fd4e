#include "game/core/util/MemoryCleaner.h"

#include "game/core/routines/CoroutineManagerExtensions.h"

#include <malloc.h>

namespace {

// The closest the desktop has to a garbage collection: return freed heap pages to the system.
void CollectGarbage() { malloc_trim(0); }

}  // namespace

void MemoryCleaner::CleanUp() {
    std::lock_guard lock(lockObject);
    if (memoryCleanUpCoroutine.IsRunning()) return;
    memoryCleanUpCoroutine = Tarvo::Utilities::CoroutineManagerExtensions::StartCoroutine(CleanUpPass());
}

bool MemoryCleaner::IsRunning() {
    std::lock_guard lock(lockObject);
    return memoryCleanUpCoroutine.IsRunning();
}

Engine::Routine MemoryCleaner::CleanUpPass() {
    CollectGarbage();
    // The engine keeps no unloadable asset cache of its own yet: the unloading takes a frame.
    co_await Engine::NextFrame{};
    CollectGarbage();
    std::lock_guard lock(lockObject);
    memoryCleanUpCoroutine = {};
}
