#pragma once
// The main heap's pages, taken from the kernel ahead of a frame that needs them.

#include <cstddef>

namespace Engine {

// Grows the heap by about `bytes`, touches every page of it and gives it back to the allocator,
// which then keeps it instead of returning it to the system (its trim threshold is raised to
// at least `bytes`). The first build of a large scene otherwise takes its new memory a page at a
// time, each a fault into the kernel in the middle of its frame; call it where a frame has time
// to spare (a splash). Memory the heap holds already is taken again without new faults, so a
// later call only tops the heap up: a few dozen blocks taken and given back when nothing is
// missing.
void WarmUpHeap(std::size_t bytes);

// Makes room for about `bytes` in the calling thread's own heap without touching its pages (a
// few kilobytes become resident), for a thread that allocates as it goes while another builds a
// scene. A thread's heap otherwise grows a page at a time as it allocates, and each growth is a
// change of the process's memory map, which every other thread's page faults wait for.
void ReserveThreadHeap(std::size_t bytes);

// Maps the program's own code and read-only data (its constants, and the tables the first
// exception thrown is unwound by) into the process's page tables from the page cache, so that
// a frame running much of it for the first time (a large scene's build) takes no fault per
// page of it. Any thread may call it, and it is safe to repeat. False where the system cannot (a
// kernel without the advice): the pages then come in as they are run.
bool PrefaultProgramCode();

}  // namespace Engine
