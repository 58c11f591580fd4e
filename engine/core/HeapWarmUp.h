#pragma once
// The main heap's pages, taken from the kernel ahead of a frame that needs them.

#include <cstddef>

namespace Engine {

// Grows the heap by about `bytes`, touches every page of it and gives it back to the allocator,
// which then keeps it instead of returning it to the system (its trim threshold is raised to
// at least `bytes`). The first build of a large scene otherwise takes its new memory a page at a
// time, each a fault into the kernel in the middle of its frame; call it where a frame has time
// to spare (a splash). Once per process: later calls do nothing.
void WarmUpHeap(std::size_t bytes);

}  // namespace Engine
