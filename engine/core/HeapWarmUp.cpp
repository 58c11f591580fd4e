#include "engine/core/HeapWarmUp.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace Engine {

void WarmUpHeap(std::size_t bytes) {
    static std::atomic<bool> done{false};
    if (done.exchange(true)) return;
    // Blocks under the allocator's mapping threshold come from the heap itself; freed next to
    // its top they join it again and, under the trim threshold, stay.
    constexpr std::size_t kBlock = 60 * 1024;
    constexpr std::size_t kPage = 4096;
    const int trim = static_cast<int>(std::max<std::size_t>(bytes * 2, 8u << 20));
    mallopt(M_TRIM_THRESHOLD, trim);
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
        auto* block = static_cast<volatile char*>(std::malloc(kBlock));
        if (!block) break;
        for (std::size_t at = 0; at < kBlock; at += kPage) block[at] = 0;
        blocks.push_back(const_cast<char*>(block));
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
}

}  // namespace Engine
