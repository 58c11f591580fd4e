#pragma once
// One memory clean-up pass at a time: give freed memory back, let the engine drop unused
// assets, and give memory back again. A request while a pass runs is dropped.

#include "engine/core/Routine.h"

#include <mutex>

class MemoryCleaner {
public:
    // Starts a pass on the shared routine host unless one is running.
    static void CleanUp();
    static bool IsRunning();

private:
    static Engine::Routine CleanUpPass();
    static inline Engine::Coroutine memoryCleanUpCoroutine;
    static inline std::mutex lockObject;
};
