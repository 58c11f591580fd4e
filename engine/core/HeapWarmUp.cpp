#include "engine/core/HeapWarmUp.h"

#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Engine {

namespace {
// Takes `bytes` from the calling thread's heap in blocks under the allocator's mapping
// threshold, so the heap itself grows to hold them, then gives them back next to its top, where
// they join it again; `touch` makes their pages resident on the way.
void TakeAndGiveBack(std::size_t bytes, bool touch) {
    constexpr std::size_t kBlock = 60 * 1024;
    constexpr std::size_t kPage = 4096;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
        auto* block = static_cast<volatile char*>(std::malloc(kBlock));
        if (!block) break;
        if (touch)
            for (std::size_t at = 0; at < kBlock; at += kPage) block[at] = 0;
        blocks.push_back(const_cast<char*>(block));
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
}
}  // namespace

void WarmUpHeap(std::size_t bytes) {
    // Under the trim threshold the blocks given back stay in the heap.
    const int trim = static_cast<int>(std::max<std::size_t>(bytes * 2, 8u << 20));
    mallopt(M_TRIM_THRESHOLD, trim);
    TakeAndGiveBack(bytes, true);
}

// The heap keeps the room it was given even where it later returns the pages.
void ReserveThreadHeap(std::size_t bytes) { TakeAndGiveBack(bytes, false); }

namespace {

#ifndef MADV_POPULATE_READ
constexpr int MADV_POPULATE_READ = 22;
#endif

int PrefaultExecutableSegments(dl_phdr_info* info, size_t, void* data) {
    bool& mapped = *static_cast<bool*>(data);
    const long page = sysconf(_SC_PAGESIZE);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        // Code and read-only data (constants, and the frame tables an exception is unwound by);
        // writable segments were written, and so mapped, when the program was relocated.
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0) continue;
        const uintptr_t start = (info->dlpi_addr + header.p_vaddr) & ~static_cast<uintptr_t>(page - 1);
        const uintptr_t end = info->dlpi_addr + header.p_vaddr + header.p_memsz;
        mapped = madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_READ) == 0 || mapped;
    }
    return 1;  // the first object listed is the program itself
}

}  // namespace

bool PrefaultProgramCode() {
    bool mapped = false;
    dl_iterate_phdr(&PrefaultExecutableSegments, &mapped);
    return mapped;
}

}  // namespace Engine
